/*
 * Builds the two-row formatting toolbar and keeps its controls in step with one controller.
 * Changes reported by the value stream, theme changes and locale changes all lead to refresh(),
 * which works out a single state and hands it to each control in turn. The controls then act on
 * the controller directly, and the toolbar hears of the result through the stream. It also paints
 * its own rounded background.
 */
#include "pkg_rich_text_editor/widgets/toolbar/zv_rich_text_toolbar.h"

#include "pkg_rich_text_editor/controllers/rich_text_value_stream.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_selectors.h"
#include "pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_toolbar_control.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ZVRichTextToolbar::ZVRichTextToolbar(ZVRichTextController* controller, RichTextColorChooser colorChooser, QWidget* parent)
    : QFrame(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("richTextToolbar"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    second->setSpacing(0);
    column->addLayout(first);
    column->addLayout(second);

    // Adds a control to its row and to m_controls. Both are needed: a control that is only in the
    // layout would be visible but would not receive a state from refresh().
    auto add = [this](QHBoxLayout* row, auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        row->addWidget(control);
        m_controls.append(control);
    };
    add(first, new FontFamilySelector(this), "FontFamilySelector");
    first->addStretch(1);
    add(first, new FontSizeSelector(this), "FontSizeSelector");
    first->addStretch(1);
    add(first, new LeadingSelector(this), "LeadingSelector");

    add(second, new BoldStyleToggleButton(this), "BoldStyleToggleButton");
    add(second, new ItalicStyleToggleButton(this), "ItalicStyleToggleButton");
    add(second, new UnderlineStyleToggleButton(this), "UnderlineStyleToggleButton");
    add(second, new OverlineStyleToggleButton(this), "OverlineStyleToggleButton");
    add(second, new StrikeThroughStyleToggleButton(this), "StrikeThroughStyleToggleButton");
    add(second, new SuperscriptStyleToggleButton(this), "SuperscriptStyleToggleButton");
    add(second, new SubscriptStyleToggleButton(this), "SubscriptStyleToggleButton");
    // The chooser is passed as a copy to both colour buttons. Moving it into the first would leave
    // the second without one, and its clicks would do nothing.
    add(second, new ForegroundColorSelector(colorChooser, this), "ForegroundColorSelector");
    add(second, new BackgroundColorSelector(colorChooser, this), "BackgroundColorSelector");
    add(second, new AlignLeftButton(this), "AlignLeftButton");
    add(second, new AlignCenterButton(this), "AlignCenterButton");
    add(second, new AlignRightButton(this), "AlignRightButton");
    add(second, new AlignJustifiedButton(this), "AlignJustifiedButton");
    add(second, new UndoButton(this), "UndoButton");
    add(second, new RedoButton(this), "RedoButton");

    // Created after the controls, so a change it reports finds m_controls complete. The explicit
    // refresh() below gives the controls their first state without waiting for a report.
    m_stream = new RichTextValueStream(controller, [this] { _ON_Changed(); }, this);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVRichTextToolbar::refresh);
    refresh();
}

ZVRichTextToolbar::~ZVRichTextToolbar() = default;

void ZVRichTextToolbar::_ON_Changed()
{
    refresh();
}

void ZVRichTextToolbar::refresh()
{
    // Until the stream has delivered, an enabled controller yields a default style and no target
    // range. A missing stream counts as not delivered.
    m_state = RichTextToolbarState::workOut(m_controller, m_stream && m_stream->delivered());
    for (RichTextToolbarControl* control : std::as_const(m_controls))
        control->refresh(m_state);
    // The background colour comes from the theme, so the frame itself is repainted along with the
    // controls.
    update();
}

void ZVRichTextToolbar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Refreshing on a locale change lets controls that look up their texts by locale() pick up the
    // new language.
    if (event->type() == QEvent::LocaleChange)
        refresh();
}

void ZVRichTextToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel border on pixels and keeps it inside the widget:
    // at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // Filled before the outline is drawn, so the fill does not cover the inner half of the border.
    painter.fillPath(path, ZVActiveTheme::theme().scaffoldBackground);
    painter.setPen(QPen(QColor::fromRgba(0xFFBDBDBD), 1));
    painter.drawPath(path);
}
