/*
 * Builds a dialog frame from an optional header, body and footer in one column, with a busy
 * overlay of the same size above them. Colours come from the theme's dialog extension or, where it
 * sets none, from the theme itself, and a theme change triggers a repaint. While the frame is
 * busy, the overlay takes the keyboard focus and an application-wide event filter keeps input from
 * the controls; ending the busy state hands the focus back. open() places a frame in a modal,
 * frameless window of its own.
 */
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/misc/zv_text_color.h"

#include "pkg_widgets/animations/zv_animation_wrapper.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/misc/zv_focus_group.h"
#include "pkg_widgets/misc/zv_keys_place.h"
#include "pkg_widgets/misc/zv_rounded_window_shape.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/extensions/zv_theme_extensions.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBarHeight = 72;
constexpr int kDialogPadding = 20;
constexpr int kExtraHeight = 22;

// The result can be null, so the colour getters test the extension first and then the optional
// colour inside it.
std::shared_ptr<const ZVDialogThemeExtension> dialogExtension()
{
    return ZVActiveTheme::theme().extension<ZVDialogThemeExtension>();
}

// Shortcut and ShortcutOverride belong here because a shortcut can trigger a control without a key
// press reaching it. Events that are not listed, such as painting, still get through, so the
// content keeps drawing itself while busy.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Catches the pointer over the whole frame while the owner works.
class BusyOverlay : public QWidget
{
public:
    explicit BusyOverlay(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("busyOverlay"));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Accepting ends the event here. An ignored one would travel on to the parent widgets.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    // This also keeps Escape from climbing to the dialog and its window while the overlay has the
    // focus.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    // Returning true tells Qt that the Tab key has been dealt with, so the focus stays on the
    // overlay.
    bool focusNextPrevChild(bool) override { return true; }
};

} // namespace

ZVDialogHeader::ZVDialogHeader(std::function<QString()> title, const QList<QWidget*>& trailing, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dialogHeader"));
    // The bar of 72 less the padding of 20 above and below leaves 32 for the heading and the
    // trailing widgets.
    setFixedHeight(kBarHeight);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the heading the free width and pushes the trailing widgets to the far
    // end.
    layout->addWidget(new ZVHeading(std::move(title)), 1, Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget* widget : trailing)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding);
    outer->addWidget(new ZVFocusGroup(row));
    // The signal only reports later changes, so the current theme is applied once here.
    applyTheme();
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVDialogHeader::applyTheme);
}

QColor ZVDialogHeader::backgroundColor() const
{
    const auto extension = dialogExtension();
    return extension && extension->headerBackground ? *extension->headerBackground
                                                    : ZVActiveTheme::theme().colorScheme.secondary;
}

QColor ZVDialogHeader::textColor() const
{
    const auto extension = dialogExtension();
    return extension && extension->headerForeground ? *extension->headerForeground
                                                    : ZVActiveTheme::theme().colorScheme.onPrimary;
}

QColor ZVDialogHeader::iconColor() const
{
    const auto extension = dialogExtension();
    // The extension's foreground serves both text and icons. Without it they part ways: icons take
    // onSecondary, text takes onPrimary.
    return extension && extension->headerForeground ? *extension->headerForeground
                                                    : ZVActiveTheme::theme().colorScheme.onSecondary;
}

void ZVDialogHeader::applyTheme()
{
    ZVTextColor::apply(this, textColor());
    setProperty(ZVIcon::colorProperty, iconColor());
    // The background is stored nowhere; paintEvent() asks for it afresh, so a repaint is enough to
    // pick up a new theme.
    update();
}

void ZVDialogHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ZVBorderDecoration::topRound(backgroundColor()).paint(painter, rect());
}

ZVDialogBody::ZVDialogBody(
    const QList<QWidget*>& children, std::optional<QMargins> padding, Alignment alignment, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dialogBody"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    // Only a missing padding falls back to 20 on each side. Margins of 0 that the caller passes
    // are kept.
    layout->setContentsMargins(
        padding.value_or(QMargins(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding)));
    // A second stretch above the children shares the free height equally with the one below: 100
    // spare pixels become 50 and 50. Without it the children stay at the top.
    if (alignment == Alignment::center)
        layout->addStretch(1);
    for (QWidget* child : children)
        layout->addWidget(child, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

QColor ZVDialogBody::backgroundColor() const
{
    const auto extension = dialogExtension();
    return extension && extension->bodyBackground ? *extension->bodyBackground
                                                  : ZVDialog::dialogBackground(ZVActiveTheme::theme());
}

void ZVDialogBody::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

ZVDialogFooter::ZVDialogFooter(const QList<QWidget*>& buttons, double radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setObjectName(QStringLiteral("dialogFooter"));
    // As high as the bar, or as the tallest button with its padding: a style or font that makes buttons taller
    // must not cut them.
    int tallest = 0;
    for (QWidget* button : buttons) {
        // Polishing applies the style and font first; a size hint taken before that could be too
        // small.
        button->ensurePolished();
        tallest = std::max(tallest, button->sizeHint().height());
    }
    // A tallest button of 40 gives 40 + 2 * 20 = 80, which beats the bar's 72. One of 30 gives 70,
    // so the height stays at 72.
    setFixedHeight(std::max(kBarHeight, tallest + 2 * kDialogPadding));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kDialogPadding);
    // A flexible gap among the buttons takes the free space; without one they stand at the end.
    const bool flexible = std::any_of(buttons.begin(), buttons.end(),
        [](const QWidget* button) { return button->sizePolicy().expandingDirections() & Qt::Horizontal; });
    if (!flexible)
        layout->addStretch(1);
    for (QWidget* button : buttons)
        layout->addWidget(button, 0, Qt::AlignVCenter);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding);
    outer->addWidget(new ZVFocusGroup(row));
    applyTheme();
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVDialogFooter::applyTheme);
}

QColor ZVDialogFooter::backgroundColor() const
{
    const auto extension = dialogExtension();
    return extension && extension->footerBackground ? *extension->footerBackground
                                                    : ZVActiveTheme::theme().primaryColor;
}

QColor ZVDialogFooter::inkColor() const
{
    const auto extension = dialogExtension();
    return extension && extension->footerForeground ? *extension->footerForeground
                                                    : ZVActiveTheme::theme().colorScheme.onPrimary;
}

void ZVDialogFooter::applyTheme()
{
    ZVTextColor::apply(this, inkColor());
    setProperty(ZVIcon::colorProperty, inkColor());
    update();
}

void ZVDialogFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ZVBorderDecoration::bottomRound(backgroundColor(), m_radius).paint(painter, rect());
}

// Content and overlay are siblings that cover the same rectangle, so no layout of the dialog holds
// them. Their geometry is set by hand here and again in resizeEvent().
ZVDialog::ZVDialog(double width, double height, ZVDialogParts parts, QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_overlay(new BusyOverlay(this))
{
    setObjectName(QStringLiteral("dialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The caller's height leaves out the extra 22: a requested 300 becomes a frame of 322.
    setFixedSize(int(width), int(height) + kExtraHeight);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (parts.header)
        column->addWidget(parts.header);
    // The body takes the free height. Without a body an empty stretch does, which keeps the header
    // at the top and the footer at the bottom.
    if (parts.body)
        column->addWidget(parts.body, 1);
    else
        column->addStretch(1);
    if (parts.footer)
        column->addWidget(parts.footer);
    m_content->setGeometry(rect());
    m_overlay->setGeometry(rect());
    m_overlay->hide();
    auto* overlayLayout = new QVBoxLayout(m_overlay);
    overlayLayout->setAlignment(Qt::AlignCenter);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

// Takes the first valid colour of three. The last one, surface, is returned without a test.
QColor ZVDialog::dialogBackground(const ZVToolkitTheme& theme)
{
    if (theme.dialogBackground.isValid())
        return theme.dialogBackground;
    if (theme.colorScheme.surfaceContainer.isValid())
        return theme.colorScheme.surfaceContainer;
    return theme.colorScheme.surface;
}

QWidget* ZVDialog::progressIndicator() const
{
    return m_busy ? m_indicator : nullptr;
}

// The overlay adopts the indicator it is given, and the next call deletes it, whatever state that
// call asks for. So each call needs an indicator of its own, and the caller must not keep using an
// old one.
void ZVDialog::setBusy(bool busy, QWidget* progressIndicator)
{
    delete m_indicator;
    m_indicator = nullptr;
    m_busy = busy;
    if (busy) {
        m_indicator = progressIndicator ? progressIndicator
                                        : new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4);
        m_overlay->layout()->addWidget(m_indicator);
        auto* effect = new QGraphicsOpacityEffect(m_content);
        effect->setOpacity(0.8);
        // The content owns the effect from here on; setting a null effect later deletes it and
        // ends the dimming.
        m_content->setGraphicsEffect(effect);
        m_overlay->show();
        m_overlay->raise();
        // The window's own focus widget: where no window manager hands out the activation, the window gets its keys
        // without ever being the active one.
        if (QWidget* focused = window()->focusWidget(); focused && m_content->isAncestorOf(focused)) {
            // A button its owner turned off first lent the keys to the next control: they go back to that button.
            ZVIconButton* lender = ZVIconButton::lenderTo(focused);
            m_focusBeforeBusy = lender && m_content->isAncestorOf(lender) ? lender : focused;
        } else if (QWidget* awaited = ZVKeysHandOver::awaitedOn(m_overlay)) {
            m_focusBeforeBusy = awaited;
        }
        ZVKeysHandOver::stop(m_overlay);
        m_overlay->setFocus(Qt::OtherFocusReason);
        // Installed on the application, the filter sees events before the widgets they are meant
        // for, including controls added to the content later. Installing it twice does not make it
        // run twice.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_content->setGraphicsEffect(nullptr);
        // Must be read before the overlay is hidden, because hiding a focused widget makes Qt move
        // the focus. If the focus was elsewhere by then, it is left alone.
        const bool hadFocus = window()->focusWidget() == m_overlay;
        m_overlay->hide();
        // Most owners enable their buttons right after ending the busy state: the control that had the keys takes
        // them back once it can, or the frame's first control when it is still off a turn later. Never the hidden
        // overlay.
        if (hadFocus && !ZVKeysHandOver::awaitedOn(m_overlay)) {
            ZVKeysHandOver::start(
                m_overlay, m_focusBeforeBusy.data(), { .fallback = [content = QPointer<QWidget>(m_content)] {
                    return content ? FocusCycle::stopsIn(content).value(0) : nullptr;
                } });
        }
        // Cleared so that the next busy state does not return the focus to a control from this
        // one.
        m_focusBeforeBusy = nullptr;
    }
}

bool ZVDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Keys and shortcuts reach the focused widget, not the overlay: hold back every input meant for the content.
    if (m_busy && isInputEvent(event->type()) && watched->isWidgetType()
        && m_content->isAncestorOf(static_cast<QWidget*>(watched))) {
        // Filtering alone is not enough for events that climb: Qt could offer an unaccepted one to
        // the parent widgets.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZVDialog::setEscapeButton(QAbstractButton* button)
{
    m_escapeButton = button;
}

void ZVDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the dialog's way out that a click would take, and only when a click could.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_escapeButton && !m_busy
        && m_escapeButton->isVisible() && m_escapeButton->isEnabled()) {
        // Accepted before the click, because the click runs the owner's handlers, which may close
        // the dialog. Nothing here touches the dialog after it.
        event->accept();
        m_escapeButton->click();
        return;
    }
    // Other keys, and Escape together with a modifier, take the normal way up to the parent.
    QWidget::keyPressEvent(event);
}

bool ZVDialog::focusNextPrevChild(bool next)
{
    // The frame cycles the focus among its own controls only inside a QDialog window. Embedded in
    // another window, or without a control to stop at, it leaves Tab to the base class.
    const QList<QWidget*> stops = qobject_cast<QDialog*>(window()) ? FocusCycle::stopsIn(this) : QList<QWidget*>();
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    FocusCycle::step(stops, next);
    return true;
}

void ZVDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both must follow each resize together; an overlay smaller than the content would leave
    // controls uncovered.
    m_content->setGeometry(rect());
    m_overlay->setGeometry(rect());
}

void ZVDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted beneath the header, body and footer. The translucent background leaves the area
    // outside the rounded corners see-through.
    ZVBorderDecoration::shadowRound(dialogBackground(ZVActiveTheme::theme()), cornerRadius).paint(painter, rect());
}

QWidget* ZVDialog::open(ZVDialog* frame, QWidget* parent)
{
    auto* window = new QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog);
    window->setAttribute(Qt::WA_TranslucentBackground);
    // The window destroys itself once closed, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Modality has to be set before show(); Qt does not apply a change to a window that is already
    // visible.
    window->setModal(true);
    FocusReturn::install(window);
    ZVRoundedWindowShape::install(window, cornerRadius);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVAnimationWrapper(frame, false));
    // show() does not wait for an answer as exec() would, so open() returns while the dialog is
    // still on screen.
    window->show();
    return window;
}
