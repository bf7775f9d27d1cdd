// Another customer chosen over an open imposition or user editor asks first when there are unsaved edits, and the
// editor gives back its lock only when it goes.
#include "lock_release_customer.h"

#include <QTest>

using namespace lockRelease;

class TstJourneyLockReleaseCustomerApps : public QObject
{
    Q_OBJECT

private slots:
    void unsavedEditAskedBeforeCustomerSwitch_data()
    {
        const QString demo = QStringLiteral("demo");
        const QString files = QStringLiteral("Files and folders");
        customerSwitchRows({
            { "imposition",
                { demo, files, { QStringLiteral("Beeldbank"), QStringLiteral("Impositie") },
                    QStringLiteral("Visitekaartjes"), QStringLiteral("#31:3409"),
                    QStringLiteral("ZVFileRecordEditorImpositionApp") },
                QStringLiteral("Metadata"), QStringLiteral("Edit imposition 'Visitekaartjes'") },
            { "user",
                { demo, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"),
                    QStringLiteral("ZVUserRecordEditorSlideout") },
                {}, QStringLiteral("User 'Lotte Bakker'") },
        });
    }

    void unsavedEditAskedBeforeCustomerSwitch() { lockRelease::unsavedEditAskedBeforeCustomerSwitch(); }
};

QTEST_MAIN(TstJourneyLockReleaseCustomerApps)
#include "tst_journey_lock_release_customer_apps.moc"
