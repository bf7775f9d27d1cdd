// As demo, the imposition editor in windows of the sizes users have: a sheet width out of range, validated, shows
// the number whole above its own message and the server's strip; the editor's drawer, open while the window is
// made larger or smaller, stays as high as the window.
#include "imposition_steps.h"

#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace fileRows;
using impositionSteps::demoEditsTemplate;
using impositionSteps::editor;

namespace {

// The panels' headers that are shown.
QList<QWidget*> headers(Journey& journey)
{
    QList<QWidget*> shown;
    QWidget* root = editor(journey);
    for (QWidget* widget : root ? root->findChildren<QWidget*>() : QList<QWidget*>())
        if (widget->isVisible() && widget->objectName().startsWith(QLatin1String("header:")))
            shown << widget;
    return shown;
}

// The panel's header whose first line, as the user reads it, is the title.
QWidget* header(Journey& journey, const QString& title)
{
    for (QWidget* widget : headers(journey))
        if (journey.visibleText(widget).split(u'\n').value(0) == title)
            return widget;
    return nullptr;
}

QRect onWindow(Journey& journey, const QWidget* widget)
{
    return QRect(widget->mapTo(&journey.window(), QPoint()), widget->size());
}

// What of the row is cut off or drawn over another part: empty when every part shows whole, inside the row and
// below the one before it.
QString overlapsIn(Journey& journey, QWidget* row, const QList<QWidget*>& parts)
{
    const QRect rowRect = onWindow(journey, row);
    QRect above;
    for (QWidget* part : parts) {
        const QString name = describe(part);
        if (!part || !part->isVisible())
            return name + QStringLiteral(" not shown");
        const QRect rect = onWindow(journey, part);
        if (part->visibleRegion() != QRegion(part->rect()) || part->height() < part->sizeHint().height())
            return name + QStringLiteral(" cut off");
        if (!rowRect.contains(rect))
            return name + QStringLiteral(" out of its row");
        if (above.isValid() && rect.top() < above.bottom())
            return name + QStringLiteral(" over the part above it");
        above = rect;
    }
    return {};
}

} // namespace

class TstJourneyImpositionWindow : public QObject
{
    Q_OBJECT

private slots:
    void sheetWidthShownWholeWithItsMessages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts"); // application, Sheet, the field's message, the device's, the server's
        const QStringList dutch { QStringLiteral("Bestanden en mappen"), QStringLiteral("Drukvel"),
            QStringLiteral("Voer een waarde in kleiner dan 5000"), QStringLiteral("Drukvel breedte te groot (<= 350)"),
            QStringLiteral("Moet liggen tussen 1 en 5000") };
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Sheet"),
            QStringLiteral("Enter a number smaller than 5000"), QStringLiteral("Sheet width too large (<= 350)"),
            QStringLiteral("Must lie between 1 and 5000") };
        QTest::newRow("Dutch, 1024x700") << "nl_NL" << QSize(1024, 700) << "A4 staand" << dutch;
        QTest::newRow("English, 1366x768") << "en_US" << QSize(1366, 768) << "Rijen als tekst" << english;
        QTest::newRow("Dutch, 1600x1000") << "nl_NL" << QSize(1600, 1000) << "A4 staand" << dutch;
    }

    void sheetWidthShownWholeWithItsMessages()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, name, window, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return header(journey, texts.at(1)) != nullptr; }, texts.at(1)),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, texts.at(1))), qPrintable(said(journey)));
        const auto line = [&]() -> QLineEdit* {
            QWidget* field = reachableIn(editor(journey), QStringLiteral("sheetWidth"));
            return field ? field->findChild<QLineEdit*>() : nullptr;
        };
        QVERIFY2(journey.waitFor([&] { return line() && Journey::isOnTop(line()); }, QStringLiteral("the width")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(line()), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("6000"));
        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the server's answer")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the answer put away")),
            qPrintable(said(journey)));

        QWidget* root = editor(journey);
        const auto part = [&](const QString& objectName, const QString& text) -> QWidget* {
            for (auto* label : root->findChildren<QLabel*>(objectName.isEmpty() ? QString() : objectName))
                if (label->isVisible() && label->text().contains(text))
                    return label;
            return nullptr;
        };
        const auto rowText = [&] {
            QWidget* row = root->findChild<QWidget*>(QStringLiteral("sheetWidthRow"));
            return row ? journey.visibleText(row) : QString();
        };
        QVERIFY2(
            journey.waitFor([&] { return rowText().contains(texts.at(4)); }, QStringLiteral("the server's reason")),
            qPrintable(rowText()));
        for (const QString& text : { QStringLiteral("6000"), texts.at(2), texts.at(3) })
            QVERIFY2(rowText().contains(text), qPrintable(rowText()));
        QWidget* row = root->findChild<QWidget*>(QStringLiteral("sheetWidthRow"));
        const QList<QWidget*> parts { line(), part({}, texts.at(2)),
            part(QStringLiteral("sheetWidthMessage"), texts.at(3)) };
        QVERIFY2(journey.waitFor([&] { return overlapsIn(journey, row, parts).isEmpty(); },
                     QStringLiteral("the width, its message and the strip one below the other")),
            qPrintable(overlapsIn(journey, row, parts)));
        // The next row starts below it.
        QWidget* next = root->findChild<QWidget*>(QStringLiteral("sheetHeightRow"));
        QVERIFY(onWindow(journey, next).top() >= onWindow(journey, row).bottom());
    }

    // A panel opened by a click fits the side panel, in the smallest window and in a large one: nothing of the
    // panels scrolls sideways, and every header ends, its summary and its arrow with it, inside their view. The
    // panel comes into view as far as the side panel has room, its header first, and its header takes the keys,
    // so that Tab goes on into its form.
    void openPanelFitsTheSidePanel_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("panel");
        QTest::newRow("Metadata, the smallest window") << QSize(800, 600) << "Metadata";
        QTest::newRow("Metadata, 1600x1000") << QSize(1600, 1000) << "Metadata";
        QTest::newRow("Marks, the smallest window") << QSize(800, 600) << "Marks";
        QTest::newRow("Other, the smallest window") << QSize(800, 600) << "Other";
        QTest::newRow("Sheet, 1600x1000") << QSize(1600, 1000) << "Sheet";
    }

    void openPanelFitsTheSidePanel()
    {
        QFETCH(QSize, window);
        QFETCH(QString, panel);
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("A4 staand"), window, QStringLiteral("Files and folders")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return header(journey, panel) != nullptr; }, panel), qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, panel)), qPrintable(said(journey)));
        auto* panels = editor(journey)->findChild<QScrollArea*>(QStringLiteral("impositionPanelsScroll"));
        QVERIFY(panels);
        // What sticks out: the sideways scroll, a header past the view's right edge, or less of the open panel in
        // view than the view can hold.
        const auto outside = [&]() -> QString {
            if (panels->horizontalScrollBar()->maximum() > 0)
                return QStringLiteral("the panels scroll %1 sideways").arg(panels->horizontalScrollBar()->maximum());
            for (QWidget* widget : headers(journey))
                if (widget->mapTo(panels->viewport(), QPoint(widget->width(), 0)).x() > panels->viewport()->width())
                    return describe(widget) + QStringLiteral(" past the view's edge");
            QWidget* opened = header(journey, panel);
            QWidget* slice = opened ? opened->parentWidget() : nullptr;
            QWidget* form = nullptr;
            for (QWidget* part : slice ? slice->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>())
                if (part != opened && part->isVisible())
                    form = part;
            // Done opening: the form as high as it asks.
            if (!form || form->height() < form->sizeHint().height())
                return QStringLiteral("no form open");
            const QRect rect(slice->mapTo(panels->viewport(), QPoint()), slice->size());
            const int shown = rect.intersected(panels->viewport()->rect()).height();
            const bool headerOff = rect.height() > panels->viewport()->height() && rect.top() < 0;
            if (shown < std::min(rect.height(), panels->viewport()->height()) || headerOff)
                return QStringLiteral("%1 of %2 high shown, from %3").arg(shown).arg(rect.height()).arg(rect.top());
            return {};
        };
        QVERIFY2(journey.waitFor([&] { return outside().isEmpty(); },
                     panel + QStringLiteral(" open within the side panel and in view")),
            qPrintable(outside()));
        QVERIFY2(journey.waitFor([&] { return QApplication::focusWidget() == header(journey, panel); },
                     QStringLiteral("the keys at the header")),
            qPrintable(describe(QApplication::focusWidget())));
        journey.press(Qt::Key_Tab);
        const auto inForm = [&] {
            QWidget* opened = header(journey, panel);
            QWidget* focused = QApplication::focusWidget();
            return opened && focused && focused != opened && opened->parentWidget()->isAncestorOf(focused);
        };
        QVERIFY2(journey.waitFor(inForm, QStringLiteral("Tab into the form")),
            qPrintable(describe(QApplication::focusWidget())));
    }

    void drawerFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("opened"); // the window when the drawer opens
        QTest::addColumn<QSize>("resized"); // and then, the drawer still open
        QTest::newRow("made larger") << QSize(1024, 700) << QSize(1600, 1000);
        QTest::newRow("made smaller") << QSize(1600, 1000) << QSize(1024, 700);
    }

    void drawerFollowsTheWindow()
    {
        QFETCH(QSize, opened);
        QFETCH(QSize, resized);
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("A4 staand"), opened, QStringLiteral("Files and folders")),
            qPrintable(said(journey)));
        QVERIFY2(journey.clickInApplication(QStringLiteral("menuIcon")), qPrintable(said(journey)));
        const auto drawer
            = [&] { return journey.window().findChild<ZVDrawerMenu*>(QStringLiteral("impositionDrawer")); };
        QVERIFY2(journey.waitFor([&] { return drawer() && Journey::isOnTop(drawer()->entryRow(0)); },
                     QStringLiteral("the drawer open")),
            qPrintable(said(journey)));
        QWidget* frame = drawer()->parentWidget();
        while (frame && frame->objectName() != QLatin1String("drawerSlot"))
            frame = frame->parentWidget();
        QVERIFY(frame);
        // From the top of the editor's frame to its bottom, whatever the window's height.
        const auto covers = [&] {
            const QRect shown = onWindow(journey, drawer());
            const QRect slot = onWindow(journey, frame);
            return shown.top() == slot.top() && shown.bottom() >= slot.bottom()
                && drawer()->height() == journey.window().height();
        };
        QVERIFY2(journey.waitFor(covers, QStringLiteral("the drawer as high as the window")),
            qPrintable(QStringLiteral("drawer %1 in %2").arg(describe(drawer())).arg(drawer()->height())));
        const int before = journey.window().height();
        journey.window().resize(resized);
        QVERIFY2(journey.waitFor([&] { return journey.window().height() != before && covers(); },
                     QStringLiteral("the drawer as high as the resized window")),
            qPrintable(QStringLiteral("drawer at %1,%2 %3 high; its frame at %4 %5 high; window %6 high")
                           .arg(onWindow(journey, drawer()).top())
                           .arg(onWindow(journey, drawer()).left())
                           .arg(drawer()->height())
                           .arg(onWindow(journey, frame).top())
                           .arg(frame->height())
                           .arg(journey.window().height())));
    }
};

QTEST_MAIN(TstJourneyImpositionWindow)
#include "tst_journey_imposition_window.moc"
