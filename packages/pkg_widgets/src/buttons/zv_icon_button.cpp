#include "pkg_widgets/buttons/zv_icon_button.h"

#include "pkg_widgets/buttons/enter_press.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr double kIconSize = 24;
constexpr int kPadding = 6;

} // namespace

ZVIconButton::ZVIconButton(ZVIcons icon, std::function<void()> onPressed, Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_onPressed(std::move(onPressed))
    , m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_options.disabled && m_onPressed)
            m_onPressed();
    });
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVIconButton::rebuild);
    setEnabled(!m_options.disabled);
    rebuild();
}

void ZVIconButton::setIcon(ZVIcons icon)
{
    m_icon = icon;
    update();
}

QString ZVIconButton::labelText() const
{
    const QString text = m_options.label ? m_options.label() : QString();
    return m_options.uppercase ? text.toUpper() : text;
}

namespace {

// The nearest ancestor shown that takes no keys of its own, so that a key typed there does nothing.
QWidget* keysParking(const QWidget* button)
{
    for (QWidget* widget = button->parentWidget(); widget && !widget->isWindow(); widget = widget->parentWidget())
        if (widget->focusPolicy() == Qt::NoFocus && widget->isVisible() && widget->isEnabled())
            return widget;
    return nullptr;
}

} // namespace

void ZVIconButton::setDisabledState(bool disabled)
{
    if (m_options.disabled == disabled)
        return;
    const bool hadKeys = disabled && zvKeysHolder(this) == this;
    // Left to Qt, the keys would pass on to the next control in the chain, often on another part of the window
    // (the app bar's first button), where a Return typed meanwhile acts. They wait on the button's own panel.
    if (hadKeys)
        if (QWidget* panel = keysParking(this))
            panel->setFocus(Qt::OtherFocusReason);
    m_options.disabled = disabled;
    setEnabled(!disabled);
    rebuild();
    // They come back once the button is on again, as long as they are still where they went.
    if (hadKeys)
        ZVKeysHandOver::start(zvKeysHolder(this), this);
}

ZVIconButton* ZVIconButton::lenderTo(const QWidget* borrower)
{
    return qobject_cast<ZVIconButton*>(ZVKeysHandOver::awaitedOn(borrower));
}

void ZVIconButton::setColor(std::optional<QColor> color)
{
    m_options.color = color;
    update();
}

bool ZVIconButton::showsIcon() const
{
    const auto extension = ZVActiveTheme::theme().extension<ZVButtonThemeExtension>();
    const bool themeShows = !extension || extension->showIcons.value_or(true);
    return themeShows || labelText().isEmpty();
}

double ZVIconButton::gap() const
{
    const auto extension = ZVActiveTheme::theme().extension<ZVButtonThemeExtension>();
    return extension ? extension->iconLabelGap.value_or(15) : 15;
}

bool ZVIconButton::isOff() const
{
    return m_options.disabled || !isEnabled();
}

QString ZVIconButton::tooltipShown() const
{
    // An owner that turns the button off says why in the widget's tooltip, which then stands for the button's own.
    if (!isEnabled() && !toolTip().isEmpty())
        return toolTip();
    return m_options.tooltip ? m_options.tooltip() : QString();
}

bool ZVIconButton::hasTooltip() const
{
    if (!isEnabled() && !toolTip().isEmpty())
        return true;
    if (!m_options.tooltip)
        return false;
    const QString label = m_options.label ? m_options.label() : QString();
    const QString tooltip = m_options.tooltip();
    return !tooltip.isEmpty() && tooltip != label;
}

QColor ZVIconButton::tint() const
{
    return m_options.color.value_or(ZVIcon::defaultColorFor(this));
}

void ZVIconButton::rebuild()
{
    const bool off = isOff();
    setCursor(off ? Qt::ArrowCursor : Qt::PointingHandCursor);
    ZVDisabled::apply(this, off);
    if (hasTooltip())
        ZVTooltip::install(this, [this] { return tooltipShown(); });
    else if (ZVTooltip* existing = ZVTooltip::of(this))
        delete existing;
    setAccessibleName(labelText());
    if (m_options.width)
        setFixedWidth(int(*m_options.width));
    updateGeometry();
    update();
}

void ZVIconButton::setIconTurns(double turns)
{
    m_iconTurns = turns;
    update();
}

void ZVIconButton::changeEvent(QEvent* event)
{
    // Its label and name follow the language of the window it is placed in.
    // Turned off or on by its owner, it looks so and may say why.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange
        || event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTipChange)
        rebuild();
    QAbstractButton::changeEvent(event);
}

QSize ZVIconButton::sizeHint() const
{
    const QString label = labelText();
    int w = 2 * kPadding;
    if (showsIcon())
        w += int(kIconSize);
    if (!label.isEmpty())
        w += fontMetrics().horizontalAdvance(label) + (showsIcon() ? int(gap()) : 0);
    const int h = std::max(int(kIconSize), fontMetrics().height()) + 2 * kPadding;
    return QSize(m_options.width ? int(*m_options.width) : std::max(w, h), h);
}

void ZVIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString label = labelText();
    const QColor color = tint();
    if (!isOff() && (underMouse() || isDown())) {
        QColor highlight = color;
        highlight.setAlphaF(isDown() ? 0.01 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        if (label.isEmpty()) {
            const int side = std::min(width(), height());
            painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
        } else {
            painter.drawRect(rect());
        }
    }
    const bool icon = showsIcon();
    const double textWidth = label.isEmpty() ? 0 : fontMetrics().horizontalAdvance(label);
    const double contentWidth = (icon ? kIconSize : 0) + textWidth + (icon && !label.isEmpty() ? gap() : 0);
    double x = (width() - contentWidth) / 2;
    if (icon) {
        const QImage image = ZVIcon::render(m_icon, color, kIconSize, devicePixelRatioF());
        const QPointF topLeft(x, (height() - kIconSize) / 2);
        if (m_iconTurns != 0) {
            painter.save();
            const QPointF centre = topLeft + QPointF(kIconSize / 2, kIconSize / 2);
            painter.translate(centre);
            painter.rotate(m_iconTurns * 360);
            painter.translate(-centre);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(topLeft, image);
            painter.restore();
        } else {
            painter.drawImage(topLeft, image);
        }
        x += kIconSize + (label.isEmpty() ? 0 : gap());
    }
    if (!label.isEmpty()) {
        // A disabled button is dimmed as a whole: its label keeps its colour, as the icon does, instead of being
        // dimmed twice past reading.
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), int(Qt::AlignLeft | Qt::AlignVCenter), label);
    }
    // Reached by the keyboard, the button shows where the focus is.
    if (hasFocus()) {
        paintFocusRing(painter, *this);
    }
}

void ZVIconButton::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
