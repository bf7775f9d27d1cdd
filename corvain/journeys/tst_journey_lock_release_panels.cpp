// The editors that open over a list, of one record or of several together, ask before their tab closes over
// unsaved changes, and give back their locks only when they go.
#include "lock_release.h"

#include <QTest>

#include <utility>

using namespace lockRelease;

class TstJourneyLockReleasePanels : public QObject
{
    Q_OBJECT

private slots:
    // The three files edited together with a field chosen, and their tab's cross pressed: the question names the batch
    // edit as its caption does. No keeps the editor and the three locks; Yes closes it and gives them back, with
    // nothing stored.
    void unsavedBatchEditAskedBeforeTabClose_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    void unsavedBatchEditAskedBeforeTabClose()
    {
        QFETCH(bool, yes);
        Journey journey;
        QVERIFY2(editPostersTogether(journey) && chooseActive(journey), qPrintable(said(journey)));
        QStringList stored;
        for (const QString& rid : posterRids)
            stored << journey.server().records().record(rid)->toString();
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
            qPrintable(said(journey)));
        const QString question = QStringLiteral("Close without saving your changes (Batch edit)?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);

        QVERIFY2(journey.click(yes ? QStringLiteral("yes") : QStringLiteral("no")), qPrintable(said(journey)));
        if (yes) {
            QVERIFY2(journey.waitFor([&] { return !batchEditor(journey) && allLocked(journey, posterRids, false); },
                         QStringLiteral("the editor to close and its locks' release")),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(batchEditor(journey));
            QVERIFY(allLocked(journey, posterRids, true));
        }
        for (qsizetype i = 0; i < posterRids.size(); ++i)
            QCOMPARE(journey.server().records().record(posterRids.at(i))->toString(), stored.at(i));
    }

    // The editors that open over a list, an edit in each and their tab's cross pressed: the question names the record
    // edited, or the records that a panel changes together. No keeps the edit and the locks; Yes closes the editor
    // without storing anything and gives the locks back. Opened and left as it was, an editor goes at once.
    void unsavedPanelEditAskedBeforeTabClose_data()
    {
        QTest::addColumn<PanelEdit>("edit");
        QTest::addColumn<QString>("answer");
        const QString demo = QStringLiteral("demo");
        const QString management = QStringLiteral("Management");
        const QString name = QStringLiteral("name");
        const QList<std::pair<const char*, PanelEdit>> edits {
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
            { "user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("removeAll"),
                    QStringLiteral("User-groups of 'Lotte Bakker'") } },
            { "batch user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("User-groups of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
            { "batch metadata connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchMetadataConnectorSlideout"),
                    QStringLiteral("Metadata"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("Metadata-definitions of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
        };
        for (const auto& [kind, edit] : edits) {
            QTest::addRow("%s, No", kind) << edit << QStringLiteral("no");
            QTest::addRow("%s, Yes", kind) << edit << QStringLiteral("yes");
            QTest::addRow("%s, untouched", kind) << edit << QString();
        }
    }

    void unsavedPanelEditAskedBeforeTabClose()
    {
        QFETCH(PanelEdit, edit);
        QFETCH(QString, answer);
        Journey journey;
        QVERIFY2(startAs(journey, edit.user) && journey.openApplication(edit.application, edit.entry),
            qPrintable(said(journey)));
        if (!edit.filter.isEmpty())
            QVERIFY2(journey.clickInApplication(edit.filter), qPrintable(said(journey)));
        QVERIFY2(openPanel(journey, edit), qPrintable(said(journey)));
        const QStringList rids = ridsOf(edit);
        const auto records = [&] {
            QStringList texts;
            for (const QString& rid : rids)
                texts << journey.server().records().record(rid)->toString();
            return texts;
        };
        const QStringList stored = records();

        const auto editorOpen = [&] { return journey.editorOn(edit.editor.toLatin1().constData()) != nullptr; };
        QPointer<QWidget> input = edit.field.isEmpty() ? nullptr : settledInput(journey, edit);
        QVERIFY2(input || edit.field.isEmpty(), qPrintable(said(journey)));
        if (!answer.isEmpty() && input) {
            QVERIFY2(journey.click(input), qPrintable(said(journey)));
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(edit.typed);
            QCOMPARE(inputText(input), edit.typed);
        } else if (!answer.isEmpty()) {
            QVERIFY2(journey.clickOnTop(
                         [&]() -> QWidget* {
                             QWidget* button = editorOpen()
                                 ? Journey::buttonIn(journey.editorOn(edit.editor.toLatin1().constData()), edit.button)
                                 : nullptr;
                             return button && button->isEnabled() ? button : nullptr;
                         },
                         edit.button),
                qPrintable(said(journey)));
        }
        // What the pressed button made of the panel, to be found again after a No.
        const QString shown
            = editorOpen() ? journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())) : QString();
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
            qPrintable(said(journey)));
        const auto closesAndReleases = [&] {
            return journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to close"))
                && journey.waitFor([&] { return allLocked(journey, rids, false); }, QStringLiteral("the release"));
        };
        if (answer.isEmpty()) {
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
            QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
            QCOMPARE(records(), stored);
            return;
        }
        const QString question
            = QStringLiteral("Close without saving your changes (") + edit.named + QStringLiteral(")?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);

        QVERIFY2(journey.click(answer), qPrintable(said(journey)));
        if (answer == QLatin1String("yes")) {
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(editorOpen());
            if (!edit.field.isEmpty()) {
                QVERIFY(input);
                QCOMPARE(inputText(input), edit.typed);
            } else {
                QCOMPARE(journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())), shown);
            }
            QVERIFY(allLocked(journey, rids, true));
        }
        QCOMPARE(records(), stored);
    }
};

QTEST_MAIN(TstJourneyLockReleasePanels)
#include "tst_journey_lock_release_panels.moc"
