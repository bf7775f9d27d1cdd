#pragma once

#include "timer_waits.h"

#include "pkg_widgets/display/zv_text.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>

#include <climits>

// What a user sees of a screen: whether every shown label has the room its text needs and no parent cuts it off,
// and whether a control shows that it has the keyboard focus.
namespace ScreenChecks {

// The room the label's text needs at the label's width.
inline QSize needed(const QLabel* label)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap())
        return metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), Qt::TextWordWrap, label->text()).size();
    return metrics.size(0, label->text());
}

// Why the label does not read whole, or nothing when it does.
inline QString problem(const QLabel* label, const QWidget* screen)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QSize size = needed(label);
    // One pixel of rounding either way.
    if (size.width() > room.width() + 1 || size.height() > room.height() + 1)
        return QStringLiteral("needs %1x%2 in %3x%4").arg(size.width()).arg(size.height()).arg(room.width()).arg(room.height());
    QRect shown(QPoint(0, 0), label->size());
    const QWidget* child = label;
    for (const QWidget* parent = label->parentWidget(); parent && child != screen; parent = parent->parentWidget()) {
        // What a scroll area holds may be scrolled out of view; that is not cut off.
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
            && static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
            break;
        shown.translate(child->pos());
        if (!parent->rect().contains(shown))
            return QStringLiteral("cut off by %1 %2").arg(QString::fromLatin1(parent->metaObject()->className()),
                parent->objectName());
        child = parent;
    }
    return {};
}

// The shown labels under screen that do not read whole, each with its text and why, one per line (empty when all
// read whole); fading one-line texts end in a fade by design and are left out.
inline QString clipped(const QWidget* screen)
{
    QStringList found;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(screen) || label->textFormat() == Qt::RichText)
            continue;
        if (const auto* text = qobject_cast<const ZVText*>(label); text && text->options().fade)
            continue;
        const QString why = problem(label, screen);
        if (!why.isEmpty())
            found << QStringLiteral("'%1': %2").arg(label->text(), why);
    }
    return found.join(u'\n');
}

// Why some of the label's text cannot be brought into view, or nothing: it reads whole where it stands, and wherever
// it lies wider or higher than the viewport of a scroll area around it, that area's bar is shown and reaches its far
// end.
inline QString unreachable(const QLabel* label, const QWidget* screen)
{
    if (QString why = problem(label, screen); !why.isEmpty())
        return why;
    for (const QWidget* content = label; content && content != screen; content = content->parentWidget()) {
        const QWidget* viewport = content->parentWidget();
        const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
        if (!area || area->viewport() != viewport)
            continue;
        const QSize over = content->size() - viewport->size();
        const auto reaches = [](const QScrollBar* bar, int beyond) {
            return beyond <= 1 || (bar->isVisible() && bar->maximum() >= beyond - 1);
        };
        if (!reaches(area->horizontalScrollBar(), over.width()))
            return QStringLiteral("%1 px past the right of %2, out of reach").arg(over.width()).arg(area->objectName());
        if (!reaches(area->verticalScrollBar(), over.height()))
            return QStringLiteral("%1 px below %2, out of reach").arg(over.height()).arg(area->objectName());
    }
    return {};
}

// Why the text box does not show all of its text within its own width and height, as wrapped text does, or nothing
// when it does.
inline QString unwrapped(const QTextEdit* box)
{
    if (box->horizontalScrollBar()->isVisible() || box->verticalScrollBar()->isVisible())
        return QStringLiteral("a bar scrolls %1").arg(box->objectName());
    const QSizeF text = box->document()->size();
    const QSize view = box->viewport()->size();
    // One pixel of rounding either way.
    if (text.width() > view.width() + 1 || text.height() > view.height() + 1)
        return QStringLiteral("needs %1x%2 in %3x%4")
            .arg(text.width())
            .arg(text.height())
            .arg(view.width())
            .arg(view.height());
    return {};
}

// The lines the text box shows its text in, wrapped lines counted one by one.
inline int shownLines(const QTextEdit* box)
{
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// The rows of a test run in both languages of the client, as the column "locale".
inline void languageRows()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands);
}

// Whether control looks different once it has the keyboard focus, as a user tabbing through the screen needs to
// see; the control's window must be active.
inline bool showsFocus(QWidget* widget)
{
    // A screen may build its controls anew while the keys move; one that went shows nothing.
    const QPointer<QWidget> control = widget;
    control->clearFocus();
    if (!timerAfter(0) || !control)
        return false;
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([control] { return control && control->hasFocus(); }, 1000) || !control)
        return false;
    return QTest::qWaitFor([control, &without] { return control && control->grab().toImage() != without; }, 5000);
}

// How many pixels of the image have the colour, alpha aside.
inline int pixelsOf(const QImage& image, const QColor& colour)
{
    const QRgb wanted = colour.rgb() & 0xFFFFFF;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == wanted ? 1 : 0;
    }
    return count;
}

// How many pixels of the widget's own rendering have the colour its focus ring is drawn in.
inline int ringPixels(QWidget* widget)
{
    return pixelsOf(widget->grab().toImage(), widget->palette().color(QPalette::Highlight));
}

// The same over what the window shows where the widget lies, which takes in a ring drawn over it by another widget.
inline int ringPixelsOnScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    const QImage image = window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
    return pixelsOf(image, widget->palette().color(QPalette::Highlight));
}

} // namespace ScreenChecks
