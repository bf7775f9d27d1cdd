/*
 * A text button that paints only its hover, press and focus marks and leaves the text to a child
 * label. The constructor sets up the layout and the click handler, then rebuild() makes the label;
 * setDisabledState() runs rebuild() again, with m_options holding the state both times. A palette
 * change makes no new label, it only recolours the present one through keepInkWhenDisabled().
 */
#include "widgets/buttons/zv_flat_button.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_widgets/buttons/enter_press.h>
#include <pkg_widgets/display/zv_label.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The toolkit's text-button padding when the caller gives none.
const QMargins defaultPadding(8, 4, 8, 4);

} // namespace

ZVFlatButton::ZVFlatButton(TextFn text, std::function<void()> onPressed, Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_text(std::move(text))
    , m_onPressed(std::move(onPressed))
    , m_options(std::move(options))
{
    // Hover tracking makes Qt repaint when the mouse enters or leaves, which the underMouse() test
    // in paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m_options.padding.value_or(defaultPadding));
    layout->setSpacing(0);
    // The options are read at each click, so a later change of state counts without connecting
    // again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_options.disabled && m_onPressed)
            m_onPressed();
    });
    // Must come after the layout is set, since rebuild() adds the label to it.
    rebuild();
}

void ZVFlatButton::setDisabledState(bool disabled)
{
    // An unchanged state keeps the label; a real change deletes it, so a pointer taken from
    // label() earlier is then stale.
    if (m_options.disabled == disabled)
        return;
    m_options.disabled = disabled;
    rebuild();
}

void ZVFlatButton::rebuild()
{
    // The label takes its disabled look when it is made, so a change of state makes it anew.
    delete m_label;
    ZVLabel::Options labelOptions;
    labelOptions.tooltip = m_options.tooltip;
    labelOptions.uppercase = m_options.uppercase;
    labelOptions.disabled = m_options.disabled;
    labelOptions.style.fontSize = m_options.fontSize;
    m_label = new ZVLabel(m_text, ViewType::form, labelOptions, this);
    m_label->setObjectName(QStringLiteral("flatButtonLabel"));
    if (m_options.italic) {
        QFont font = m_label->font();
        font.setItalic(true);
        m_label->setFont(font);
    }
    layout()->addWidget(m_label);
    setEnabled(!m_options.disabled);
    keepInkWhenDisabled();
    setCursor(m_options.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // With uppercase, "Save & close" is shown and read out as "SAVE & CLOSE", while text() holds
    // "SAVE && CLOSE".
    const QString shown = m_text ? (m_options.uppercase ? m_text().toUpper() : m_text()) : QString();
    // The label draws the text; the button keeps it for text() and the screen reader. A doubled "&" is no mnemonic.
    setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(shown);
    updateGeometry();
    update();
}

QSize ZVFlatButton::sizeHint() const
{
    return QAbstractButton::sizeHint().expandedTo(layout()->sizeHint()).expandedTo(minimumSizeHint());
}

QSize ZVFlatButton::minimumSizeHint() const
{
    return QSize(5, 3);
}

void ZVFlatButton::keepInkWhenDisabled()
{
    // There is no label until the first rebuild().
    if (!m_label)
        return;
    const QPalette surface = parentWidget() ? parentWidget()->palette() : palette();
    QPalette ink = m_label->palette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        ink.setColor(QPalette::Disabled, role, surface.color(QPalette::Active, role));
    m_label->setPalette(ink);
}

void ZVFlatButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepInkWhenDisabled();
}

void ZVFlatButton::paintEvent(QPaintEvent*)
{
    // The label is a child that paints itself, so the text still shows.
    if (m_options.disabled)
        return;
    QPainter painter(this);
    if (underMouse() || isDown()) {
        QColor highlight = palette().color(QPalette::ButtonText);
        highlight.setAlphaF(isDown() ? 0.12 : 0.04);
        painter.fillRect(rect(), highlight);
    }
    // Reached by the keyboard, the button shows where the focus is.
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole ring inside
        // the button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void ZVFlatButton::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
