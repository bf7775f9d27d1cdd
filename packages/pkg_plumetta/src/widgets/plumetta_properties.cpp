/*
 * Shows the properties of one element as a list of folding sections and hides itself when there is
 * none. Selection, change and removal messages from the bus set m_shown through showElement(), and
 * the element's own notifications lead to the same requestRebuild(). That gathers all requests of
 * a turn into one later rebuild(), which throws the old list away and makes every section anew
 * from the rules table. What outlives a rebuild is kept outside the list: the shown element, the
 * open section and, for the moment of the change, the header with the keyboard.
 */
#include "pkg_plumetta/widgets/plumetta_properties.h"

#include "pkg_plumetta/enums/element_type.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/properties/property_rows.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using T = l10n::PlumettaText;

// Wants an element whose properties are set, as do all the rules that go through it.
const ElementProperties& p(const ElementModel& e)
{
    return *e.properties();
}

bool kindIn(const ElementModel& e, std::initializer_list<ElementType> kinds)
{
    return std::find(kinds.begin(), kinds.end(), e.type()) != kinds.end();
}

bool notPage(const ElementModel& e)
{
    return e.type() != ElementType::page;
}

// Rules that leave this test out keep their row on a locked element, as RadiusProperty and
// SpacingProperty do.
bool isFree(const ElementModel& e)
{
    return !p(e).locked;
}

// A page shows its size even when locked, while a circle or group never does. For the rest three
// things must agree: a rectangle with lockSizing set loses both size rows though it is otherwise
// free.
bool sizeRule(const ElementModel& e)
{
    if (e.type() == ElementType::page)
        return true;
    if (kindIn(e, { ElementType::circle, ElementType::group }))
        return false;
    return e.withSize() && !p(e).locked && !p(e).lockSizing;
}

bool strokeRule(const ElementModel& e)
{
    return kindIn(e, { ElementType::circle, ElementType::ellipse, ElementType::image, ElementType::line,
                         ElementType::rectangle, ElementType::text, ElementType::triangle })
        && isFree(e);
}

// Unlike the stroke rows these also serve pages and placeholders, but not lines.
bool fillRule(const ElementModel& e)
{
    return kindIn(e, { ElementType::circle, ElementType::ellipse, ElementType::image, ElementType::page,
                         ElementType::placeholder, ElementType::rectangle, ElementType::text, ElementType::triangle })
        && isFree(e);
}

// Once an element is locked as a whole, its single locks disappear from the panel.
bool lockRule(const ElementModel& e)
{
    return !kindIn(e, { ElementType::page, ElementType::container }) && isFree(e);
}

bool image(const ElementModel& e)
{
    return e.type() == ElementType::image;
}

// Offset and scale of the picture are offered only when no fit is applied to it.
bool imageFitNone(const ElementModel& e)
{
    return image(e) && p(e).imageFit == BoxFit::none;
}

struct RowRule
{
    // Index into sectionTitles. The last section has no rules, since rowsFor() fills it from the
    // page's children.
    int section;
    // The name by which PlumettaPropertyRows builds the row.
    const char* row;
    bool (*shown)(const ElementModel&);
};

// Which rows each section shows, in order.
const RowRule rules[] = {
    { 0, "NameProperty", [](const ElementModel& e) { return notPage(e) && isFree(e); } },
    { 0, "StaticTextProperty", [](const ElementModel& e) { return e.type() == ElementType::text; } },
    { 0, "OffsetLeftProperty",
        [](const ElementModel& e) { return notPage(e) && e.withMove() && !p(e).locked && !p(e).lockMovementX; } },
    { 0, "OffsetTopProperty",
        [](const ElementModel& e) { return notPage(e) && e.withMove() && !p(e).locked && !p(e).lockMovementY; } },
    { 0, "SizeWidthProperty", &sizeRule },
    { 0, "SizeHeightProperty", &sizeRule },
    { 1, "RadiusProperty",
        [](const ElementModel& e) {
            return kindIn(e, { ElementType::circle, ElementType::image, ElementType::rectangle, ElementType::text });
        } },
    { 1, "StartAngleProperty", [](const ElementModel& e) { return e.type() == ElementType::circle; } },
    { 1, "EndAngleProperty", [](const ElementModel& e) { return e.type() == ElementType::circle; } },
    { 1, "AngleProperty",
        [](const ElementModel& e) { return notPage(e) && e.withRotate() && !p(e).locked && !p(e).lockRotation; } },
    { 1, "ScaleProperty",
        [](const ElementModel& e) {
            return !kindIn(e, { ElementType::page, ElementType::container }) && !p(e).locked && !p(e).lockScaling;
        } },
    { 1, "SpacingProperty",
        [](const ElementModel& e) { return kindIn(e, { ElementType::grid, ElementType::image, ElementType::text }); } },
    { 1, "ImageAlphaProperty", &image },
    { 1, "VerticalAlignmentProperty", [](const ElementModel& e) { return e.type() == ElementType::text; } },
    { 1, "ImageFitProperty", &image },
    { 1, "ImageOffsetLeftProperty", &imageFitNone },
    { 1, "ImageOffsetTopProperty", &imageFitNone },
    { 1, "ImageScaleProperty", &imageFitNone },
    { 1, "ImageClipModeProperty", &image },
    { 1, "ImageUseTrimboxProperty",
        [](const ElementModel& e) {
            // A box of four zeros counts as no trimbox, so there is nothing to switch on.
            return image(e) && !(p(e).trimbox == PdfRect(0, 0, 0, 0));
        } },
    { 1, "ImagePageIndexProperty", [](const ElementModel& e) { return image(e) && p(e).pageCount > 1; } },
    { 2, "StrokeWidthProperty", &strokeRule },
    { 2, "StrokeColorProperty", &strokeRule },
    { 2, "StrokeTintProperty", &strokeRule },
    { 2, "StrokeAlphaProperty", &strokeRule },
    { 2, "LineModeProperty", [](const ElementModel& e) { return e.type() == ElementType::line; } },
    { 2, "StrokeCapProperty",
        [](const ElementModel& e) { return kindIn(e, { ElementType::line, ElementType::circle }) && isFree(e); } },
    { 3, "FillColorProperty", &fillRule },
    { 3, "FillTintProperty", &fillRule },
    { 3, "FillAlphaProperty", &fillRule },
    { 4, "LockSizingProperty", [](const ElementModel& e) { return lockRule(e) && e.withSize(); } },
    { 4, "LockMovementXProperty", &lockRule },
    { 4, "LockMovementYProperty", &lockRule },
    { 4, "LockRotationProperty", &lockRule },
    { 4, "LockScalingProperty", &lockRule },
};

// The position is the section number used in the rules, so both must change together. Pointers to
// members rather than strings let each rebuild fetch the title in the language then in use.
constexpr QString (T::*sectionTitles[PlumettaProperties::SectionCount])() const
    = { &T::common, &T::decorations, &T::stroke, &T::fill, &T::locks, &T::objects };

} // namespace

PlumettaProperties::PlumettaProperties(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_header(new QWidget(this))
    , m_title(new QLabel(m_header))
    , m_scroll(new QScrollArea(this))
{
    // The style sheet below selects the panel and its labels by this name.
    setObjectName(QStringLiteral("plumettaProperties"));
    setFixedWidth(m_options.width);
    setMinimumHeight(50);
    // A plain QWidget subclass paints the background of a style sheet only with this attribute;
    // the header needs it for the same reason.
    setAttribute(Qt::WA_StyledBackground);
    // The light look whatever the application's theme.
    setStyleSheet(QStringLiteral("#plumettaProperties { background: white; border-radius: 10px; }"
                                 "#plumettaProperties QLabel { color: black; }"
                                 "#plumettaPropertiesHeader { background: #1E88E5; border-top-left-radius: 10px;"
                                 " border-top-right-radius: 10px; }"
                                 "#plumettaPropertiesHeader QLabel { color: white; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    m_header->setObjectName(QStringLiteral("plumettaPropertiesHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(12, 8, 12, 8);
    m_header->setCursor(Qt::SizeHorCursor);
    // Lets eventFilter() see the release of a click on the header.
    m_header->installEventFilter(this);
    QFont font = m_title->font();
    font.setBold(true);
    m_title->setFont(font);
    headerLayout->addWidget(m_title);
    layout->addWidget(m_header);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    layout->addWidget(m_scroll);
    // Nothing is shown yet; rebuild() brings the panel up with the first element.
    hide();
    // The bus is found through the parents, which may not be in place until the constructor has
    // returned.
    QTimer::singleShot(0, this, [this] { subscribe(); });
}

PlumettaProperties::~PlumettaProperties()
{
    // The handlers refer to this panel, so they must not outlast it.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
}

// A second chance for a panel that had no bus above it at the first try.
bool PlumettaProperties::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && !m_subscribed)
        subscribe();
    return QWidget::event(event);
}

ElementModel* PlumettaProperties::shown() const
{
    return m_shown;
}

QString PlumettaProperties::title() const
{
    return m_title->text();
}

void PlumettaProperties::subscribe()
{
    auto* bus = m_subscribed ? nullptr : ZVProvider<PlumettaEventBus>::maybeOf(this);
    if (!bus)
        return;
    // Set only once a bus is there, so a failed try can be repeated but a successful one cannot
    // subscribe twice.
    m_subscribed = true;
    m_subscriptions << bus->subscribe<ElementSelectedEvent>(
        this, [this](const ElementSelectedEvent& event) { showElement(event.model); });
    m_subscriptions << bus->subscribe<ElementUnselectedEvent>(
        this, [this](const ElementUnselectedEvent&) { showElement(nullptr); });
    // Compared by id and not by pointer: a new model object with the id of the shown element takes
    // its place.
    m_subscriptions << bus->subscribe<ElementChangedEvent>(this, [this](const ElementChangedEvent& event) {
        if (m_shown && event.model && event.model->id() == m_shown->id())
            showElement(event.model);
    });
    // Any removal empties the panel, whether or not the shown element was among those removed.
    m_subscriptions << bus->subscribe<ElementsRemovedEvent>(
        this, [this](const ElementsRemovedEvent&) { showElement(nullptr); });
}

void PlumettaProperties::showElement(ElementModel* element)
{
    // Cut first, so that the former element no longer causes rebuilds and showing the same element
    // again does not connect it twice.
    disconnect(m_shownChanged);
    m_shown = element;
    // The panel follows the shown element's own notifications as well.
    if (element)
        m_shownChanged = connect(element, &ZVChangeNotifier::changed, this, &PlumettaProperties::requestRebuild);
    requestRebuild();
}

void PlumettaProperties::requestRebuild()
{
    // A row's own press may have led here: it is replaced a turn later, once that press is over.
    if (m_rebuildPending)
        return;
    // Further requests are dropped until the timer fires. Nothing is lost by that, because
    // rebuild() reads m_shown only then: two selections in one turn give one rebuild, for the
    // second.
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

// Gives only the names and makes no widgets. In the last section each child of the page gets one:
// with three children and the second selected, that is unselected, selected, unselected. An
// element without a page gets an empty list there.
QStringList PlumettaProperties::rowsFor(int section, const ElementModel& element)
{
    QStringList names;
    if (section == SectionCount - 1) {
        const ElementModel* page = element.getPage();
        if (!page)
            return names;
        for (const ElementModel* child : page->children())
            names << (child->id() == element.id() ? QStringLiteral("_LockPropertySelected")
                                                  : QStringLiteral("_LockPropertyUnselected"));
        return names;
    }
    for (const RowRule& rule : rules) {
        if (rule.section == section && rule.shown(element))
            names << QString::fromLatin1(rule.row);
    }
    return names;
}

QStringList PlumettaProperties::rows(int section) const
{
    return m_shown ? rowsFor(section, *m_shown) : QStringList();
}

// Finds the row in the current list only; the pointer is good until the next rebuild.
QWidget* PlumettaProperties::row(const QString& name) const
{
    return m_body ? m_body->findChild<QWidget*>(name) : nullptr;
}

// At most one section is open. With section 2 open, a tap on 0 closes 2 and opens 0; a second tap
// on 0 arrives with wasExpanded true and leaves all closed.
void PlumettaProperties::_ON_ExpansionChanged(int section, bool wasExpanded)
{
    for (int i = 0; i < SectionCount; ++i)
        m_expanded[i] = false;
    m_expanded[section] = !wasExpanded;
    requestRebuild();
}

void PlumettaProperties::rebuild()
{
    // Cleared at the start, so a request made while the list is being built gets a turn of its
    // own.
    m_rebuildPending = false;
    // The section header that has the keyboard hands it to its successor in the new list: Enter on a header leaves
    // the keyboard there.
    const int focusedSection = m_sections ? m_sections->focusedHeader() : -1;
    if (m_body)
        m_body->deleteLater();
    // Forgotten at once, so that row() does not find anything in the list that is on its way out.
    m_body = nullptr;
    m_sections = nullptr;
    ElementModel* element = m_shown;
    if (!element) {
        // The open section is not reset, so the next element comes up with the same one unfolded.
        hide();
        Q_EMIT rebuilt();
        return;
    }
    const T& texts = T::of(this);
    m_title->setText(ElementTypeExtension::translate(element->type(), QLocale(texts.localeName())));
    PlumettaPropertyRows::Context context { m_options.colorChooser, m_options.decimals };
    QList<ZVExpansionPanel> panels;
    for (int section = 0; section < SectionCount; ++section) {
        const QStringList names = rowsFor(section, *element);
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("section%1").arg(section));
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // One line goes above the first row and one below each, so three rows have four lines and
        // an empty section has one.
        const auto divider = [layout] {
            auto* line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 40);"));
            layout->addWidget(line);
        };
        divider();
        // Built from the children themselves, since each row needs its own model. The walk and the
        // comparison by id must stay in step with rowsFor(), whose names decide whether the title
        // is greyed.
        if (section == SectionCount - 1) {
            if (const ElementModel* page = element->getPage()) {
                for (ElementModel* child : page->children()) {
                    layout->addWidget(PlumettaPropertyRows::buildLockRow(child, child->id() == element->id()));
                    divider();
                }
            }
        } else {
            for (const QString& name : names) {
                // A name for which no widget is made is passed over, together with its divider.
                if (QWidget* row = PlumettaPropertyRows::build(name, element, context)) {
                    layout->addWidget(row);
                    divider();
                }
            }
        }
        const QString title = (texts.*(sectionTitles[section]))();
        const bool empty = names.isEmpty();
        ZVExpansionPanel panel;
        // The list calls this for itself, so the title and the flag are captured by value and not
        // by reference to the loop's variables.
        panel.headerBuilder = [title, empty](QWidget*, bool) {
            auto* label = new QLabel(title);
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            label->setEnabled(!empty);
            label->setStyleSheet(empty ? QStringLiteral("color: #9E9E9E;") : QStringLiteral("color: black;"));
            label->setContentsMargins(12, 4, 4, 4);
            return label;
        };
        panel.body = body;
        panel.isExpanded = isExpanded(section);
        // Empty sections are added too, which keeps the panel's index equal to the section number
        // that _ON_ExpansionChanged() expects.
        panels << panel;
    }
    m_sections = new ZVExpansionPanelList(
        panels, [this](int index, bool wasExpanded) { _ON_ExpansionChanged(index, wasExpanded); });
    m_body = m_sections;
    // The scroll area takes ownership of the list.
    m_scroll->setWidget(m_sections);
    // The whole panel may take 80 percent of the window's height. In a window 1000 high with a
    // header of 34, the list gets at most 800 - 34 - 6 = 760, the 6 being the layout's bottom
    // margin: a list of 900 then scrolls, and one of 300 gets just its 300. In a very low window
    // the result stops at 0.
    const int most = window() ? int(window()->height() * 0.8) : 600;
    const int wanted = m_sections->sizeHint().height();
    m_scroll->setFixedHeight(std::max(0, std::min(wanted, most - m_header->sizeHint().height() - 6)));
    QWidget::show();
    adjustSize();
    // The new header is found by the same section number that was noted before the old list went.
    if (QWidget* header = m_sections->headerRow(focusedSection))
        header->setFocus(Qt::OtherFocusReason);
    // Sent on both ways out, so a listener also hears of the panel being emptied.
    Q_EMIT rebuilt();
}

bool PlumettaProperties::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left release with a handler set is used up here; everything else goes on to the
    // header as usual.
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_options.onTitleTap) {
        m_options.onTitleTap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
