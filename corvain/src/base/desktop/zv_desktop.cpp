/*
 * Builds the header, the stacked desktop area and the footer from the tag lists of the desktop
 * configuration. A change of the configuration or of the user model leads to build(), which
 * compares the tags and login state of a region with those it was last filled for and refills it
 * where they differ. A refill first collects the components, kept or new, then empties the layout
 * around the kept ones and adds all in list order. The footer's background and shadow are painted
 * by the desktop itself, in the colours of the active theme.
 */
#include "base/desktop/zv_desktop.h"

#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/factories/zv_widget_factory.h"
#include "core/models/zv_user_model.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

// Debug and info messages stay off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcZVDesktop, "ZVDesktop", QtWarningMsg)

namespace {

// The grey line between two footer components while somebody is logged in: 20 wide, 1 thick, 3 free at both ends.
class FooterDivider : public QWidget
{
public:
    FooterDivider()
    {
        // footerDividerCount() finds the dividers by this name.
        setObjectName(QStringLiteral("footerDivider"));
        setFixedWidth(20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(Qt::gray), 1));
        const int x = width() / 2;
        // In the footer's height of 32 the line runs from 3 to 28, which leaves rows 0 to 2 and 29
        // to 31 free.
        painter.drawLine(x, 3, x, height() - 4);
    }
};

// Empties the layout; its widgets go, except those kept.
void clearLayout(QLayout* layout, const QList<QWidget*>& kept = {})
{
    // takeAt() hands the item over to the caller, hence the delete below. Deleting an item does
    // not delete its widget, so a kept widget lives on and can be added again.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && !kept.contains(widget)) {
            // deleteLater() takes effect only back in the event loop; without hide() the old
            // widget would stay visible among the new ones until then. The delay also lets a
            // widget whose own signal led here finish its call.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

ZVDesktop::ZVDesktop(const QString& customerName, QWidget* parent)
    : QWidget(parent)
    , m_user(ServiceRegistry::find<ZVUserModel>())
    , m_customerName(customerName)
{
    setObjectName(QStringLiteral("desktop"));
    // A model found above the parent is shared; the one made otherwise belongs to this desktop and
    // goes with it.
    m_configuration = ZVProvider<ZVDesktopConfigurationModel>::maybeOf(parent);
    if (!m_configuration)
        m_configuration = new ZVDesktopConfigurationModel(this);
    // The names are the keys of the lists in a section. Their order is fixed: build() picks the
    // fill function by index, and the accessors of the components use the same indexes.
    m_regions[0].listName = QStringLiteral("header");
    m_regions[1].listName = QStringLiteral("desktop");
    m_regions[2].listName = QStringLiteral("footer");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("desktopHeader"));
    m_headerRow = new QHBoxLayout(m_header);
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    m_headerRow->setSpacing(0);
    column->addWidget(m_header);
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("desktopArea"));
    m_stack = new QGridLayout(m_area);
    m_stack->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area, 1);
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("desktopFooter"));
    m_footer->setFixedHeight(footerHeight);
    m_footerRow = new QHBoxLayout(m_footer);
    m_footerRow->setContentsMargins(8, 0, 8, 0);
    m_footerRow->setSpacing(6);
    column->addWidget(m_footer);

    // Connected before the load starts below, so that a configuration that arrives at once is not
    // missed.
    connect(m_configuration, &ZVChangeNotifier::changed, this, &ZVDesktop::build);
    if (m_user) {
        connect(m_user, &ZVApiUserModel::changed, this, [this] {
            // The scaffolds make a desktop for each customer: when the session goes to another, this one is on its
            // way out with its scaffold, and loads and builds nothing for the customer of the one that replaces it.
            if (m_user->customerName() != m_customerName) {
                disconnect(m_user, nullptr, this, nullptr);
                if (m_configuration)
                    disconnect(m_configuration, nullptr, this, nullptr);
                return;
            }
            build();
        });
    }
    // A repaint is enough, since paintEvent() reads the theme's colours each time.
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, [this] { update(); });
    didChangeDependencies();
    build();
}

void ZVDesktop::didChangeDependencies()
{
    // The returned future is dropped: the model's changed signal leads to build(), whenever the
    // load ends.
    if (m_configuration)
        (void)m_configuration->loadConfig(m_customerName.isEmpty()
                ? QString::fromLatin1(ZVDesktopConfigurationModel::defaultConfigName)
                : m_customerName);
}

bool ZVDesktop::isLoggedIn() const
{
    // A missing user model counts as nobody logged in, and so does an id of blanks.
    return m_user && !m_user->userId().trimmed().isEmpty();
}

JsonObjectV2 ZVDesktop::_section() const
{
    if (!m_configuration)
        return {};
    const JsonValue section
        = m_configuration->configuration()[isLoggedIn() ? QStringLiteral("private") : QStringLiteral("public")];
    // A section that is missing or not a map becomes an empty object, from which tagsOf() reads
    // empty lists.
    return section.isMapLike() ? section.toObject() : JsonObjectV2();
}

QStringList ZVDesktop::tagsOf(const QString& listName) const
{
    QStringList tags;
    const JsonValue list = _section()[listName];
    if (!list.isList())
        return tags;
    for (const JsonValue& entry : *list.toList()) {
        if (entry.isString())
            tags << entry.toText();
    }
    return tags;
}

QWidget* ZVDesktop::makeComponent(const QString& tag) const
{
    const ZVWidgetFactory factory;
    const auto creator = factory.factory(tag);
    if (!creator)
        return nullptr;
    // A component whose creation throws is logged and left out, so the others of its region still
    // appear.
    try {
        if (QWidget* widget = (*creator)(QString(), std::nullopt)) {
            // componentsFor() recognises a component by this property when it looks for one to
            // keep.
            widget->setProperty("zvTag", tag);
            return widget;
        }
    } catch (const std::exception& error) {
        qCCritical(lcZVDesktop).noquote()
            << QStringLiteral("Creating ") + tag + QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
    }
    return nullptr;
}

QList<QWidget*> ZVDesktop::_generateWidgets(const QString& listName) const
{
    // Makes new widgets on each call and leaves the regions as they are; placing the widgets is up
    // to the caller.
    QList<QWidget*> widgets;
    for (const QString& tag : tagsOf(listName)) {
        if (QWidget* widget = makeComponent(tag))
            widgets << widget;
    }
    return widgets;
}

void ZVDesktop::build()
{
    const bool loggedIn = isLoggedIn();
    for (Region& region : m_regions) {
        const QStringList tags = tagsOf(region.listName);
        if (tags == region.tags && loggedIn == region.loggedIn && !region.components.contains(nullptr))
            continue;
        // Within one section a component stays when its tag does; another section makes all of them anew.
        const QList<QWidget*> reusable = loggedIn == region.loggedIn ? region.components : QList<QWidget*>();
        // Tags whose component could not be made are stored as well, so they are tried again only
        // when the list or the login state changes. Both values are set before the fill functions
        // run, which read them from the region, and after reusable was chosen by the old login
        // state.
        region.tags = tags;
        region.loggedIn = loggedIn;
        if (&region == &m_regions[0])
            fillHeader(region, reusable);
        else if (&region == &m_regions[1])
            fillDesktop(region, reusable);
        else
            fillFooter(region, reusable);
    }
}

// Picks the components in the order of the tags. With "logo", "clock" there and "logo", "spacer",
// "spacer" wanted, the logo is kept and two spacers are made; the clock is not in the result, so
// the caller's clearLayout() removes it.
QList<QWidget*> ZVDesktop::componentsFor(const Region& region, QList<QWidget*> reusable) const
{
    QList<QWidget*> components;
    for (const QString& tag : region.tags) {
        const auto kept = std::find_if(reusable.begin(), reusable.end(),
            [&tag](const QWidget* widget) { return widget->property("zvTag").toString() == tag; });
        if (kept != reusable.end()) {
            components << *kept;
            // Taken out of the copy, so that a tag listed twice does not get the same widget
            // twice.
            reusable.erase(kept);
        } else if (QWidget* made = makeComponent(tag)) {
            components << made;
        }
    }
    return components;
}

void ZVDesktop::fillHeader(Region& region, const QList<QWidget*>& reusable)
{
    region.components = componentsFor(region, reusable);
    // Comes after componentsFor(), because it must know which widgets to spare. After a login or
    // logout nothing was reusable, and all the old widgets go.
    clearLayout(m_headerRow, region.components);
    for (QWidget* widget : std::as_const(region.components))
        m_headerRow->addWidget(widget, widget->sizePolicy().horizontalStretch(), Qt::AlignTop);
    // An empty header is hidden and leaves its height to the area below.
    m_header->setVisible(!region.components.isEmpty());
}

void ZVDesktop::fillDesktop(Region& region, const QList<QWidget*>& reusable)
{
    region.components = componentsFor(region, reusable);
    clearLayout(m_stack, region.components);
    for (QWidget* widget : std::as_const(region.components)) {
        // Without the property the component fills the single cell that all of them share; with
        // it, it keeps its hinted size at the given place.
        const QVariant alignment = widget->property(alignmentProperty);
        if (alignment.isValid())
            m_stack->addWidget(widget, 0, 0, Qt::Alignment(alignment.toInt()));
        else
            m_stack->addWidget(widget, 0, 0);
        // The later component lies above the earlier one.
        widget->raise();
    }
}

void ZVDesktop::fillFooter(Region& region, const QList<QWidget*>& reusable)
{
    region.components = componentsFor(region, reusable);
    // The dividers and stretches of the last fill go too, as they are not among the kept
    // components.
    clearLayout(m_footerRow, region.components);
    // The dividers are the gaps between the components once somebody is logged in; before, they stand side by side.
    m_footerRow->setSpacing(region.loggedIn ? 0 : 6);
    // The row is centred unless a flexible component (a spacer, the status line) takes the free width.
    const bool flexible = std::any_of(region.components.cbegin(), region.components.cend(), [](const QWidget* widget) {
        // ExpandFlag is part of Expanding and MinimumExpanding but not of Preferred, so
        // ZVBuildVersion counts here through its stretch of 255.
        return widget->sizePolicy().horizontalStretch() > 0
            || (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
    });
    // This stretch and the equal one after the loop share the free width, which centres the row.
    if (!flexible)
        m_footerRow->addStretch(1);
    for (qsizetype i = 0; i < region.components.size(); ++i) {
        // Dividers stand between components, not at the ends: three components get two.
        if (i > 0 && region.loggedIn)
            m_footerRow->addWidget(new FooterDivider);
        QWidget* widget = region.components[i];
        const int stretch = widget->sizePolicy().horizontalStretch();
        // Without an alignment a stretching component fills the bar's height; the others keep
        // their hinted height and are centred in it.
        m_footerRow->addWidget(widget, stretch, stretch > 0 ? Qt::Alignment() : Qt::AlignVCenter);
    }
    if (!flexible)
        m_footerRow->addStretch(1);
}

int ZVDesktop::footerDividerCount() const
{
    return int(m_footer->findChildren<QWidget*>(QStringLiteral("footerDivider"), Qt::FindDirectChildrenOnly).size());
}

void ZVDesktop::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const auto& scheme = ZVActiveTheme::theme().colorScheme;
    // The footer is a child and is drawn after this, so its components lie on top of the colour
    // painted here.
    const QRect bar = m_footer->geometry();
    painter.fillRect(bar, scheme.tertiaryContainer);
    // The shadow on the footer's upper edge.
    QLinearGradient shadow(0, bar.top() - 4, 0, bar.top());
    shadow.setColorAt(0, QColor(0, 0, 0, 0));
    shadow.setColorAt(1, QColor(0, 0, 0, 60));
    // The four rows just above the bar, from clear to dark: for a bar that starts at 568 these are
    // 564 to 567.
    painter.fillRect(QRect(bar.left(), bar.top() - 4, bar.width(), 4), shadow);
    QPalette palette = m_footer->palette();
    // The palette is set only when the colour differs. Setting it makes the footer repaint, so
    // doing it on each paint could lead from one paint to the next.
    if (palette.color(QPalette::WindowText) != scheme.onTertiaryContainer) {
        palette.setColor(QPalette::WindowText, scheme.onTertiaryContainer);
        palette.setColor(QPalette::Text, scheme.onTertiaryContainer);
        m_footer->setPalette(palette);
    }
}
