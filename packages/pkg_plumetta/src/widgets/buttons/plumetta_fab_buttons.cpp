/*
 * Builds the canvas menu's buttons from one table and turns their clicks into bus messages. A
 * table row holds a button's look, its flags and a function that fires its action; find() looks a
 * row up by name and build() makes the widget with a click handler bound to that row. The handler
 * looks the bus up at click time, closes the menu if the row says so, and fires at once or after a
 * confirmed dialog. The snapping toggle stands apart because it shows state: it asks the canvas
 * over the bus and draws a cross while snapping is off.
 */
#include "pkg_plumetta/widgets/buttons/plumetta_fab_buttons.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/display/zv_badge.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcReformatButton, "ReformatButton")

namespace {

using namespace PlumettaFabColors;
using T = l10n::PlumettaText;

// Fits actions that need no data into the table's function type; the element id is taken for the
// signature and ignored.
template <typename Action> void send(PlumettaEventBus& bus, const QString&)
{
    bus.fire(Action());
}

void zoomIn(PlumettaEventBus& bus, const QString&)
{
    // The value is added to the canvas scale, not multiplied: from 1 it leads to 1.25, then 1.5,
    // until the canvas's zoom limit holds it.
    bus.fire(CanvasZoomAction(0.25));
}

void zoomOut(PlumettaEventBus& bus, const QString&)
{
    bus.fire(CanvasZoomAction(-0.25));
}

void ungroup(PlumettaEventBus& bus, const QString& id)
{
    // Takes the id that build() was given, unlike the other entries, whose actions carry no
    // element id.
    bus.fire(UngroupElementsByIdAction(id));
}

// The copies are selected one after the other, each in a turn of its own.
void duplicate(PlumettaEventBus& bus, const QString&)
{
    // The canvas calls back with the new ids once its reload is announced. The bus may be gone by
    // then, hence the QPointer here and the second test inside the microtask.
    bus.fire(DuplicateElementsAction([bus = QPointer(&bus)](const QStringList& ids) {
        for (const QString& id : ids) {
            Microtasks::schedule(bus, [bus, id] {
                if (bus)
                    bus->fire(SelectByIdAction(id));
            });
        }
    }));
}

void reformat(PlumettaEventBus& bus, const QString&)
{
    // The callback comes after the texts have answered or run out of time. A fenced marker goes to
    // the log before the event is fired.
    bus.fire(ReformatAction([bus = QPointer(&bus)] {
        const QString line(80, u'@');
        qCInfo(lcReformatButton).noquote() << line;
        qCInfo(lcReformatButton).noquote() << "_ON_ReformatReady";
        qCInfo(lcReformatButton).noquote() << line;
        if (bus)
            bus->fire(ReformatReadyEvent());
    }));
}

// Every button of the menu but the snapping toggle; the order is the menu's.
const PlumettaFabButton buttons[] = {
    { "ClearCanvasButton", ZVIcons::trash, red, &T::clearCanvas, false, true, true, &send<ClearCanvasAction> },
    { "RemoveElementsButton", ZVIcons::remove, red, &T::removeElements, false, true, true, &send<RemoveElementsAction> },
    { "RemovePageButton", ZVIcons::minus, red, &T::removePage, false, true, true, &send<RemovePageAction> },
    { "CanvasZoomToggleButton", ZVIcons::zoomToggle, orange, &T::zoomToggle, false, false, false,
        &send<CanvasToggleZoomAction> },
    { "CanvasZoomInButton", ZVIcons::zoomIn, green, &T::zoomIn, false, false, false, &zoomIn },
    { "CanvasZoomOutButton", ZVIcons::zoomOut, green, &T::zoomOut, false, false, false, &zoomOut },
    { "DuplicateElementsButton", ZVIcons::duplicate, green, &T::duplicateSelection, false, true, true, &duplicate },
    { "RestoreImageAspectRatioButton", ZVIcons::aspectRatio, green, &T::restoreAspectRatio, false, true, false,
        &send<RestoreImageAspectRatioAction> },
    { "StraightenElementsButton", ZVIcons::straighten, green, &T::straightenSelection, false, true, false,
        &send<StraightenElementsAction> },
    { "GroupElementsButton", ZVIcons::shapeGroup, green, &T::groupElements, false, true, false,
        &send<GroupElementsAction> },
    { "UngroupElementsButton", ZVIcons::ungroup, green, &T::ungroupElements, false, true, false, &ungroup },
    { "LowerElementsButton", ZVIcons::arrangeDownward, green, &T::lowerElements, false, true, false,
        &send<LowerElementsAction> },
    { "LowerElementsToBottomButton", ZVIcons::arrangeBottom, green, &T::lowerElementsToBottom, false, true, false,
        &send<LowerElementsToBottomAction> },
    { "RaiseElementsToTopButton", ZVIcons::arrangeTop, green, &T::raiseElementsToTop, false, true, false,
        &send<RaiseElementsToTopAction> },
    { "RaiseElementsButton", ZVIcons::arrangeUpward, green, &T::raiseElements, false, true, false,
        &send<RaiseElementsAction> },
    { "ReloadButton", ZVIcons::refresh, green, &T::refreshCanvas, false, true, false, &send<ReloadAction> },
    { "ReformatButton", ZVIcons::reformat, green, &T::reformatText, false, true, false, &reformat },
    { "AddPageButton", ZVIcons::shapePage, blue, &T::addPage, true, true, false, &send<AddPageAction> },
    { "AddGridButton", ZVIcons::shapeGrid, blue, &T::addGrid, true, true, false, &send<AddGridAction> },
    { "AddLineButton", ZVIcons::shapeLine, blue, &T::addLine, true, true, false, &send<AddLineAction> },
    { "AddPlaceholderButton", ZVIcons::shapePlaceholder, blue, &T::addPlaceholder, true, true, false,
        &send<AddPlaceholderAction> },
    { "AddRectangleButton", ZVIcons::shapeRectangle, blue, &T::addRectangle, true, true, false,
        &send<AddRectangleAction> },
    { "AddEllipseButton", ZVIcons::shapeEllipse, blue, &T::addEllipse, true, true, false, &send<AddEllipseAction> },
    { "AddCircleButton", ZVIcons::shapeCircle, blue, &T::addCircle, true, true, false, &send<AddCircleAction> },
    { "AddTriangleButton", ZVIcons::shapeTriangle, blue, &T::addTriangle, true, true, false, &send<AddTriangleAction> },
    { "AddImageButton", ZVIcons::shapeImage, blue, &T::addImage, true, true, false, &send<AddImageAction> },
    { "AddTextButton", ZVIcons::shapeText, blue, &T::addText, true, true, false, &send<AddTextAction> },
};

PlumettaEventBus* busOf(const QWidget* context)
{
    return ZVProvider<PlumettaEventBus>::maybeOf(context);
}

} // namespace

// Compares names one by one; the table is short. Gives null for an unknown name, and for the
// snapping toggle, which has no row.
const PlumettaFabButton* PlumettaFabButton::find(const QString& name)
{
    for (const PlumettaFabButton& button : buttons) {
        if (name == QLatin1String(button.name))
            return &button;
    }
    return nullptr;
}

// Gives null for an unknown name. The id is captured as it is now, so a button made for one
// element keeps addressing that element however the selection changes later.
QWidget* PlumettaFabButton::build(const QString& name, QWidget* context, const QString& id)
{
    const PlumettaFabButton* entry = find(name);
    if (!entry)
        return nullptr;
    // The row holds a pointer to a member function of the texts, so the label is fetched here, in
    // the language of the context. It is not fetched again for this button.
    const QString tooltip = (l10n::PlumettaText::of(context).*(entry->tooltip))();
    QPointer<QWidget> where(context);
    // The row pointer can be captured as it is, because the table lives as long as the program.
    // The context widget can die before the click, so it is held by a QPointer.
    auto press = [entry, where, id, tooltip] {
        PlumettaEventBus* bus = where ? busOf(where) : nullptr;
        if (!bus)
            return;
        // The menu is closed before the action or the question, so the dialog does not open over
        // an expanded menu.
        if (entry->closesMenu)
            bus->fire(CloseFabAction());
        if (!entry->confirms) {
            entry->fire(*bus, id);
            return;
        }
        // The question is the tooltip with a question mark: "Clear" would become "Clear?". While
        // it is open the context or its bus can disappear, so both are looked up again once the
        // answer is in.
        PlumettaDialogs::confirm(where, tooltip + u'?', [where, entry, id](bool yes) {
            PlumettaEventBus* bus = where ? busOf(where) : nullptr;
            if (yes && bus)
                entry->fire(*bus, id);
        });
    };
    auto* button = new ZVExpandableFabActionButton(press, entry->icon, QColor::fromRgba(entry->color), tooltip);
    button->setObjectName(QString::fromLatin1(entry->name));
    if (!entry->adds)
        return button;
    // Buttons that add something come back wrapped in a badge. The caller then gets the badge, and
    // finds the button inside it by its own object name.
    auto* badge = new ZVBadge(button, QStringLiteral("+"));
    badge->setObjectName(QString::fromLatin1(entry->name) + QStringLiteral("Badge"));
    return badge;
}

namespace {

// The stroke across the grid of a snapping toggle that is off.
class SnapCross : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 24 by 24 square in the middle of the widget. At 56 by 56 it is moved by 16, and the
        // stroke runs from (18, 18) to (38, 38).
        const QRectF icon = QRectF(0, 0, 24, 24).translated(QPointF(width() - 24, height() - 24) / 2);
        painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(icon.topLeft() + QPointF(2, 2), icon.bottomRight() - QPointF(2, 2));
    }
};

} // namespace

// The cross is a sibling laid over the button, not part of it. It stays hidden until the canvas
// has told its state or the user clicks.
CanvasWithSnapToggleButton::CanvasWithSnapToggleButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CanvasWithSnapToggleButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZVExpandableFabActionButton([this] { _ON_Click(); }, ZVIcons::shapeGrid,
        QColor::fromRgba(PlumettaFabColors::orange), l10n::PlumettaText::of(this).toggleSnap());
    layout->addWidget(m_button);
    m_cross = new SnapCross(this);
    // The cross covers the whole button, so without this it would swallow the clicks meant for it.
    m_cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cross->hide();
}

CanvasWithSnapToggleButton::~CanvasWithSnapToggleButton()
{
    m_subscription.cancel();
}

bool CanvasWithSnapToggleButton::event(QEvent* event)
{
    // Placed anew (or moved into another tree): ask the canvas again.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        subscribe();
    return QWidget::event(event);
}

void CanvasWithSnapToggleButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cross is in no layout, so it has to be moved along with the button by hand.
    m_cross->setGeometry(m_button->geometry());
}

// Runs on every show and change of parent, so it returns early when the subscription to the same
// bus is still active. With another bus the old subscription is dropped first.
void CanvasWithSnapToggleButton::subscribe()
{
    PlumettaEventBus* bus = busOf(this);
    if (!bus || (bus == m_bus && m_subscription.isActive()))
        return;
    m_subscription.cancel();
    m_bus = bus;
    m_subscription = bus->subscribe<CanvasWithSnapChangedEvent>(
        this, [this](const CanvasWithSnapChangedEvent& event) { setWithSnap(event.snap); });
    // Fired after subscribing, so that the answer, a CanvasWithSnapChangedEvent, finds the handler
    // in place.
    bus->fire(QueryCanvasWithSnapAction());
}

void CanvasWithSnapToggleButton::setWithSnap(bool withSnap)
{
    m_withSnap = withSnap;
    m_cross->setGeometry(m_button->geometry());
    m_cross->setVisible(!withSnap);
    m_cross->raise();
}

// Flips the look at once, because the canvas handler for WithSnapAction sets the model's flag and
// fires no event itself. Without a bus just the look changes.
void CanvasWithSnapToggleButton::_ON_Click()
{
    setWithSnap(!m_withSnap);
    if (!m_bus)
        return;
    m_bus->fire(CloseFabAction());
    m_bus->fire(WithSnapAction(m_withSnap));
}
