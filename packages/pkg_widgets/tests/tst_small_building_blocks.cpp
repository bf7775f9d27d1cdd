/*
 * Drives small widget helpers in real windows and checks what a user would notice: where the keys
 * go, when content is built, which colours show and what is painted. Slots build their own
 * widgets, then send events or run the event loop until the helper has reacted. A slot with a
 * _data partner runs once per row and reads its row with QFETCH. State outside the slots is shared
 * all the same: the focus widget belongs to the application, and the active theme set for the
 * colour checks stays set for the slots after it.
 */
#include "pkg_widgets/decorations/zv_painted_shadow.h"
#include "pkg_widgets/misc/zv_delayed_builder.h"
#include "pkg_widgets/misc/zv_focus_group.h"
#include "pkg_widgets/misc/zv_hover_handle_builder.h"
#include "pkg_widgets/misc/zv_inverse_icon_text_colors.h"
#include "pkg_widgets/misc/zv_keys_place.h"
#include "pkg_widgets/misc/zv_measure_size.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/edition_themes.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Keeps the keys when it is hidden, as the layer over a busy dialog does, for want of a place to give them.
class HiddenLayer : public QWidget
{
public:
    explicit HiddenLayer(QWidget* parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Qt calls this on a hidden focus widget to move the focus along. Answering true without
    // moving it says the matter is settled, so the focus stays on the hidden layer.
    bool focusNextPrevChild(bool) override { return true; }
};

} // namespace

class TstSmallBuildingBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysHandOverWaitsForTheWidget_data()
    {
        // What happens while the widget is still away: nothing, a key typed, the keys moved, a second wait on the same
        // holder for another widget, or the widget comes disabled.
        QTest::addColumn<QString>("meanwhile");
        // False covers both ways a wait ends early: the user did something, or a later wait on the
        // same holder replaced it.
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("shown long after") << QString() << true;
        QTest::newRow("enabled after it shows") << QStringLiteral("disabled") << true;
        QTest::newRow("a key first") << QStringLiteral("typed") << false;
        QTest::newRow("the keys moved first") << QStringLiteral("moved") << false;
        QTest::newRow("another widget wanted since") << QStringLiteral("rewanted") << false;
    }

    // The widget takes the keys from the holder when it comes, however many turns of the event loop that takes, by
    // the given hand, unless the user or another wait came first.
    void keysHandOverWaitsForTheWidget()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, handedOver);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* holder = new QLineEdit;
        auto* other = new QPushButton(QStringLiteral("Other"));
        auto* wanted = new QPushButton(QStringLiteral("Edit"));
        layout->addWidget(holder);
        layout->addWidget(other);
        layout->addWidget(wanted);
        // Hidden before the window shows, because showing a parent also shows the children that
        // were not hidden explicitly.
        wanted->hide();
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() is set for the active window, so the focus checks below need
        // the activation first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        holder->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), holder);

        QWidget* taken = nullptr;
        // The handler records the widget and moves the focus itself, so a hand-over made through
        // it can be told from focus that moved some other way.
        ZVKeysHandOver::start(holder, wanted, { .take = [&](QWidget* widget) {
            taken = widget;
            widget->setFocus();
        } });
        // The last case starts a wait on the same holder for a null widget. That wait has nothing
        // to give the keys to, so the holder must keep them when the first wanted widget shows.
        if (meanwhile == u"typed")
            QTest::keyClick(holder, Qt::Key_A);
        else if (meanwhile == u"moved")
            other->setFocus();
        else if (meanwhile == u"rewanted")
            ZVKeysHandOver::start(holder, nullptr);
        // Forty turns with nothing wanted in sight: a hand-over that was merely put off by a turn
        // or two would have given up by now.
        for (int i = 0; i < 40; ++i)
            QCoreApplication::processEvents();
        // Disabled before it shows, so the widget becomes visible while it still cannot take the
        // focus. Showing alone must not end the wait; enabling it afterwards must.
        if (meanwhile == u"disabled")
            wanted->setEnabled(false);
        wanted->show();
        QCoreApplication::processEvents();
        if (meanwhile == u"disabled") {
            QCOMPARE(taken, nullptr);
            wanted->setEnabled(true);
        }
        QCoreApplication::processEvents();
        QCOMPARE(taken, handedOver ? static_cast<QWidget*>(wanted) : nullptr);
        // A wait that was called off moves nothing: after a typed key or a second wait the holder
        // still has the focus, and in the moved row it stays on the other button.
        QWidget* expected = handedOver ? static_cast<QWidget*>(wanted)
            : meanwhile == u"moved"    ? static_cast<QWidget*>(other)
                                       : holder;
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    void keysHandOverWatchesOnlyWhatItWaitsFor_data()
    {
        // How the wanted widget comes: a button on again after its work, its keys parked meanwhile on its panel, where
        // a key typed does nothing; a control on again right after a busy state, or still off a turn later, when the
        // keys go to the first control instead; a button made anew where the one that opened a panel was; a button on
        // again after the field that held its keys was made anew.
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("takenBy");
        QTest::newRow("a button on again") << QStringLiteral("lent") << QStringLiteral("wanted");
        QTest::newRow("a control on again after a busy state") << QStringLiteral("busy") << QStringLiteral("wanted");
        QTest::newRow("a control still off a turn after") << QStringLiteral("busy, off") << QStringLiteral("first");
        QTest::newRow("a button made anew in its place") << QStringLiteral("line") << QStringLiteral("again");
        QTest::newRow("the holder made anew") << QStringLiteral("holder gone") << QStringLiteral("wanted");
    }

    // Keys typed and clicks made in another window, and a widget shown and enabled there, neither end the wait nor
    // stand in for the wanted widget: only that widget, what holds it and the holder are watched.
    void keysHandOverWatchesOnlyWhatItWaitsFor()
    {
        QFETCH(QString, wait);
        QFETCH(QString, takenBy);
        // A second top-level window, there to produce events that look like the awaited ones but
        // come from outside the watched widgets.
        QWidget elsewhere;
        auto* label = new QLabel(QStringLiteral("Elders"), &elsewhere);
        auto* late = new QPushButton(QStringLiteral("Later"), &elsewhere);
        // Starts disabled and hidden so that showing and enabling it later gives the same kinds of
        // events as the wanted widget gives.
        late->setEnabled(false);
        late->hide();
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        first->setObjectName(QStringLiteral("first"));
        auto* holder = new QLineEdit;
        auto* panel = new QWidget;
        auto* panelLayout = new QHBoxLayout(panel);
        auto* wanted = new QPushButton(QStringLiteral("Save"));
        wanted->setObjectName(QStringLiteral("wanted"));
        panelLayout->addWidget(wanted);
        auto* layer = new HiddenLayer(&window);
        layout->addWidget(first);
        layout->addWidget(holder);
        layout->addWidget(panel);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        if (wait == u"lent") {
            // The panel is a plain QWidget. It can be given the focus from code, and it leaves a
            // typed key unused.
            panel->setFocus();
            wanted->setEnabled(false);
            ZVKeysHandOver::start(panel, wanted);
            // The wait must outlast this key although it goes to the holder. In the typed row of
            // the test above the holder is a line edit that takes the key, and there the wait
            // ends.
            QTest::keyClick(panel, Qt::Key_Return);
        } else if (wait.startsWith(u"busy")) {
            // The order matters: the layer has to be visible to receive the focus, and hiding it
            // afterwards leaves the focus on a widget nobody sees.
            layer->show();
            layer->setFocus();
            layer->hide();
            wanted->setEnabled(false);
            // The lambda copies the pointer, so it stays usable when the fallback is asked for
            // after this block has ended.
            ZVKeysHandOver::start(layer, wanted, { .fallback = [first] { return first; } });
        } else if (wait == u"line") {
            holder->setFocus();
            // Filled before the delete, from the wanted widget outwards. Afterwards the first
            // QPointer reads null while the panel is still there, which leaves the wait a place to
            // look for the replacement.
            const QList<QPointer<QWidget>> line { wanted, panel };
            delete wanted;
            ZVKeysHandOver::start(holder, line);
        } else {
            holder->setFocus();
            wanted->setEnabled(false);
            ZVKeysHandOver::start(holder, wanted);
            // Deleted after the wait has started, so the wait has to outlive the widget it was
            // started on.
            delete holder;
        }
        QTest::keyClick(label, Qt::Key_A);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the press has been handled by the time the
        // other button shows.
        QApplication::sendEvent(label, &press);
        late->show();
        late->setEnabled(true);
        // The busy row enables the button before the loop below is run, so the button itself gets
        // the keys. The row that stays off falls through, and the retrying comparison at the end
        // runs the loop until the fallback has them.
        if (wait == u"busy") {
            wanted->setEnabled(true);
        } else if (wait != u"busy, off") {
            for (int i = 0; i < 40; ++i)
                QCoreApplication::processEvents();
            if (wait == u"line") {
                // A different object from the deleted button, recognisable by its place in the
                // panel and not by its pointer.
                auto* again = new QPushButton(QStringLiteral("Edit"));
                again->setObjectName(QStringLiteral("again"));
                panelLayout->addWidget(again);
            } else {
                wanted->setEnabled(true);
            }
        }
        // Asks the window for its own focus widget, which it remembers even while another window
        // is active. Comparing names avoids touching a button that was deleted; no focus widget
        // gives an empty name, which matches no row.
        QTRY_COMPARE(window.focusWidget() ? window.focusWidget()->objectName() : QString(), takenBy);
    }

    void delayedBuilderBuildsOnce()
    {
        int builds = 0;
        auto* placeholder = new QLabel(QStringLiteral("..."));
        ZVDelayedBuilder delayed(
            [&builds] {
                ++builds;
                return new QLabel(QStringLiteral("klaar"));
            },
            100, placeholder);
        delayed.show();
        // Checked before the event loop runs, so the delay of 100 ms cannot have ended yet.
        QVERIFY(!delayed.built());
        // Showing again in between does not restart the delay.
        delayed.hide();
        delayed.show();
        QTRY_VERIFY(delayed.built());
        QCOMPARE(builds, 1);
        // One label in all means the placeholder is gone once the content stands; with both
        // present the count would be 2.
        QVERIFY(delayed.findChildren<QLabel*>().size() == 1);
    }

    void delayedBuilderShowsContentLaidOut()
    {
        ZVDelayedBuilder delayed(
            [] {
                auto* column = new QWidget;
                auto* rows = new QVBoxLayout(column);
                rows->setContentsMargins(0, 0, 0, 0);
                for (int n = 0; n < 3; ++n) {
                    auto* row = new QWidget;
                    auto* line = new QHBoxLayout(row);
                    // The 10 pixels left and right are the only horizontal margins in the column,
                    // which makes the expected width below easy to work out.
                    line->setContentsMargins(10, 0, 10, 0);
                    line->addWidget(new QLineEdit);
                    rows->addWidget(row);
                }
                return column;
            },
            0);
        delayed.resize(300, 200);
        delayed.show();
        QTRY_VERIFY(delayed.built());
        // Laid out before it showed, then at the size it shows at.
        const QList<QLineEdit*> edits = delayed.findChildren<QLineEdit*>();
        QCOMPARE(edits.size(), 3);
        for (const QLineEdit* edit : edits) {
            QVERIFY(edit->isVisible());
            // 300 wide less 10 on either side is 280. A row still at the size it had before the
            // layout ran would give another width.
            QCOMPARE(edit->width(), 280);
        }
    }

    void measureSizeReportsChanges()
    {
        QList<QSize> reported;
        auto* child = new QLabel(QStringLiteral("meten"));
        ZVMeasureSize measure(child, [&reported](QSize size) { reported << size; });
        measure.resize(100, 30);
        measure.show();
        QTRY_COMPARE(reported.size(), 1);
        // The same size again is no change, so the count must still be 1 after a turn of the loop.
        measure.resize(100, 30);
        QCoreApplication::processEvents();
        QCOMPARE(reported.size(), 1);
        measure.resize(150, 30);
        QTRY_COMPARE(reported.size(), 2);
        QCOMPARE(reported.last(), QSize(150, 30));
    }

    void hoverBuilderStartsNotHovered()
    {
        ZVHoverHandleBuilder hover(
            [](bool hovered) { return new QLabel(hovered ? QStringLiteral("aan") : QStringLiteral("uit")); });
        // The content is fetched anew after the event below, because the lambda makes a new label
        // per call and an old pointer would not show the new text.
        QCOMPARE(qobject_cast<QLabel*>(hover.content())->text(), QStringLiteral("uit"));
        // Sent by hand, so the result does not depend on where the mouse pointer really is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&hover, &enter);
        QCOMPARE(qobject_cast<QLabel*>(hover.content())->text(), QStringLiteral("aan"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&hover, &leave);
        QVERIFY(!hover.isHovered());
    }

    void focusGroupFollowsTreeOrder()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        ZVFocusGroup group(content);
        group.show();
        // The chain has to run straight from the first field to the second; a widget slipped in
        // between them would fail this.
        QCOMPARE(first->nextInFocusChain(), static_cast<QWidget*>(second));
    }

    void inverseColorsFollowTheSchemeAndKeepTheFont()
    {
        // The theme is set explicitly, since the expected colours differ between light and dark.
        ZVActiveTheme::instance().setTheme(ThemeMorvelt::instance().light());
        QWidget bar;
        QFont font = bar.font();
        // Set on the bar before the colours are applied; the label inherits it, and a palette
        // change that reset fonts would lose the bold.
        font.setBold(true);
        bar.setFont(font);
        auto* layout = new QVBoxLayout(&bar);
        auto* text = new QLabel(QStringLiteral("Tab"));
        auto* icon = new ZVIcon(ZVIcons::settings);
        auto* ownColour = new ZVIcon(ZVIcons::settings, QColor(Qt::red));
        layout->addWidget(text);
        layout->addWidget(icon);
        layout->addWidget(ownColour);
        // Read before the colours are applied, to prove below that the inverse colour really
        // replaced the theme's own.
        const QColor themeIcon = ZVIcon::defaultColorFor(icon);
        ZVInverseIconTextColors::apply(&bar);

        const QColor light = QColor::fromRgbF(0, 0, 0, 0.87f);
        QCOMPARE(text->palette().color(QPalette::WindowText), light);
        QCOMPARE(ZVIcon::defaultColorFor(icon), light);
        QVERIFY(light != themeIcon);
        QVERIFY(text->font().bold());

        // The colours are not applied a second time: the switch from black at 87% to white at 70%
        // has to come from the theme change itself.
        ZVActiveTheme::instance().setTheme(ThemeMorvelt::instance().dark());
        const QColor dark = QColor::fromRgbF(1, 1, 1, 0.70f);
        QCOMPARE(text->palette().color(QPalette::WindowText), dark);
        QCOMPARE(ZVIcon::defaultColorFor(icon), dark);
        QVERIFY(text->font().bold());

        // Outside the bar the theme's icon colour stays in effect.
        ZVIcon outside(ZVIcons::settings);
        QCOMPARE(ZVIcon::defaultColorFor(&outside), ZVActiveTheme::theme().iconColor);
    }

    // The shadow stands just beneath its widget wherever the widget goes, darkens only what lies outside it, and
    // goes with it.
    void paintedShadowFollowsItsWidget()
    {
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("panel"));
        panel->setAutoFillBackground(true);
        QPalette panelPalette = panel->palette();
        panelPalette.setColor(QPalette::Window, Qt::green);
        panel->setPalette(panelPalette);
        panel->setGeometry(40, 40, 100, 60);
        // Created after the panel, so it stacks above it. The shadow must slip in under the panel
        // without disturbing that order.
        auto* later = new QWidget(&window);
        ZVPaintedShadow* shadow
            = ZVPaintedShadow::attach(panel, ZVBoxShadow { QColor(0, 0, 0, 120), 0, 6, QPointF(0, 0) });
        // The name is made from the panel's: panel becomes panelShadow.
        QCOMPARE(shadow->objectName(), QStringLiteral("panelShadow"));
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(panel->geometry()));
        // Together with the line above, this means the shadow reaches past the panel on at least
        // one side.
        QVERIFY(shadow->geometry() != panel->geometry());
        // Beneath the panel, above what was there before it.
        const QObjectList order = window.children();
        // Qt keeps child widgets in stacking order from the bottom up, so a lower index lies
        // further beneath.
        QVERIFY(order.indexOf(shadow) < order.indexOf(panel));
        QVERIFY(order.indexOf(later) > order.indexOf(panel));

        const QImage picture = window.grab().toImage();
        // The panel covers x 40 to 139 and y 40 to 99. So (70, 70) lies inside and stays pure
        // green, (38, 70) and (70, 102) lie just outside and are darkened, and (20, 70) is far
        // enough off to stay white.
        QCOMPARE(picture.pixelColor(70, 70), QColor(Qt::green));
        QVERIFY(picture.pixelColor(38, 70).lightness() < 255);
        QVERIFY(picture.pixelColor(70, 102).lightness() < 255);
        QCOMPARE(picture.pixelColor(20, 70), QColor(Qt::white));

        panel->setGeometry(120, 80, 80, 50);
        // No event loop runs in between, so the shadow has to follow within the setGeometry call.
        // The point (60, 60) lay under the old place and must be free now. Hiding and showing
        // below are held to the same.
        QVERIFY(shadow->geometry().contains(panel->geometry()));
        QVERIFY(!shadow->geometry().contains(QPoint(60, 60)));
        panel->hide();
        QVERIFY(!shadow->isVisible());
        panel->show();
        QVERIFY(shadow->isVisible());
        // The plain pointer may dangle once the panel is deleted; the QPointer turns null instead,
        // and the retry allows for a deletion that is put off to the event loop.
        QPointer<ZVPaintedShadow> gone(shadow);
        delete panel;
        QTRY_VERIFY(gone.isNull());
    }
};

// Supplies main() with an application object. The moc file is included below because the class
// with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstSmallBuildingBlocks)
#include "tst_small_building_blocks.moc"
