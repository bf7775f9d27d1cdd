// The record editors, the shop's order editor among them, while the server holds its answer to Validate or Save: a
// ring turns in the footer, and goes once the answer comes. Greyed or still alone, a slow server looked like a hung
// editor.
#include "editor_roads.h"
#include "imposition_steps.h"
#include "lock_release.h"

#include <QPointer>

using editorRoads::Road;

namespace {

// The road with the names the Dutch window gives the application and its entry.
Road inDutch(Road road, const QString& entry)
{
    if (road.entry == u"Files and folders")
        road.ownApplication = true;
    road.entry = entry;
    road.home = QStringLiteral("Beheer");
    return road;
}

// Torvin's three posters edited together, their field Active chosen and its value unticked, so that Validate has
// something to ask the server.
bool untickPostersTogether(Journey& journey)
{
    using namespace lockRelease;
    const auto box = [&]() -> ZVCheckBox* {
        QWidget* editor = batchEditor(journey);
        QWidget* form = editor ? editor->findChild<QWidget*>(QStringLiteral("uniformForm")) : nullptr;
        return form ? form->findChild<ZVCheckBox*>() : nullptr;
    };
    return editPostersTogether(journey) && chooseActive(journey) && journey.click(box())
        && journey.waitFor([&] { return box() && !box()->value(); }, QStringLiteral("the uniform value unticked"));
}

// torvin's order TV000042 among the orders still to process, in the office's editor.
Road orderRoad()
{
    Road road;
    road.user = QStringLiteral("torvin");
    road.entry = QStringLiteral("Webshop orders");
    road.record = QStringLiteral("TV000042");
    road.rid = QStringLiteral("#35:3700");
    road.klass = QStringLiteral("ShopCart");
    road.editor = QStringLiteral("ZVShopOrderRecordEditorSlideout");
    road.ownApplication = true;
    road.filter = QStringLiteral("processedFilter");
    return road;
}

} // namespace

class TstJourneyEditorBusy : public QObject
{
    Q_OBJECT

private slots:
    void theRingTurnsWhileTheServerAnswers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("button");
        // The persister whose validation and save are held.
        QTest::addColumn<QString>("persister");
        const QString save = QStringLiteral("saveButton");
        const QString file = QStringLiteral("zv.file.persister.");
        QTest::newRow("file, Save") << QStringLiteral("en_US") << editorRoads::fileRoad() << save << file;
        QTest::newRow("file, Validate, in Dutch")
            << QStringLiteral("nl_NL") << inDutch(editorRoads::fileRoad(), QStringLiteral("Bestanden en mappen"))
            << QStringLiteral("validateButton") << file;
        QTest::newRow("user, in Dutch") << QStringLiteral("nl_NL")
                                        << inDutch(editorRoads::userRoad(), QStringLiteral("Gebruikers")) << save
                                        << QStringLiteral("zv.user.persister.");
        QTest::newRow("user group") << QStringLiteral("en_US") << editorRoads::userGroupRoad() << save
                                    << QStringLiteral("zv.user.group.persister.");
        QTest::newRow("customer") << QStringLiteral("en_US") << editorRoads::customerRoad() << save
                                  << QStringLiteral("zv.customer.persister.");
        QTest::newRow("metadata-definition, in Dutch")
            << QStringLiteral("nl_NL") << inDutch(editorRoads::definitionRoad(), QStringLiteral("Metadata-definities"))
            << save << QStringLiteral("zv.metadata.definition.persister.");
        QTest::newRow("import definition") << QStringLiteral("en_US") << editorRoads::importDefinitionRoad() << save
                                           << QStringLiteral("zv.import.definition.persister.");
        QTest::newRow("shop order") << QStringLiteral("en_US") << orderRoad() << save
                                    << QStringLiteral("zv.shop.cart.persister.");
        // An empty road: the imposition editor of a template in Beeldbank/Impositie; a road with an editor alone: the
        // batch editor of files ticked together.
        QTest::newRow("imposition, in Dutch") << QStringLiteral("nl_NL") << Road {} << save << file;
        Road batch;
        batch.editor = QStringLiteral("ZVBatchRecordEditorSlideout");
        QTest::newRow("files edited together")
            << QStringLiteral("en_US") << batch << QStringLiteral("validateButton") << file;
    }

    void theRingTurnsWhileTheServerAnswers()
    {
        QFETCH(QString, locale);
        QFETCH(Road, road);
        QFETCH(QString, button);
        QFETCH(QString, persister);
        Journey journey({ .locale = locale });
        const bool imposition = road.editor.isEmpty();
        const QByteArray editorClass
            = imposition ? QByteArray("ZVFileRecordEditorImpositionApp") : road.editor.toLatin1();
        if (imposition)
            QVERIFY2(impositionSteps::demoEditsTemplate(
                         journey, QStringLiteral("A4 staand"), QStringLiteral("Bestanden en mappen")),
                qPrintable(journey.why()));
        else if (road.user.isEmpty())
            QVERIFY2(untickPostersTogether(journey), qPrintable(journey.why()));
        else
            QVERIFY2(journey.start() && editorRoads::openEditor(journey, road), qPrintable(journey.why()));
        const QPointer<QWidget> editor = journey.editorOn(editorClass.constData());
        QVERIFY(editor);
        const auto ring = [&]() -> QWidget* {
            return editor ? editor->findChild<QWidget*>(QStringLiteral("busyIndicator")) : nullptr;
        };
        const auto turning
            = [&] { return ring() && ring()->isVisible() && ring()->inherits("ZVCircularProgressIndicator"); };
        QVERIFY(!turning());
        QWidget* pressed = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         pressed = editor ? editor->findChild<QWidget*>(button) : nullptr;
                         return pressed && pressed->isVisible() && pressed->isEnabled();
                     },
                     button + QStringLiteral(" on")),
            qPrintable(journey.why()));

        journey.server().setHoldReplies({ persister + QStringLiteral("validate"), persister + QStringLiteral("save") });
        QVERIFY2(journey.click(pressed), qPrintable(journey.why()));
        QVERIFY2(
            journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the held answer")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(turning, QStringLiteral("the ring turning while the answer is held")),
            qPrintable(journey.why()));

        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        QVERIFY2(journey.waitFor([&] { return !turning(); }, QStringLiteral("the ring gone once the answer came")),
            qPrintable(journey.why()));
        // Validate leaves the editor open, its ring hidden; Save closes it.
        if (button == u"validateButton")
            QVERIFY(editor && editor->isVisible());
        else
            QVERIFY2(
                journey.waitFor([&] { return !editor || !editor->isVisible(); }, QStringLiteral("the editor to close")),
                qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
    }
};

QTEST_MAIN(TstJourneyEditorBusy)
#include "tst_journey_editor_busy.moc"
