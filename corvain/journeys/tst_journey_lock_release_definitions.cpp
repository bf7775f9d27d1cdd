// The editors of metadata and import definitions and of webshop orders that open over a list ask before their tab
// closes over unsaved changes, and give back their locks only when they go.
#include "lock_release_panels.h"

#include <QTest>

using namespace lockRelease;

// Feeds three rows, two for definitions reached through Management and one for a webshop order, to
// a shared tab-close check in lockRelease. Qt Test pairs the two slots by name and runs the data
// slot first, then the test slot once per row. What is typed and which question is expected thus
// come from the rows, and the steps from the shared function.
class TstJourneyLockReleaseDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void unsavedPanelEditAskedBeforeTabClose_data()
    {
        const QString demo = QStringLiteral("demo");
        const QString management = QStringLiteral("Management");
        const QString name = QStringLiteral("name");
        // Values are matched by position, so an empty pair of braces holds a place. The order row
        // leaves the third place empty and fills the fourth with processedFilter; the two
        // definition rows do the reverse.
        panelEditRows({
            { "metadata definition",
                { demo, management, QStringLiteral("Metadata-definitions"), {}, QStringLiteral("afdeling"),
                    QStringLiteral("#33:1301"), QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout"), {}, name,
                    QStringLiteral("afdelingen"), {}, QStringLiteral("Metadata-definition 'afdeling'") } },
            { "import definition",
                { demo, management, QStringLiteral("Import definitions"), {}, QStringLiteral("Tarieven"),
                    QStringLiteral("#34:20"), QStringLiteral("ZVImportDefinitionRecordEditorSlideout"), {}, name,
                    QStringLiteral("Tarieven 2027"), {}, QStringLiteral("Import definition 'Tarieven'") } },
            { "order",
                { QStringLiteral("torvin"), QStringLiteral("Webshop orders"), {}, QStringLiteral("processedFilter"),
                    QStringLiteral("TV000042"), QStringLiteral("#35:3700"),
                    QStringLiteral("ZVShopOrderRecordEditorSlideout"), {}, QStringLiteral("address"),
                    QStringLiteral("Torvin Oost"), {}, QStringLiteral("Order 'TV000042'") } },
        });
    }

    // The qualifier is needed: inside the class the bare name finds this slot first, and it would
    // call itself without end.
    void unsavedPanelEditAskedBeforeTabClose() { lockRelease::unsavedPanelEditAskedBeforeTabClose(); }
};

QTEST_MAIN(TstJourneyLockReleaseDefinitions)
#include "tst_journey_lock_release_definitions.moc"
