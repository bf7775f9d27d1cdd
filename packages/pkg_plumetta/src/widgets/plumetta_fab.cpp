/*
 * Keeps a floating menu of canvas buttons in step with the selection, the page count and text
 * editing. Messages from the event bus change one of these fields and then call rebuild(), which
 * condenses them through conditions(), lets the two slot tables choose the button names and makes
 * the whole menu anew. While a button of the menu is held down the rebuild is put off, and
 * eventFilter() starts it again once the press has ended. The bus is looked up among the widgets
 * above the menu, so subscribe() is tried a turn after construction and again when the parent
 * changes.
 */
#include "pkg_plumetta/widgets/plumetta_fab.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/buttons/plumetta_fab_buttons.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/widgets/toolbar/zv_rich_text_toolbar.h"
#include "pkg_state_management/zv_provider.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Shown = bool (*)(const PlumettaFab::Conditions&);

bool is(const PlumettaFab::Conditions& c, ElementType kind)
{
    return c.kind == kind;
}

// The lower row after the host's items and the toolbar, and the upper row, as the menu's state chooses them.
struct Slot
{
    // Serves as the key for building the button and as the entry in m_rows; rebuild() makes two of
    // the names itself instead of passing them to PlumettaFabButton.
    const char* name;
    // A plain function pointer, so the conditions in the tables cannot capture anything and depend
    // on the Conditions alone.
    Shown shown;
};

// The order here is the order in the row. A selected image without siblings, on a canvas with
// pages, gets eleven buttons: all but the page, group, ungroup and arrange entries. While a text
// is edited the table yields nothing, since the one entry that does not test editing wants an
// image.
const Slot lowerSlots[] = {
    { "ClearCanvasButton", [](const auto& c) { return c.hasPages && !c.editing; } },
    { "RemoveElementsButton", [](const auto& c) { return c.hasElement && !c.editing; } },
    { "RemovePageButton", [](const auto& c) { return is(c, ElementType::page) && !c.editing; } },
    { "CanvasWithSnapToggleButton", [](const auto& c) { return c.hasPages && c.hasElement && !c.editing; } },
    { "CanvasZoomToggleButton", [](const auto& c) { return c.hasPages && !c.editing; } },
    { "CanvasZoomInButton", [](const auto& c) { return c.hasPages && !c.editing; } },
    { "CanvasZoomOutButton", [](const auto& c) { return c.hasPages && !c.editing; } },
    { "DuplicateElementsButton", [](const auto& c) { return c.hasElement && !c.editing; } },
    { "RestoreImageAspectRatioButton", [](const auto& c) { return is(c, ElementType::image); } },
    { "StraightenElementsButton", [](const auto& c) { return c.hasElement && !c.editing; } },
    { "GroupElementsButton", [](const auto& c) { return is(c, ElementType::container) && !c.editing; } },
    { "UngroupElementsButton", [](const auto& c) { return is(c, ElementType::group) && !c.editing; } },
    { "ArrangeMenu", [](const auto& c) { return c.hasSiblings && !c.editing; } },
    { "ReloadButton", [](const auto& c) { return c.hasPages && !c.editing; } },
    { "ReformatButton", [](const auto& c) { return c.hasPages && !c.editing; } },
};

// A selected page is enough here, unlike for hasElement, which leaves pages out.
bool addsToSelection(const PlumettaFab::Conditions& c)
{
    return c.anySelected && !c.editing;
}

// With nothing selected only AddPageButton remains, and while a text is edited the row is empty.
const Slot upperSlots[] = {
    { "AddPageButton", [](const auto& c) { return !c.editing; } },
    { "AddGridButton", &addsToSelection },
    { "AddLineButton", &addsToSelection },
    { "AddPlaceholderButton", &addsToSelection },
    { "AddRectangleButton", &addsToSelection },
    { "AddEllipseButton", &addsToSelection },
    { "AddCircleButton", &addsToSelection },
    { "AddTriangleButton", &addsToSelection },
    { "AddImageButton", &addsToSelection },
    { "AddTextButton", &addsToSelection },
};

// Takes the table by reference to an array, so its length is known to the loop and a new entry
// needs no count to be changed.
template <size_t N> QStringList namesOf(const Slot (&table)[N], const PlumettaFab::Conditions& c)
{
    QStringList names;
    for (const Slot& slot : table) {
        if (slot.shown(c))
            names << QString::fromLatin1(slot.name);
    }
    return names;
}

// None of the four has a condition of its own: the ArrangeMenu entry in lowerSlots decides for all
// of them together.
const char* const arrangeButtons[]
    = { "LowerElementsButton", "LowerElementsToBottomButton", "RaiseElementsToTopButton", "RaiseElementsButton" };

} // namespace

PlumettaFab::PlumettaFab(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("plumettaFab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout has to exist by now, because rebuild() adds the menu to it. This first menu is
    // made before any message has come.
    rebuild();
    // The bus is provided above the host, which may still be putting this menu in place.
    QTimer::singleShot(0, this, [this] { subscribe(); });
}

PlumettaFab::~PlumettaFab()
{
    // The handlers hold a plain pointer to this menu, so they are cancelled before it is gone.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
}

// A menu made without a parent finds no bus on the first try; being put into a host later gives it
// another. Once subscribed, a change of parent no longer matters.
bool PlumettaFab::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && !m_subscribed)
        subscribe();
    return QWidget::event(event);
}

// May be called any number of times: it does nothing until a bus is found, and nothing again after
// that. Without the flag a second call would have each message handled twice.
void PlumettaFab::subscribe()
{
    auto* bus = m_subscribed ? nullptr : ZVProvider<PlumettaEventBus>::maybeOf(this);
    if (!bus)
        return;
    m_subscribed = true;
    // Runs the effect first and rebuilds after it, since rebuild() reads the fields that the
    // effect sets. The message type is named at each call because it cannot be deduced from a
    // lambda passed as std::function.
    const auto on = [this, bus]<typename T>(std::function<void(const T&)> effect) {
        m_subscriptions << bus->subscribe<T>(this, [this, effect](const T& message) {
            effect(message);
            rebuild();
        });
    };
    // The open state is tested first because toggle() would open a closed menu. The rebuild that
    // follows then finds it closed and leaves it so.
    on.operator()<CloseFabAction>([this](const CloseFabAction&) {
        if (m_fab && m_fab->isOpen())
            m_fab->toggle();
    });
    on.operator()<ClearCanvasAction>([this](const ClearCanvasAction&) { m_selected = nullptr; });
    on.operator()<CanvasPageCountEvent>([this](const CanvasPageCountEvent& e) { m_pageCount = e.count; });
    on.operator()<ElementSelectedEvent>([this](const ElementSelectedEvent& e) { m_selected = e.model; });
    on.operator()<ElementUnselectedEvent>([this](const ElementUnselectedEvent&) { m_selected = nullptr; });
    // The controller stays until another event replaces it; it only counts as editing while a text
    // element is selected.
    on.operator()<TextEditingControllerEvent>(
        [this](const TextEditingControllerEvent& e) { m_textController = e.controller; });
    // The rebuild right after this calls into the selected model, so the pointer is dropped before
    // it.
    on.operator()<RemoveElementsAction>([this](const RemoveElementsAction&) { m_selected = nullptr; });
}

void PlumettaFab::setDisabled(bool disabled)
{
    if (disabled == m_options.disabled)
        return;
    // Stored at once even if a held button delays the rebuild, which then reads the newest value.
    m_options.disabled = disabled;
    rebuild();
}

// Takes one snapshot for both rows, so they cannot disagree. With nothing selected, kind keeps its
// default and only hasPages can be true.
PlumettaFab::Conditions PlumettaFab::conditions() const
{
    Conditions c;
    const ElementModel* selected = m_selected;
    c.anySelected = selected != nullptr;
    if (selected)
        c.kind = selected->type();
    // Needs both a selected text and a controller. Selecting another kind of element ends it,
    // though the controller is still held.
    c.editing = selected && selected->type() == ElementType::text && m_textController;
    c.hasPages = m_pageCount >= 1;
    c.hasElement = selected && selected->type() != ElementType::page;
    // The selected element is itself among its parent's children, so a count of 1 means it stands
    // alone and there is nothing to arrange it against; with 2 it has one sibling.
    c.hasSiblings = c.hasElement && selected->parentModel() && selected->parentModel()->children().size() != 1;
    return c;
}

QStringList PlumettaFab::lowerNames(const Conditions& conditions)
{
    return namesOf(lowerSlots, conditions);
}

QStringList PlumettaFab::upperNames(const Conditions& conditions)
{
    return namesOf(upperSlots, conditions);
}

// Returns a box without a parent; it gets one when rebuild() hands the lower row to the menu.
QWidget* PlumettaFab::arrangeMenu()
{
    QList<QWidget*> row;
    for (const char* name : arrangeButtons)
        row << PlumettaFabButton::build(QString::fromLatin1(name), this);
    ZVExpandableFab::Options options;
    options.distance = m_options.spacing;
    options.rotateFirst = false;
    auto* box = new QWidget;
    // rebuild() looks the box up by this name to nest the sub-menu, so the two must match.
    box->setObjectName(QStringLiteral("ArrangeMenu"));
    auto* fab = new ZVExpandableFab({ row }, ZVIcons::layers, QColor::fromRgba(PlumettaFabColors::green),
        ZVExpandableFabMode::vertical, options, box);
    // 50 wide and at least 200 high, and as high as its column of four buttons needs, so that none is cut off; the
    // sub-menu stands on the row's bottom line like the other buttons.
    const QSize size(50, std::max(200, fab->sizeHint().height()));
    // A height hint of 180 gives 50 by 200, one of 236 gives 50 by 236.
    box->setFixedSize(size);
    fab->setFixedSize(size);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fab);
    return box;
}

// The widget lives only until the next rebuild, which deletes the menu and all below it, so the
// pointer should not be kept.
QWidget* PlumettaFab::item(const QString& name) const
{
    return m_fab ? m_fab->findChild<QWidget*>(name) : nullptr;
}

// The search goes through all levels, so a button in the toolbar or in the arrange sub-menu holds
// back a rebuild too.
QAbstractButton* PlumettaFab::pressedButton() const
{
    if (!m_fab)
        return nullptr;
    const QList<QAbstractButton*> buttons = m_fab->findChildren<QAbstractButton*>();
    const auto down
        = std::find_if(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* b) { return b->isDown(); });
    return down != buttons.cend() ? *down : nullptr;
}

bool PlumettaFab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_heldBy) {
        switch (event->type()) {
        // A press can end by release of the mouse or key, by loss of focus or by hiding. The event
        // is only watched and still goes on to the button.
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
        case QEvent::Hide:
            // After the button has taken the event and run its click, if the press ended in one.
            QTimer::singleShot(0, this, [this] {
                // A release of some other key leaves the button down, and the wait goes on. If two
                // of these events queue two turns, the first rebuild clears m_heldBy and the
                // second does nothing.
                if (m_heldBy && !m_heldBy->isDown())
                    rebuild();
            });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlumettaFab::rebuild()
{
    // Made anew now, the button under a press would go and take the press with it: the release would find nothing
    // to click. The rebuild waits for the press to end.
    if (QAbstractButton* pressed = pressedButton()) {
        if (pressed != m_heldBy) {
            if (m_heldBy)
                m_heldBy->removeEventFilter(this);
            m_heldBy = pressed;
            pressed->installEventFilter(this);
        }
        // Further requests during the same press end here as well, so however many come, one
        // rebuild follows and reads the state of that moment.
        return;
    }
    if (m_heldBy) {
        m_heldBy->removeEventFilter(this);
        m_heldBy = nullptr;
    }
    // Has to be read before the old menu is deleted below.
    const bool wasOpen = m_fab && m_fab->isOpen();
    if (m_fab)
        delete m_fab;
    m_rows = {};
    const Conditions c = conditions();
    // Asked for at every rebuild, and the widgets go with the menu that took them, so the host's
    // function must return new ones each time.
    QList<QWidget*> lower = m_options.leading ? m_options.leading() : QList<QWidget*>();
    QList<QWidget*> upper;
    // A disabled menu still receives the host's items, but no buttons are made and m_rows stays
    // empty.
    if (!m_options.disabled) {
        for (const QWidget* widget : std::as_const(lower))
            m_rows[0] << widget->objectName();
        if (c.editing) {
            auto* controller = qobject_cast<ZVRichTextController*>(m_textController);
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("ZVRichTextToolbar"));
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 20, 0);
            layout->addWidget(new ZVRichTextToolbar(controller,
                [this](const QColor& current, std::function<void(std::optional<QColor>)> answer) {
                    // Without a chooser the toolbar gets its answer at once, with no colour, so
                    // the callback is run on this path too.
                    if (!m_options.colorChooser) {
                        answer(std::nullopt);
                        return;
                    }
                    guarded(this, m_options.colorChooser(current)).then([answer](std::optional<QColor> chosen) {
                        answer(chosen);
                    });
                }));
            lower << box;
            m_rows[0] << box->objectName();
        }
        // Empty when nothing is selected. Only the lower row's buttons are given it.
        const QString id = m_selected ? m_selected->id() : QString();
        for (const QString& name : lowerNames(c)) {
            QWidget* widget = nullptr;
            if (name == QLatin1String("ArrangeMenu"))
                widget = arrangeMenu();
            else if (name == QLatin1String("CanvasWithSnapToggleButton"))
                widget = new CanvasWithSnapToggleButton;
            else
                widget = PlumettaFabButton::build(name, this, id);
            lower << widget;
            m_rows[0] << name;
        }
        for (const QString& name : upperNames(c)) {
            upper << PlumettaFabButton::build(name, this);
            m_rows[1] << name;
        }
    }
    ZVExpandableFab::Options fabOptions;
    fabOptions.disabled = m_options.disabled;
    fabOptions.distance = m_options.spacing;
    fabOptions.rotateFirst = c.editing;
    m_fab = new ZVExpandableFab({ lower, upper }, ZVIcons::tool, QColor::fromRgba(PlumettaFabColors::blue),
        m_options.horizontal ? ZVExpandableFabMode::horizontal : ZVExpandableFabMode::vertical, fabOptions, this);
    layout()->addWidget(m_fab);
    // Shown now, not later by the layout: a hidden button counts for nothing in the size the host reads below.
    m_fab->show();
    if (auto* box = m_fab->findChild<QWidget*>(QStringLiteral("ArrangeMenu"))) {
        // Placed into the menu only now: set again, the sub-menu finds the menu above it and turns into a nested one.
        if (auto* nested = box->findChild<ZVExpandableFab*>()) {
            // Setting the parent it already has would do nothing, hence the detour through no
            // parent. It also takes the sub-menu out of the box's layout and hides it, so both are
            // made good below.
            nested->setParent(nullptr);
            nested->setParent(box);
            box->layout()->addWidget(nested);
            nested->show();
        }
    }
    // Only the buttons take the pointer, here as in the menu itself, so the canvas below stays usable.
    connect(m_fab, &ZVExpandableFab::laidOut, this, [this] {
        // The mask is in the menu's own coordinates and is moved into this widget's: with the menu
        // at (10, 5), a region at (0, 0) lands at (10, 5).
        if (m_fab && !m_fab->mask().isEmpty())
            setMask(m_fab->mask().translated(m_fab->pos()));
    });
    // A change of the canvas while the menu is open keeps it open.
    if (wasOpen && !m_options.disabled)
        m_fab->toggle();
    updateGeometry();
    // Sent only when a new menu stands, not when the rebuild was put off by a press.
    Q_EMIT rebuilt();
}
