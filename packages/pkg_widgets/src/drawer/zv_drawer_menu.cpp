/*
 * Builds a menu with its entries in a scrolling column on the left half and, for an entry with
 * sub-entries, a sub-drawer on the right half. Taps and keys on a row come back with its index to
 * chooseEntry, chooseSubEntry or the key handlers, which change m_openIndex through openSubDrawer.
 * buildSubDrawer then makes the sub-drawer anew from m_openIndex, m_positions and m_size, so these
 * have to be up to date before it runs. getPositions renews the positions after showing,
 * scrolling, a new height or a change of the scaffold model, and rebuilds an open sub-drawer.
 */
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/extensions/zv_theme_extensions.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kLineGrey(0xFF9E9E9E);
constexpr int kMoveMs = 200;
constexpr int kArrowWidth = 10;

QColor itemForeground()
{
    // The theme's own menu colour is used if it sets one, otherwise the primary colour of its
    // scheme.
    const auto extension = ZVActiveTheme::theme().extension<ZVDrawerMenuItemThemeExtension>();
    return extension && extension->foreground ? *extension->foreground : ZVActiveTheme::theme().colorScheme.primary;
}

// One entry row: a tap anywhere chooses it, and so do Enter and Space when it has the focus; pressed, it shows the
// highlight colour, and a lighter shade of it under the mouse or with the focus. Other keys go to onKey, which
// walks the menu, and up to the parents when onKey leaves them.
class EntryRow : public QWidget
{
public:
    using KeyHandler = std::function<bool(int key)>;

    EntryRow(int height, QColor highlight, std::function<void()> onTap, KeyHandler onKey)
        : m_highlight(std::move(highlight))
        , m_onTap(std::move(onTap))
        , m_onKey(std::move(onKey))
    {
        setFixedHeight(height);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt send the hover events on which event() repaints the row.
        setAttribute(Qt::WA_Hover);
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
    }
    [[nodiscard]] QHBoxLayout* row() const { return m_layout; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // An accepted press stays with this row, which then also gets the release.
        event->accept();
        m_pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // Letting go outside the row cancels the tap.
        const bool inside = rect().contains(event->position().toPoint());
        // Reset before the callback, because the tap of a sub-entry discards the sub-drawer that
        // holds this row.
        m_pressed = false;
        update();
        if (inside && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            event->accept();
            if (m_onTap)
                m_onTap();
            return;
        }
        if (m_onKey && m_onKey(key)) {
            event->accept();
            return;
        }
        // The base class ignores a key it does not use, and the event then goes up to the parents.
        QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Pressed goes before focus, and focus before hover: full colour, then 0.8 and 0.45 of its
        // opacity.
        if (m_pressed) {
            painter.fillRect(rect(), m_highlight);
        } else if (hasFocus() || underMouse()) {
            QColor shade = m_highlight;
            shade.setAlphaF(hasFocus() ? 0.8 : 0.45);
            painter.fillRect(rect(), shade);
        }
        // Focus also shows as a bar 4 wide at the left edge, which tells it apart from hover.
        if (hasFocus())
            painter.fillRect(QRectF(0, 0, 4, height()), itemForeground());
        painter.fillRect(QRectF(0, height() - 1, width(), 1), ZVDrawerMenu::entryBorderColor());
    }

private:
    QColor m_highlight;
    std::function<void()> m_onTap;
    KeyHandler m_onKey;
    QHBoxLayout* m_layout;
    bool m_pressed = false;
};

// Moves the focus to the row next to index in the direction of key; true when the key was a vertical arrow.
bool walk(const QList<QWidget*>& rows, int index, int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // At either end the focus stays where it is, yet the key counts as used: Up in row 0 gives -1,
    // moves nothing and returns true, so no parent acts on the arrow.
    const int next = key == Qt::Key_Up ? index - 1 : index + 1;
    if (next >= 0 && next < rows.size())
        rows[next]->setFocus(Qt::TabFocusReason);
    return true;
}

// The sub-drawer: the sub-entries framed by grey lines, 10 from its left edge, and the arrow pointing at the entry.
class SubDrawer : public QWidget
{
public:
    SubDrawer(int itemHeight, bool flipped)
        : m_itemHeight(itemHeight)
        , m_flipped(flipped)
    {
        setObjectName(QStringLiteral("subDrawer"));
        m_column = new QWidget(this);
        m_column->setObjectName(QStringLiteral("subEntries"));
        auto* layout = new QVBoxLayout(m_column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    [[nodiscard]] QWidget* column() const { return m_column; }

protected:
    // The strip of 10 at the left stays free of rows; the arrow is painted there.
    void resizeEvent(QResizeEvent*) override { m_column->setGeometry(kArrowWidth, 0, width() - kArrowWidth, height()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor background = ZVDrawerMenu::background();
        painter.fillRect(QRectF(kArrowWidth, 0, width() - kArrowWidth, height()), background);
        painter.setPen(QPen(kLineGrey, 1));
        // Shifted by half a pixel, so that a pen of width 1 covers whole pixels and the frame
        // stays sharp.
        painter.drawRect(QRectF(kArrowWidth + 0.5, 0.5, width() - kArrowWidth - 1, height() - 1));
        // The arrow stands beside the first row or, when the drawer opens upwards, beside the
        // last: with three rows of 50 the top is then 100 and the tip is at 125.
        const double top = m_flipped ? height() - m_itemHeight : 0;
        const QPointF tip(0, top + m_itemHeight / 2.0);
        const QPointF upper(kArrowWidth, top);
        const QPointF lower(kArrowWidth, top + m_itemHeight);
        QPainterPath triangle;
        triangle.moveTo(tip);
        triangle.lineTo(upper);
        triangle.lineTo(lower);
        triangle.closeSubpath();
        QColor fill = background;
        fill.setAlphaF(0.7f);
        painter.fillPath(triangle, fill);
        painter.setPen(QPen(background, 1));
        painter.drawLine(tip, upper);
        painter.drawLine(tip, lower);
    }

private:
    int m_itemHeight;
    bool m_flipped;
    QWidget* m_column;
};

QWidget* wrap(const ZVDrawerWrapper& wrapper, QWidget* row)
{
    // Without a wrapper the row goes into the layout as it is.
    return wrapper ? wrapper(row) : row;
}

// A label longer than its cell goes on over a second line rather than being cut off: a row has room for two.
ZVLabel* entryLabel(const ZVLabel::TextFn& text)
{
    // The label's text is a function, so its words can change with the language.
    return new ZVLabel(text, ViewType::form, { .softWrap = true });
}

} // namespace

QWidget* ZVDrawerSubMenuItem::makeLabelCell() const
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(20);
    layout->addWidget(new ZVIcon(icon, itemForeground(), 24), 0, Qt::AlignVCenter);
    layout->addSpacing(20);
    layout->addWidget(entryLabel(label), 1, Qt::AlignVCenter);
    return cell;
}

ZVDrawerMenu::ZVDrawerMenu(
    QWidget* header, QList<ZVDrawerMenuItem> items, QColor highlightColor, int itemHeight, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_header(header)
    , m_items(std::move(items))
    , m_highlightColor(std::move(highlightColor))
    , m_itemHeight(itemHeight)
    , m_size(size)
    , m_column(new QWidget(this))
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("drawerMenu"));
    // The full width covers both halves, also while no sub-drawer is open.
    setFixedSize(size);
    m_column->setObjectName(QStringLiteral("entryColumn"));
    m_column->setGeometry(0, 0, size.width() / 2, size.height());
    auto* column = new QVBoxLayout(m_column);
    // The margin of 1 at the right keeps the column off the grey line that paintEvent draws at
    // half - 1.
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    if (m_header) {
        m_header->setObjectName(QStringLiteral("drawerHeader"));
        column->addWidget(m_header);
    }
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Scrolling closes the sub-drawer: the entry it points at moves away.
        const int previous = m_openIndex;
        // Cleared before getPositions, which would otherwise build the open sub-drawer once more.
        m_openIndex = -1;
        getPositions();
        buildSubDrawer(previous);
    });
    buildEntries();
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

QColor ZVDrawerMenu::background()
{
    const auto extension = ZVActiveTheme::theme().extension<ZVDrawerMenuThemeExtension>();
    return extension && extension->background ? *extension->background : QColor(0xFFFFFFFF);
}

QColor ZVDrawerMenu::entryBorderColor()
{
    const auto extension = ZVActiveTheme::theme().extension<ZVDrawerMenuThemeExtension>();
    return extension && extension->entryBorderColor ? *extension->entryBorderColor : kLineGrey;
}

QWidget* ZVDrawerMenu::entryRow(int index) const
{
    // An index out of range gives null, so callers may pass -1 for no open entry.
    return index >= 0 && index < m_rows.size() ? m_rows[index] : nullptr;
}

QWidget* ZVDrawerMenu::subEntryRow(int index) const
{
    return index >= 0 && index < m_subRows.size() ? m_subRows[index] : nullptr;
}

void ZVDrawerMenu::buildEntries()
{
    const int half = m_size.width() / 2;
    m_rows.clear();
    m_listBox = new QWidget;
    m_listBox->setObjectName(QStringLiteral("entryList"));
    // Fixed, so that the resizable scroll area does not stretch the rows: five entries of 50 give
    // 250, which matches the even spacing getPositions assumes.
    m_listBox->setFixedHeight(int(m_items.size()) * m_itemHeight);
    auto* list = new QVBoxLayout(m_listBox);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int i = 0; i < m_items.size(); ++i) {
        const ZVDrawerMenuItem& item = m_items[i];
        // The callbacks hold the index and look the item up in m_items when they are called.
        auto* row = new EntryRow(m_itemHeight, m_highlightColor, [this, i] { chooseEntry(i); },
            [this, i](int key) { return entryKey(i, key); });
        row->setObjectName(QStringLiteral("entry_%1").arg(i));
        auto* leading = new QWidget;
        // Of a half 400 wide, 100 go to the icon and 80 to the trailing cell; the label takes the
        // rest.
        leading->setFixedWidth(int(half * 0.25));
        auto* leadingLayout = new QHBoxLayout(leading);
        leadingLayout->setContentsMargins(0, 0, 0, 0);
        leadingLayout->addWidget(new ZVIcon(item.icon, itemForeground(), 24), 0, Qt::AlignCenter);
        row->row()->addWidget(leading);
        // Called on every build. The former list is deleted with its labels, so the component has
        // to hand out a new widget each time.
        QWidget* label = item.labelComponent ? item.labelComponent() : entryLabel(item.label);
        row->row()->addWidget(label, 1, Qt::AlignVCenter);
        // Added without a sub-menu too, so that the labels of all entries have the same width.
        auto* trailing = new QWidget;
        trailing->setObjectName(QStringLiteral("trailing"));
        trailing->setFixedWidth(int(half * 0.2));
        auto* trailingLayout = new QHBoxLayout(trailing);
        trailingLayout->setContentsMargins(0, 0, 0, 0);
        if (item.hasSubMenu()) {
            auto* arrow = new ZVIcon(ZVIcons::arrowRight, itemForeground(), 24);
            arrow->setObjectName(QStringLiteral("subMenuArrow"));
            trailingLayout->addWidget(arrow, 0, Qt::AlignCenter);
        }
        row->row()->addWidget(trailing);
        // m_rows keeps the bare row for focus and keys, even where a wrapper around it goes into
        // the layout.
        m_rows << row;
        list->addWidget(wrap(item.wrapper, row));
    }
    // The scroll area deletes the list it held before, and the old rows with it; m_rows was
    // emptied at the start for that reason.
    m_scroll->setWidget(m_listBox);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the filling on; without it the menu's own background
    // shows through.
    m_listBox->setAutoFillBackground(false);
}

bool ZVDrawerMenu::entryKey(int index, int key)
{
    if (walk(m_rows, index, key))
        return true;
    if (key == Qt::Key_Right && m_items[index].hasSubMenu()) {
        // openSubDrawer toggles, so calling it for the entry that is already open would close it.
        if (m_openIndex != index)
            openSubDrawer(index);
        if (!m_subRows.isEmpty())
            m_subRows.first()->setFocus(Qt::TabFocusReason);
        return true;
    }
    // With nothing open, Left and Escape are not used here and go on to the parents.
    if ((key == Qt::Key_Left || key == Qt::Key_Escape) && m_openIndex != -1) {
        closeSubDrawer();
        return true;
    }
    return false;
}

bool ZVDrawerMenu::subEntryKey(int index, int key)
{
    if (walk(m_subRows, index, key))
        return true;
    if (key == Qt::Key_Left || key == Qt::Key_Escape) {
        // Kept before closing, which sets m_openIndex to -1; the focus then returns to the entry
        // the sub-drawer belonged to.
        const int parent = m_openIndex;
        closeSubDrawer();
        if (QWidget* row = entryRow(parent))
            row->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void ZVDrawerMenu::focusFirstEntry()
{
    if (!m_rows.isEmpty())
        m_rows.first()->setFocus(Qt::TabFocusReason);
}

void ZVDrawerMenu::chooseEntry(int index)
{
    const ZVDrawerMenuItem& item = m_items[index];
    if (item.hasSubMenu()) {
        // A second choice of the same entry closes its sub-drawer again, and m_subRows is then
        // empty.
        openSubDrawer(index);
        // Chosen by the keyboard, the walk goes on in the sub-entries.
        if (m_rows.value(index) && m_rows[index]->hasFocus() && !m_subRows.isEmpty())
            m_subRows.first()->setFocus(Qt::TabFocusReason);
        return;
    }
    if (item.onTap)
        item.onTap();
    // Passing the open index closes whatever is open; with -1 it stays at -1.
    openSubDrawer(m_openIndex);
}

void ZVDrawerMenu::chooseSubEntry(int index)
{
    if (m_openIndex < 0 || m_openIndex >= m_items.size())
        return;
    // value returns a default item for an index out of range, and its empty onTap is skipped.
    const auto onTap = m_items[m_openIndex].subMenuItems.value(index).onTap;
    if (onTap)
        onTap();
    closeSubDrawer();
}

void ZVDrawerMenu::openSubDrawer(int index)
{
    const int previous = m_openIndex;
    // Remembers the entry that was open, or 0 when there was none.
    m_lastOpenIndex = m_openIndex == -1 ? 0 : m_openIndex;
    // With 2 open, choosing 2 gives -1 and closes, while choosing 3 moves on to 3.
    m_openIndex = index == m_openIndex ? -1 : index;
    buildSubDrawer(previous);
}

void ZVDrawerMenu::closeSubDrawer()
{
    // Closes through the toggle, and does nothing when no entry is open.
    if (m_openIndex != -1)
        openSubDrawer(m_openIndex);
}

void ZVDrawerMenu::getPositions()
{
    const double headerHeight = m_header ? m_header->height() : 0;
    // Where the entries stand now: a scrolled list has moved them up by its offset.
    const double scrolled = m_scroll->verticalScrollBar()->value();
    // The list keeps at least its four first slots.
    const qsizetype count = std::max<qsizetype>(m_items.size(), m_positions.size());
    m_positions.resize(count);
    // With a header of 100, rows of 50 and a list scrolled by 30, entry 2 stands at 2 * 50 + 100 -
    // 30 = 170.
    for (qsizetype i = 0; i < count; ++i)
        m_positions[i] = double(i) * m_itemHeight + headerHeight - scrolled;
    // Given as its own predecessor, the open entry gets its new sub-drawer in place, without the
    // slide.
    if (m_openIndex != -1)
        buildSubDrawer(m_openIndex);
}

void ZVDrawerMenu::followHeightOf(QWidget* widget)
{
    // The former source must stop reporting first. A null widget ends the following and leaves the
    // height as it is.
    if (m_heightSource)
        m_heightSource->removeEventFilter(this);
    m_heightSource = widget;
    if (!widget)
        return;
    widget->installEventFilter(this);
    // Taken over at once, since the filter only hears of later resizes.
    setMenuHeight(widget->height());
}

void ZVDrawerMenu::setMenuHeight(int height)
{
    // The same height again must not rebuild an open sub-drawer.
    if (height == m_size.height())
        return;
    // Stored first, because getPositions below may rebuild the sub-drawer, which measures its room
    // by m_size.
    m_size.setHeight(height);
    setFixedSize(m_size);
    m_column->setGeometry(0, 0, m_size.width() / 2, height);
    // An open sub-drawer may have to turn upwards, or may have room below again.
    getPositions();
    update();
}

bool ZVDrawerMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_heightSource && event->type() == QEvent::Resize)
        setMenuHeight(m_heightSource->height());
    return QWidget::eventFilter(watched, event);
}

void ZVDrawerMenu::buildSubDrawer(int previousOpen)
{
    const QPointer<QWidget> old = m_subDrawer;
    // Read while the old drawer is still there: the slide to another entry starts from this place.
    const QPoint oldPos = old ? old->pos() : QPoint();
    // The tapped sub-entry may be inside the old sub-drawer: it goes after the event.
    if (old) {
        old->hide();
        old->deleteLater();
    }
    m_subDrawer = nullptr;
    m_subRows.clear();
    // This is how closing works as well: with -1 or an entry without sub-entries, nothing follows
    // the removal of the old drawer.
    if (m_openIndex < 0 || m_openIndex >= m_items.size() || !m_items[m_openIndex].hasSubMenu()) {
        m_flipped = false;
        return;
    }
    const QList<ZVDrawerSubMenuItem>& subs = m_items[m_openIndex].subMenuItems;
    const int half = m_size.width() / 2;
    const double total = double(subs.size()) * m_itemHeight;
    const double top = m_positions.value(m_openIndex);
    // In a menu 600 high, four sub-entries of 50 need 200. From a top of 450 only 150 are left, so
    // the drawer turns upwards to y = 450 - 150 = 300, and its last row is level with the entry.
    // At a top of 400 it just fits.
    m_flipped = total > m_size.height() - top;
    const double y = m_flipped ? top - (total - m_itemHeight) : top;

    auto* drawer = new SubDrawer(m_itemHeight, m_flipped);
    drawer->setParent(this);
    drawer->setGeometry(half, int(y), half, int(total));
    // The cast holds because the SubDrawer constructor gives its column a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(drawer->column()->layout());
    for (int i = 0; i < subs.size(); ++i) {
        auto* row = new EntryRow(m_itemHeight, m_highlightColor, [this, i] { chooseSubEntry(i); },
            [this, i](int key) { return subEntryKey(i, key); });
        row->setObjectName(QStringLiteral("subEntry_%1").arg(i));
        row->row()->addWidget(subs[i].makeLabelCell(), 1);
        m_subRows << row;
        column->addWidget(wrap(subs[i].wrapper, row));
    }
    column->addStretch(1);
    m_subDrawer = drawer;
    // A child added to a parent already on screen stays hidden until it is shown.
    drawer->show();
    drawer->raise();
    // Slides only from one open entry to another in a visible menu; a first opening or a rebuild
    // for the same entry appears in its place.
    if (old && previousOpen != -1 && previousOpen != m_openIndex && isVisible()) {
        // Owned by the drawer, so the animation ends with it if the drawer is replaced before the
        // slide is over.
        auto* move = new QPropertyAnimation(drawer, "pos", drawer);
        move->setDuration(kMoveMs);
        move->setStartValue(QPoint(half, oldPos.y()));
        move->setEndValue(QPoint(half, int(y)));
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ZVDrawerMenu::followScaffoldModel()
{
    // The search starts at the parent, or at the menu itself while it has none.
    auto* model = ZVProvider<ZVScaffoldModel>::maybeOf(parentWidget() ? parentWidget() : this);
    // Called on both reparenting and showing, so the same model must not be connected twice.
    if (model == m_scaffoldModel)
        return;
    if (m_scaffoldModel)
        m_scaffoldModel->disconnect(this);
    m_scaffoldModel = model;
    // The positions are read in the next turn of the event loop, when layout changes made by other
    // listeners of the model can have taken effect.
    if (model)
        connect(model, &ZVChangeNotifier::changed, this,
            [this] { QTimer::singleShot(0, this, &ZVDrawerMenu::getPositions); });
}

bool ZVDrawerMenu::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        followScaffoldModel();
    return QWidget::event(event);
}

void ZVDrawerMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followScaffoldModel();
    // After the first frame: the header has its height by then.
    QTimer::singleShot(0, this, &ZVDrawerMenu::getPositions);
}

void ZVDrawerMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // A change of language builds the entries anew.
        buildEntries();
        // The open index is unchanged, so an open sub-drawer stays open and only gets new labels.
        buildSubDrawer(m_openIndex);
    }
    QWidget::changeEvent(event);
}

void ZVDrawerMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = m_size.width() / 2;
    // Only the left half is filled; the right half belongs to the sub-drawer, which paints its own
    // background.
    painter.fillRect(QRect(0, 0, half, m_size.height()), background());
    painter.fillRect(QRectF(half - 1, 0, 1, m_size.height()), kLineGrey);
}
