/*
 * Builds a dropdown from three cooperating parts: a closed face that takes clicks and keys, a
 * popup menu made for one opening, and the rows inside it. Opening hands the entry list to a new
 * menu, which sizes and places itself against the face and then takes the keyboard focus. A chosen
 * row reports to the menu, which looks the entry up by index, closes, and then runs that entry's
 * callback. Check box rows are the exception: they switch in place and leave the menu open. Long
 * lists of plain labels or colours go to a painted list instead of one widget per row, so the menu
 * has two keyboard paths.
 */
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include "pkg_widgets/dropdown/zv_dropdown_painted_list.h"

#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/misc/zv_text_color.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Shared by disabled icon rows and by the icon face of a dropdown that is disabled or has no
// entries.
const QColor ZVDropdownBase::inactiveIconColor = QColor(0xFFDCDCDC);

// The custom case leaves the switch for the final return, so a value outside the listed ones reads
// as custom too.
QString toString(ZVDropdownMode mode)
{
    switch (mode) {
    case ZVDropdownMode::label:
        return QStringLiteral("ZVDropdownMode.label");
    case ZVDropdownMode::checkbox:
        return QStringLiteral("ZVDropdownMode.checkbox");
    case ZVDropdownMode::icon:
        return QStringLiteral("ZVDropdownMode.icon");
    case ZVDropdownMode::color:
        return QStringLiteral("ZVDropdownMode.color");
    case ZVDropdownMode::custom:
        break;
    }
    return QStringLiteral("ZVDropdownMode.custom");
}

// The mode decides which child widgets exist: m_checkBox is made only for check box rows and
// m_icon only for icon and colour rows, while a custom row gets no label at all. Code that uses
// these members has to know the mode or test the pointer first.
ZVDropdownMenuEntry::ZVDropdownMenuEntry(const ZVDropdownEntryData& data, ZVDropdownMode mode, QWidget* parent)
    : QWidget(parent)
    , m_data(data)
    , m_mode(mode)
    , m_value(data.checked)
{
    setFixedHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    const bool disabled = data.disabled;
    const auto addLabel = [&](bool clickCursor) {
        // The current choice is drawn like a disabled label, but the row still reacts to clicks,
        // since mouseReleaseEvent tests only the entry's own disabled flag.
        m_label = new ZVLabel(data.label, ViewType::form, { .disabled = disabled || data.selected });
        m_label->setCursor(clickCursor && !disabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        row->addWidget(m_label, 1);
    };
    switch (mode) {
    case ZVDropdownMode::label:
        addLabel(true);
        break;
    case ZVDropdownMode::checkbox:
        m_checkBox = new ZVCheckBox(m_value,
            { .disabled = disabled,
                .onChanged = [this](bool value) { setCheckValue(value); },
                .color = ZVActiveTheme::theme().colorScheme.primary });
        row->addWidget(m_checkBox);
        // 20.0 / 3 is 6.67, which rounds to a gap of 7 pixels.
        row->addSpacing(qRound(20.0 / 3));
        addLabel(true);
        // Clicks on the label switch the value instead of choosing the entry.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // The filter goes on after addLabel has made the label; eventFilter recognises the label
        // by comparing with m_label.
        m_label->installEventFilter(this);
        break;
    case ZVDropdownMode::icon:
        // An entry without an icon of its own falls back to the close icon.
        m_icon = new ZVIcon(data.icon.value_or(ZVIcons::close),
            disabled ? std::optional<QColor>(ZVDropdownBase::inactiveIconColor) : std::nullopt, 24.0);
        row->addWidget(m_icon);
        row->addSpacing(10);
        addLabel(false);
        break;
    case ZVDropdownMode::color: {
        const QString color = u'#' + data.colorText;
        m_icon = new ZVLabel([color] { return color; }, ViewType::form);
        row->addWidget(m_icon);
        row->addSpacing(10);
        addLabel(false);
        break;
    }
    case ZVDropdownMode::custom:
        ZVDisabled::apply(this, disabled);
        row->addStretch(1);
        break;
    }
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Common end of three paths: the box's own onChanged, a click on the label, and Space or Enter in
// the menu. It needs a row in check box mode, because m_checkBox is used without a test. The value
// is stored and the box brought in line before the entry's callback hears of it.
void ZVDropdownMenuEntry::setCheckValue(bool value)
{
    if (m_data.disabled)
        return;
    m_value = value;
    m_checkBox->setValue(value);
    if (m_data.switched)
        m_data.switched(m_value);
}

// Press and release on the label are both consumed here, whichever button was used, so they don't
// travel up to the row. Otherwise the row's mouseReleaseEvent would emit chosen and the menu would
// close on what is meant as a switch.
bool ZVDropdownMenuEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            setCheckValue(!m_value);
        return true;
    }
    if (watched == m_label && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

// The menu calls this on all its rows at every move, so the early return keeps repaints to the row
// that loses the mark and the row that gains it.
void ZVDropdownMenuEntry::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    update();
}

void ZVDropdownMenuEntry::paintEvent(QPaintEvent*)
{
    // The entry the arrow keys are on.
    if (!m_current)
        return;
    QPainter painter(this);
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlphaF(0.12);
    painter.fillRect(rect(), highlight);
}

// The position test lets the user back out: press on a row, drag off it, release, and nothing is
// chosen.
void ZVDropdownMenuEntry::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_data.disabled || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The signal carries no index; the menu's connection adds it.
    Q_EMIT chosen();
}

// Picks one of three layouts: a painted list, plain row widgets, or row widgets in a scroll area.
// m_entries is filled only in the last two, and the key handling relies on it being empty when
// m_painted is set.
ZVDropdownMenu::ZVDropdownMenu(const QList<ZVDropdownEntryData>& entries, ZVDropdownMode mode, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_data(entries)
{
    // The menu serves a single opening: closing it schedules its deletion, and the next open()
    // builds another from the entries.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zvDropdownMenu"));
    // Bars give everything on them light ink; the menu opened from one is white and keeps the application's colours.
    setPalette(ZVTextColor::applicationPalette());
    setProperty(ZVIcon::colorProperty, ZVIcon::defaultColor());
    setStyleSheet(
        QStringLiteral("#zvDropdownMenu { background: #FFFFFF; border: 1px solid #CFD8DC; } QLabel { color: %1; }")
            .arg(ZVThemeApplier::css(palette().color(QPalette::WindowText))));
    setMaximumHeight(maximumHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    column->setSpacing(0);
    // Measures the full content with padding against the height limit. A tall list scrolls, either
    // inside the painted list or in the scroll area below.
    const bool tall = entries.size() * ZVDropdownPaintedList::rowHeight + 2 * verticalPadding > maximumHeight;
    // Only label and colour rows can be painted, as check boxes, icons and custom rows need real
    // widgets. Below paintedFrom entries such a list still uses widgets, unless it is too tall.
    const bool painted
        = (entries.size() >= paintedFrom || tall) && (mode == ZVDropdownMode::label || mode == ZVDropdownMode::color);
    if (painted) {
        m_painted = new ZVDropdownPaintedList(m_data, mode == ZVDropdownMode::color);
        connect(m_painted, &ZVDropdownPaintedList::chosen, this, &ZVDropdownMenu::choose);
        column->addWidget(m_painted);
        // With the proxy, the setFocus call that open() makes on the menu lands on the painted
        // list.
        setFocusProxy(m_painted);
        return;
    }
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* entry = new ZVDropdownMenuEntry(entries.at(i), mode);
        rows->addWidget(entry);
        m_entries.append(entry);
        // The captured i is valid for both m_entries and m_data, since the rows are made in the
        // order of the data.
        connect(entry, &ZVDropdownMenuEntry::chosen, this, [this, i] { choose(i); });
    }
    if (!tall) {
        column->addWidget(list);
        return;
    }
    // Entries of their own (check boxes, icons) scroll within the menu's height.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("zvDropdownScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // The horizontal bar is off, so the width of the vertical bar is added here; without it the
    // bar would take its space from the rows and cut them at the right.
    scroll->setMinimumWidth(list->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    column->addWidget(scroll);
}

// Works in global coordinates, as a popup is a window of its own. Minimum and maximum sizes enter
// the result, so they have to be set before this call.
void ZVDropdownMenu::placeBelow(const QWidget* anchor)
{
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const QScreen* screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(below, QSize(width(), height()));
    const int above = anchor->mapToGlobal(QPoint(0, 0)).y();
    // Below the anchor when the menu fits there, else above it, else as much of it as the screen holds.
    QSize size = sizeHint().expandedTo(minimumSize()).boundedTo(maximumSize());
    size.setHeight(std::min(size.height(), room.height()));
    int y = below.y();
    // QRect::bottom() is the last row inside, hence the + 1. On a screen from 0 to 1080, an anchor
    // at 1000 with height 40 and a menu of 200 would end at 1240, so the menu goes above, at 800.
    // With the anchor at 100 and a menu of 1000 neither side fits, and y becomes 1080 - 1000 = 80,
    // over the anchor.
    if (y + size.height() > room.bottom() + 1)
        y = above - size.height() >= room.top() ? above - size.height() : room.bottom() + 1 - size.height();
    // The inner max keeps the upper bound from falling below the lower one when the menu is wider
    // than the screen, which std::clamp does not allow. The left edge wins in that case.
    const int x = std::clamp(below.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    resize(size);
    move(x, std::max(room.top(), y));
}

void ZVDropdownMenu::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The keys go to the painted list where there is one, else to the menu itself.
    if (m_painted)
        m_painted->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

// Takes any index and clamps it, so callers can step past either end: the mark stops at the first
// or last row and does not wrap. Disabled rows can be marked too.
void ZVDropdownMenu::setCurrentEntry(qsizetype index)
{
    if (m_entries.isEmpty())
        return;
    m_current = std::clamp<qsizetype>(index, 0, m_entries.size() - 1);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entries.at(i)->setCurrent(i == m_current);
    // The scroll area exists only in a tall menu of row widgets; elsewhere the search returns
    // null.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("zvDropdownScroll")))
        scroll->ensureWidgetVisible(m_entries.at(m_current), 0, 0);
}

void ZVDropdownMenu::keyPressEvent(QKeyEvent* event)
{
    // No row widgets means there is nothing here to step through; the base class still handles the
    // key, such as Escape closing the popup.
    if (m_entries.isEmpty()) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Tab:
        setCurrentEntry(m_current + 1);
        return;
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        // A negative m_current means no row is marked yet. Up then starts at the last row, while
        // Down goes from -1 to 0, the first.
        setCurrentEntry(m_current < 0 ? m_entries.size() - 1 : m_current - 1);
        return;
    case Qt::Key_Home:
        setCurrentEntry(0);
        return;
    case Qt::Key_End:
        setCurrentEntry(m_entries.size() - 1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current < 0)
            return;
        // A check box entry switches and the menu stays; any other entry is chosen.
        if (m_entries.at(m_current)->checkBox())
            m_entries.at(m_current)->setCheckValue(!m_entries.at(m_current)->checkValue());
        else
            choose(m_current);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// Both kinds of rows end here, so this is where range and disabled state are checked for the
// painted list, which emits disabled rows as well. A refused index leaves the menu open.
void ZVDropdownMenu::choose(qsizetype index)
{
    if (index < 0 || index >= m_data.size() || m_data.at(index).disabled)
        return;
    // The callback is copied out before close(), as the menu is on its way to deletion from then
    // on and the callback may well replace the dropdown that owns it. The local name hides the
    // method, so the last line runs the callback and does not recurse.
    const std::function<void()> choose = m_data.at(index).choose;
    close();
    if (choose)
        choose();
}

// A given child becomes the face, and adding it to the layout makes the dropdown its parent.
// Otherwise the face is the icon.
ZVDropdownBase::ZVDropdownBase(
    QList<ZVDropdownEntryData> entries, ZVIcons icon, ZVDropdownMode mode, Options options, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_mode(mode)
    , m_options(std::move(options))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_options.child) {
        m_face = m_options.child;
        // The focus ring runs just inside the edge: a face of text that reaches the edge would lie under it.
        layout->setContentsMargins(focusRingRoom, 0, focusRingRoom, 0);
    } else {
        // Reads the members, since the constructor parameters have already been moved from.
        const bool inactive = m_entries.isEmpty() || m_options.disabled;
        m_face = new ZVIcon(icon, inactive ? std::optional<QColor>(inactiveIconColor) : std::nullopt, 24.0);
    }
    layout->addWidget(m_face);
    setCursor(m_options.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // A dropdown that cannot open is left out of the Tab order. This is settled once, from the
    // entries and options given here.
    setFocusPolicy(canOpen() ? Qt::StrongFocus : Qt::NoFocus);
    if (hasTooltip())
        ZVTooltip::install(this, m_options.tooltip);
    ZVDisabled::apply(this, m_options.disabled);
}

// Takes a menu down while the dropdown's own members still exist, rather than leaving it to the
// parent's cleanup of children.
ZVDropdownBase::~ZVDropdownBase()
{
    delete m_menu;
}

// Calls the tooltip function to see whether it yields text; a missing function and an empty text
// count the same.
bool ZVDropdownBase::hasTooltip() const
{
    return m_options.tooltip && !m_options.tooltip().isEmpty();
}

bool ZVDropdownBase::canOpen() const
{
    return !m_options.disabled && !m_entries.isEmpty();
}

bool ZVDropdownBase::isMenuOpen() const
{
    return m_menu && m_menu->isVisible();
}

// Does nothing while a menu is showing, so repeated keys or clicks don't stack menus.
void ZVDropdownBase::open()
{
    if (!canOpen() || isMenuOpen())
        return;
    m_menu = new ZVDropdownMenu(m_entries, m_mode, this);
    // A choice often makes the dropdown anew, as its owner draws the new value: the keys go to the one in its place.
    FocusReturn::install(m_menu);
    // The menu is at least half as wide as the dropdown: for a width of 300 and a hint of 120 it
    // gets 150. This precedes placeBelow, which reads the minimum width.
    m_menu->setMinimumWidth(std::max(width() / 2, m_menu->sizeHint().width()));
    m_menu->placeBelow(this);
    m_menu->show();
    m_menu->setFocus(Qt::PopupFocusReason);
}

void ZVDropdownBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

// These keys count as handled even when open() declines, so they don't reach the parent widget.
void ZVDropdownBase::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_F4:
        open();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ZVDropdownBase::paintEvent(QPaintEvent*)
{
    // Reached by the keyboard, the dropdown shows where the focus is.
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusRing(painter, *this);
}

// The ring is painted only while hasFocus() holds, so gaining focus needs a repaint to show it and
// losing focus needs one to clear it.
void ZVDropdownBase::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ZVDropdownBase::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

ZVDropdownArrow::ZVDropdownArrow(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVIcon(ZVIcons::dropDown, {}, 24.0));
}

// Shows the arrow followed by the current label. A missing, zero or negative width leaves the
// label at its natural size; a positive one fixes it and turns fading on.
ZVDropdownSelectedItem::ZVDropdownSelectedItem(
    std::function<QString()> label, std::optional<double> width, bool disabled, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ZVDropdownArrow);
    const bool fixed = width && *width > 0;
    ZVLabelOptions options { .disabled = disabled };
    if (fixed) {
        options.fade = true;
        options.width = *width;
    }
    m_label = new ZVLabel(std::move(label), ViewType::form, options);
    // The fraction is cut off, so 120.7 gives 120 pixels.
    if (fixed)
        m_label->setFixedWidth(int(*width));
    row->addWidget(m_label);
    // Maximum keeps the item from growing past its size hint when the layout has room to spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
}
