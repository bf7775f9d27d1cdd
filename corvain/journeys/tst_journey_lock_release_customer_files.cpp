// Another customer chosen over an open editor of a file or of a print design asks first when there are unsaved
// edits, and the editor gives back its lock only when it goes.
#include "lock_release_customer.h"

#include <QTest>

using namespace lockRelease;

class TstJourneyLockReleaseCustomerFiles : public QObject
{
    Q_OBJECT

private slots:
    void unsavedEditAskedBeforeCustomerSwitch_data()
    {
        const QString demo = QStringLiteral("demo");
        const QString files = QStringLiteral("Files and folders");
        customerSwitchRows({
            { "file",
                { demo, files, { QStringLiteral("Beeldbank"), QStringLiteral("Huisstijl") },
                    QStringLiteral("handleiding.pdf"), QStringLiteral("#31:40"),
                    QStringLiteral("ZVFileRecordEditorSlideout") },
                {}, QStringLiteral("File 'handleiding.pdf'") },
            { "print design",
                { demo, files, { QStringLiteral("Shop") }, QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"),
                    QStringLiteral("ZVPlumettaRecordEditor") },
                {}, QStringLiteral("File 'bestelkaart.pdf'") },
        });
    }

    void unsavedEditAskedBeforeCustomerSwitch() { lockRelease::unsavedEditAskedBeforeCustomerSwitch(); }
};

QTEST_MAIN(TstJourneyLockReleaseCustomerFiles)
#include "tst_journey_lock_release_customer_files.moc"
