// The editors of users, user groups and customers that open over a list ask before their tab closes over unsaved
// changes, and give back their locks only when they go.
#include "lock_release_panels.h"

#include <QTest>

using namespace lockRelease;

// Supplies a user, a user group and a customer, all reached through Management as demo, to the
// tab-close check shared in lockRelease. The data slot registers the rows before Qt Test calls the
// test slot for them, one run per row.
class TstJourneyLockReleasePanels : public QObject
{
    Q_OBJECT

private slots:
    void unsavedPanelEditAskedBeforeTabClose_data()
    {
        const QString demo = QStringLiteral("demo");
        const QString management = QStringLiteral("Management");
        const QString name = QStringLiteral("name");
        // In these rows the text typed into the name field differs from the stored name, which
        // makes the edit unsaved. The last value keeps the stored one: "Lotte de Wit" is typed,
        // yet the caption expected is User 'Lotte Bakker'.
        panelEditRows({
            { "user",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserRecordEditorSlideout"), {}, name,
                    QStringLiteral("Lotte de Wit"), {}, QStringLiteral("User 'Lotte Bakker'") } },
            { "user group",
                { demo, management, QStringLiteral("User-groups"), {}, QStringLiteral("Beeldbank"),
                    QStringLiteral("#27:2"), QStringLiteral("ZVUserGroupRecordEditorSlideout"), {}, name,
                    QStringLiteral("Fotobank"), {}, QStringLiteral("User-group 'Beeldbank'") } },
            { "customer",
                { demo, management, QStringLiteral("Customers"), {}, QStringLiteral("Torvin"), QStringLiteral("#21:1"),
                    QStringLiteral("ZVCustomerRecordEditorSlideout"), {}, name, QStringLiteral("Torvin BV"), {},
                    QStringLiteral("Customer 'Torvin'") } },
        });
    }

    // Keep the namespace in the call, as the slot hides the function of the same name.
    void unsavedPanelEditAskedBeforeTabClose() { lockRelease::unsavedPanelEditAskedBeforeTabClose(); }
};

QTEST_MAIN(TstJourneyLockReleasePanels)
#include "tst_journey_lock_release_panels.moc"
