// As demo, in windows of the sizes users have and in both languages: the test bench's page reaches down to the
// footer; with many applications open, every tab reads apart from the others and a click reaches each of them; the
// panel that connects groups or fields to several users shows all its buttons.
#include "file_rows.h"
#include "lock_release.h"

#include "application/zv_application_caption.h"
#include "widgets/metadata/zv_metadata_tabs.h"

#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QTest>

using namespace fileRows;

namespace {

// What a cut tab caption shows of its start at the least.
constexpr int readableLetters = 10;

QRect onWindow(Journey& journey, const QWidget* widget)
{
    return QRect(widget->mapTo(&journey.window(), QPoint()), widget->size());
}

bool demoAt(Journey& journey, QSize window)
{
    if (!journey.start())
        return false;
    journey.window().resize(window);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"));
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Empty when the widget ends where the footer starts.
QString gapToFooter(Journey& journey, QWidget* widget)
{
    QWidget* footer = journey.window().findChild<QWidget*>(QStringLiteral("desktopFooter"));
    if (!widget || !footer)
        return QStringLiteral("no page or no footer");
    const QRect page = onWindow(journey, widget);
    const QRect foot = onWindow(journey, footer);
    if (page.bottom() + 1 == foot.top())
        return {};
    return QStringLiteral("%1 at %2, the footer at %3 in a window of %4x%5")
        .arg(widget->objectName(), rectText(page), rectText(foot))
        .arg(journey.window().width())
        .arg(journey.window().height());
}

// Shown whole: no widget that holds it cuts any of it off.
bool wholeInSight(Journey& journey, QWidget* widget)
{
    if (!widget->isVisible())
        return false;
    const QRect rect = onWindow(journey, widget);
    for (QWidget* holder = widget->parentWidget(); holder && holder != &journey.window();
         holder = holder->parentWidget()) {
        if (!onWindow(journey, holder).contains(rect))
            return false;
    }
    return journey.window().rect().contains(rect);
}

// The captions of the application tabs, left to right: what each shows and what it reads whole.
struct TabCaption
{
    ZVApplicationCaption* caption;
    QString shown;
    QString whole;
};

QList<TabCaption> tabCaptions(Journey& journey)
{
    QList<TabCaption> captions;
    QWidget* bar = journey.window().findChild<QWidget*>(QStringLiteral("tabBar"));
    if (!bar || !bar->isVisible())
        return captions;
    QList<ZVApplicationCaption*> found = bar->findChildren<ZVApplicationCaption*>();
    std::sort(found.begin(), found.end(),
        [&](auto* a, auto* b) { return onWindow(journey, a).x() < onWindow(journey, b).x(); });
    for (ZVApplicationCaption* caption : found) {
        // What it draws, in sight or not.
        QString shown;
        for (QWidget* part : caption->findChildren<QWidget*>()) {
            const QStringList texts = shownTextsOf(part);
            if (!texts.isEmpty() && !texts.first().isEmpty()) {
                shown = texts.first();
                break;
            }
        }
        captions << TabCaption { caption, shown, caption->shownText() };
    }
    return captions;
}

} // namespace

class TstJourneyWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void testBenchReachesTheFooter_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("application");
        QTest::newRow("English, 1600x700") << "en_US" << QSize(1600, 700) << "Test application";
        QTest::newRow("Dutch, 1280x720") << "nl_NL" << QSize(1280, 720) << "Test applicatie";
        QTest::newRow("English, 1260x768") << "en_US" << QSize(1260, 768) << "Test application";
        QTest::newRow("Dutch, 1600x1000") << "nl_NL" << QSize(1600, 1000) << "Test applicatie";
    }

    // The canvas page fills the page area, and so does the scroll container of the page after it.
    void testBenchReachesTheFooter()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, application);
        Journey journey({ .locale = locale });
        QVERIFY2(demoAt(journey, window) && journey.openApplication(application) && journey.closeDrawer(),
            qPrintable(said(journey)));
        const auto area = [&] { return journey.find(QStringLiteral("testPageArea")); };
        QVERIFY2(journey.waitFor([&] { return area() && gapToFooter(journey, area()).isEmpty(); },
                     QStringLiteral("the page area down to the footer")),
            qPrintable(gapToFooter(journey, area())));

        QVERIFY2(journey.click(QStringLiteral("testPageNext")), qPrintable(said(journey)));
        const auto scroll = [&] { return journey.find(QStringLiteral("testPageScroll")); };
        QVERIFY2(journey.waitFor([&] { return scroll() && gapToFooter(journey, scroll()).isEmpty(); },
                     QStringLiteral("the scrolled page down to the footer")),
            qPrintable(gapToFooter(journey, scroll())));
    }

    void tabbedFormTakesThePanelsHeight_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("folder"); // under DNA, or DNA itself when empty
        QTest::addColumn<QString>("file");
        QTest::newRow("beside the previews, English, 1600x1000") << "en_US" << QSize(1600, 1000) << "Files and folders"
                                                                 << "Batchbewerking"
                                                                 << "Alpha";
        QTest::newRow("beside the previews, Dutch, 1260x768") << "nl_NL" << QSize(1260, 768) << "Bestanden en mappen"
                                                              << "Batchbewerking"
                                                              << "Alpha";
        QTest::newRow("without previews, English, 1260x768")
            << "en_US" << QSize(1260, 768) << "Files and folders" << QString() << "filiaal-assen";
    }

    // As drumm, the form of a file in tabs reaches down to the panel's footer, whatever the window's height, also
    // beside the previews of a file that has them: its pages scroll inside it, with no empty band under them.
    void tabbedFormTakesThePanelsHeight()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, application);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(window);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")) && journey.openApplication(application)
                && openChildren(journey, QStringLiteral("DNA")),
            qPrintable(said(journey)));
        QVERIFY2(folder.isEmpty() || clickText(journey, folder), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, file)
                && editFile(journey, file, "ZVFileRecordEditorSlideout"),
            qPrintable(said(journey)));
        const auto tabs = [&]() -> QWidget* {
            QWidget* editor = journey.editorOn("ZVFileRecordEditorSlideout");
            auto* levels = editor ? editor->findChild<ZVMetadataTabs*>() : nullptr;
            return levels && levels->isReady() ? levels->firstLevel() : nullptr;
        };
        const auto footer = [&]() -> QWidget* {
            QWidget* editor = journey.editorOn("ZVFileRecordEditorSlideout");
            return editor ? editor->findChild<QWidget*>(QStringLiteral("slideoutFooter")) : nullptr;
        };
        // Between the tabs and the footer no more than the panel's padding.
        constexpr int padding = 20;
        const auto gap = [&]() -> QString {
            if (!tabs() || !footer() || !tabs()->isVisible())
                return QStringLiteral("no tabs shown");
            const QRect area = onWindow(journey, tabs());
            const QRect foot = onWindow(journey, footer());
            if (foot.top() - (area.bottom() + 1) <= padding && area.height() * 2 > journey.window().height())
                return {};
            return QStringLiteral("the tabs at %1, the footer at %2 in a window of %3x%4")
                .arg(rectText(area), rectText(foot))
                .arg(journey.window().width())
                .arg(journey.window().height());
        };
        QVERIFY2(journey.waitFor([&] { return gap().isEmpty(); }, QStringLiteral("the tabs down to the footer")),
            qPrintable(gap()));
    }

    void batchConnectorShowsAllItsButtons_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("operation");
        QTest::newRow("groups, English, 1260x768") << "en_US" << QSize(1260, 768) << "ZVBatchUserGroupConnectorSlideout"
                                                   << "User-groups";
        QTest::newRow("fields, Dutch, 1260x768") << "nl_NL" << QSize(1260, 768) << "ZVBatchMetadataConnectorSlideout"
                                                 << "Metadata";
        QTest::newRow("groups, English, 1600x1000")
            << "en_US" << QSize(1600, 1000) << "ZVBatchUserGroupConnectorSlideout"
            << "User-groups";
    }

    // As demo, two users ticked and their groups or fields opened together: every button between the two lists, and
    // Save and Cancel under them, stand whole in the panel, and the lists take the room down to the footer, whatever
    // the window's height.
    void batchConnectorShowsAllItsButtons()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, editor);
        QFETCH(QString, operation);
        Journey journey({ .locale = locale });
        const bool dutch = locale == QLatin1String("nl_NL");
        lockRelease::PanelEdit edit;
        edit.user = QStringLiteral("demo");
        edit.application = dutch ? QStringLiteral("Beheer") : QStringLiteral("Management");
        edit.entry = dutch ? QStringLiteral("Gebruikers") : QStringLiteral("Users");
        edit.name = QStringLiteral("editor.twee");
        edit.rid = QStringLiteral("#25:2800");
        edit.editor = editor;
        edit.operation = operation;
        edit.alsoName = QStringLiteral("editor.zeven");
        edit.alsoRid = QStringLiteral("#25:2801");
        QVERIFY2(demoAt(journey, window) && journey.openApplication(edit.application, edit.entry)
                && lockRelease::openPanel(journey, edit),
            qPrintable(said(journey)));
        const QByteArray editorClass = editor.toLatin1();
        for (const QString& button : { QStringLiteral("add"), QStringLiteral("addAll"), QStringLiteral("remove"),
                 QStringLiteral("removeAll"), QStringLiteral("cancelButton"), QStringLiteral("saveButton") }) {
            const auto shown = [&]() -> QWidget* {
                QWidget* panel = journey.editorOn(editorClass.constData());
                QWidget* found = panel ? panel->findChild<QWidget*>(button) : nullptr;
                // A turned or mirrored button is drawn by the widget that holds it.
                if (found && !found->isVisible())
                    found = found->parentWidget();
                return found && wholeInSight(journey, found) ? found : nullptr;
            };
            QVERIFY2(journey.waitFor([&] { return shown() != nullptr; }, button),
                qPrintable(button + QStringLiteral(" in a window of %1x%2").arg(window.width()).arg(window.height())));
        }
        // The lists reach down to the footer: the room of the panel is theirs.
        QWidget* panel = journey.editorOn(editorClass.constData());
        QWidget* lists = panel->findChild<QWidget*>(QStringLiteral("picklist"));
        QWidget* footer = panel->findChild<QWidget*>(QStringLiteral("slideoutFooter"));
        QVERIFY(lists && footer);
        constexpr int padding = 20;
        const int gap = onWindow(journey, footer).top() - (onWindow(journey, lists).bottom() + 1);
        QVERIFY2(gap >= 0 && gap <= padding,
            qPrintable(QStringLiteral("%1 between the lists and the footer in a window of %2x%3")
                           .arg(gap)
                           .arg(window.width())
                           .arg(window.height())));
    }

    void manyTabsReadApart_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QStringList>("entries"); // "Parent/Sub" for a sub-entry
        const QStringList english { "Management/Customers", "Management/Users", "Management/User-groups",
            "Management/User settings", "Management/Metadata-definitions", "Management/Import definitions",
            "Management/JSON import", "Metrics/Vertx metrics", "Metrics/Machine metrics", "Metrics/Log List",
            "Metrics/Batch jobs", "Files and folders" };
        const QStringList dutch { "Beheer/Klanten", "Beheer/Gebruikers", "Beheer/Gebruikersgroepen",
            "Beheer/Gebruikers instellingen", "Beheer/Metadata-definities", "Beheer/Import definities",
            "Beheer/JSON importeren", "Statistieken/Vertx metrics", "Statistieken/Machine metrics",
            "Statistieken/Logboekvermeldingen", "Statistieken/Batch opdrachten", "Bestanden en mappen" };
        QTest::newRow("English, 1260x768") << "en_US" << QSize(1260, 768) << english;
        QTest::newRow("Dutch, 1260x768") << "nl_NL" << QSize(1260, 768) << dutch;
        QTest::newRow("Dutch, 1600x1000") << "nl_NL" << QSize(1600, 1000) << dutch;
    }

    // Each tab shows enough of its caption to tell it from the others, reads whole in its tooltip where it is
    // cut, and the first tab, out of sight behind the newer ones, is reached by clicks and shows its application.
    void manyTabsReadApart()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QStringList, entries);
        Journey journey({ .locale = locale });
        QVERIFY2(demoAt(journey, window), qPrintable(said(journey)));
        for (const QString& entry : entries) {
            const QStringList road = entry.split(u'/');
            QVERIFY2(journey.openApplication(road.at(0), road.value(1)), qPrintable(said(journey)));
        }
        QVERIFY2(journey.closeDrawer(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QList<TabCaption> captions = tabCaptions(journey);
                         return captions.size() == entries.size()
                             && std::all_of(captions.begin(), captions.end(),
                                 [](const TabCaption& tab) { return !tab.whole.isEmpty(); });
                     },
                     QStringLiteral("a captioned tab for each application")),
            qPrintable(said(journey)));

        const QList<TabCaption> captions = tabCaptions(journey);
        QStringList shown;
        for (const TabCaption& tab : captions) {
            const QString state = QStringLiteral("\"%1\" shows \"%2\", tooltip \"%3\"; all shown: %4")
                                      .arg(tab.whole, tab.shown, tab.caption->toolTip(), shown.join(u" | "));
            // Whole, or enough of its start to read a word or two, and an ellipsis, with the whole caption in the
            // tooltip.
            if (tab.shown != tab.whole) {
                QVERIFY2(tab.shown.endsWith(QChar(0x2026)) && tab.whole.startsWith(tab.shown.chopped(1))
                        && tab.shown.size() > readableLetters,
                    qPrintable(state));
                QVERIFY2(tab.caption->toolTip() == tab.whole, qPrintable(state));
            }
            // Told apart from every other tab by what it shows.
            QVERIFY2(!shown.contains(tab.shown), qPrintable(state));
            shown << tab.shown;
        }

        // The newest tab is shown and in sight; the first one comes in sight by the bar's buttons and a click on
        // it shows its application.
        QVERIFY2(journey.waitFor([&] { return Journey::isOnTop(captions.last().caption); },
                     QStringLiteral("the newest tab in sight")),
            qPrintable(shown.join(u" | ") + u' ' + rectText(onWindow(journey, captions.last().caption))));
        ZVApplicationCaption* first = captions.first().caption;
        for (int i = 0; i < entries.size() && !Journey::isOnTop(first); ++i)
            QVERIFY2(journey.click(QStringLiteral("tabsBack")), qPrintable(said(journey)));
        QVERIFY2(journey.click(first), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* shownApp = journey.shownApplication();
                         return shownApp
                             && journey.visibleText(shownApp).contains(captions.first().whole, Qt::CaseInsensitive);
                     },
                     QStringLiteral("the first application shown")),
            qPrintable(journey.visibleText(journey.shownApplication()).left(400)));
    }
};

QTEST_MAIN(TstJourneyWindowSizes)
#include "tst_journey_window_sizes.moc"
