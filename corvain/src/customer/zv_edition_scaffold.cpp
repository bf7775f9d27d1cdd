/*
 * Runs the frame that the editions share: an app bar, a connection banner, a body and a drawer
 * that opens over them. Setup waits in initState until the widget has a parent; it installs the
 * providers, starts listening and makes the first rebuild. Changes of user, theme, connection,
 * language and root folders then go through requestRebuild to rebuild, which makes the bar anew
 * but keeps the desktop while its customer stays the same. Drawer entries lead to
 * _ON_StartApplication, which launches the chosen component.
 */
#include "customer/zv_edition_scaffold.h"

#include "customer/customer_rules.h"
#include "widgets/zv_connection_banner.h"

#include "application/application_launcher_service.h"
#include "application/zv_scrim.h"
#include "base/desktop/zv_desktop.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "widgets/zv_app_bar_popup.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_locale/widgets/zv_locale_picker.h>
#include <pkg_melvane_api/io/vertx_event_bus.h>
#include <pkg_melvane_api/stubs/configuration.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>
#include <pkg_widgets/animations/zv_tetris_animation.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/misc/zv_text_color.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/third_party/modals/modals.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A label that reads its text in the scaffold's language each time the drawer draws it.
std::function<QString()> label(bool dutch, const char16_t* english, const char16_t* nl)
{
    // The language is settled here and the text copied into the function, so a change of language
    // shows once the drawer is rendered again.
    const QString text = QString::fromUtf16(dutch ? nl : english);
    return [text] { return text; };
}

std::function<QString()> label(const char16_t* both)
{
    const QString text = QString::fromUtf16(both);
    return [text] { return text; };
}

QWidget* verticalDivider(const QColor& color)
{
    return ZVApplicationSubToolbar::divider(color);
}

// Each control of the app bar carries its tag, so that the one made in its place on a rebuild can be found.
constexpr char barControlProperty[] = "zvBarControl";
// The menu button is not among the actions, so barControl handles this tag by itself and returns
// m_menuButton.
const QString menuControlTag = QStringLiteral("menu");

bool showsDutch(const QWidget* widget)
{
    return widget->locale().language() == QLocale::Dutch;
}

// The app-bar controls whose every use asks the server.
bool needsServer(const QString& tag)
{
    // Compared with the exact tags that _renderActions uses. A control not named here, such as the
    // logout button, stays enabled while the connection is down.
    return tag == QLatin1String("zv-customer-picker") || tag == QLatin1String("zv-shop-cart-button")
        || tag == QLatin1String("zv-debug-user-groups-picker") || tag == QLatin1String("zv-user-record-edit-button");
}

} // namespace

ZVEditionScaffold::ZVEditionScaffold(const QString& key, const QLoggingCategory& category, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
    , m_category(category)
    , m_user(ServiceRegistry::find<ZVUserModel>())
{
    setObjectName(key.isEmpty() ? QStringLiteral("editionScaffold") : key);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("appBar"));
    m_appBar->setFixedHeight(appBarHeight);
    m_appBar->setAutoFillBackground(true);
    m_appBarRow = new QHBoxLayout(m_appBar);
    m_appBarRow->setContentsMargins(0, 0, 16, 0);
    m_appBarRow->setSpacing(0);
    m_column->addWidget(m_appBar);
    m_connection = new ZVConnectionBanner;
    m_column->addWidget(m_connection);
    // Controls that need the server tell so while it cannot be reached, and work again once it is back.
    connect(m_connection, &ZVConnectionBanner::connectionChanged, this, &ZVEditionScaffold::requestRebuild);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("body"));
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_body, 1);
    // A click on the scrim ends in closeDrawer, the same way out as Escape and the launch of an
    // application.
    m_scrim = new ZVScrim(
        this, [this] { closeDrawer(); }, QStringLiteral("drawerScrim"));
    if (m_user)
        connect(m_user, &ZVApiUserModel::changed, this, &ZVEditionScaffold::requestRebuild);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVEditionScaffold::requestRebuild);
}

ZVEditionScaffold::~ZVEditionScaffold()
{
    // Cancelled first, so that no record or event reaches a frame that is being taken apart.
    m_storeListener.cancel();
    m_basicDataReady.cancel();
}

bool ZVEditionScaffold::event(QEvent* event)
{
    // The base class handles the event first; initState then works on a widget that has already
    // taken in its new parent or language.
    const bool result = QWidget::event(event);
    // The providers above the frame are there only once it has a parent; the registry creates it without one.
    if (event->type() == QEvent::ParentChange && parentWidget() && !m_initialised)
        initState();
    else if (event->type() == QEvent::LocaleChange && m_initialised)
        requestRebuild();
    return result;
}

// Meant for the end of an edition's constructor: a widget created with a parent starts here, one
// created without a parent starts from event. The flag keeps the two ways from both running
// initState.
void ZVEditionScaffold::initialiseIfParented()
{
    if (parentWidget() && !m_initialised)
        initState();
}

void ZVEditionScaffold::initState()
{
    // Set before the rest, because rebuild returns at once without it and a further parent change
    // must not start the setup again.
    m_initialised = true;
    // The edition's rules are in place before the first rebuild creates the desktop and the
    // controls.
    initProviders();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        m_basicDataReady = bus->BasicDataEventHandling.OnBasicDataReady(this, &ZVEditionScaffold::_EB_BasicDataReady);
    if (auto* records = ServiceRegistry::find<RecordStore>()) {
        // The listener holds a guarded pointer, so a record stored after the frame has gone is
        // ignored.
        QPointer<ZVEditionScaffold> self(this);
        m_storeListener = records->actions.store.listen([self](const DatabaseObject& record) {
            if (self)
                self->_ON_RootFolderChanged(record);
        });
    }
    rebuild();
}

ZVUserModel* ZVEditionScaffold::userModel() const
{
    return m_user;
}

bool ZVEditionScaffold::isEventBusOpen() const
{
    // A bus that is not registered counts as closed. The bar then has no actions, the drawer does
    // not open and the body shows the waiting animation.
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    return bus && bus->isOpen();
}

bool ZVEditionScaffold::groups(const QStringList& names) const
{
    // Without a user no group matches, so the entries that depend on groups stay hidden until a
    // login.
    if (!m_user)
        return false;
    if (!m_user->isRootUserWithoutDebugGroups())
        return m_user->isValidForUserGroups(names);
    // A root user with no debug groups chosen is judged by the groups of the account itself: with
    // "dev" alone, a question for "admin" or "dev" is true and one for "tester" is false. Other
    // users are judged by the user model.
    const QSet<QString> own = m_user->userGroups();
    return std::any_of(names.cbegin(), names.cend(), [&own](const QString& name) { return own.contains(name); });
}

bool ZVEditionScaffold::rootFolder(const QString& name) const
{
    const auto* folders = ServiceRegistry::find<FoldersStore>();
    return folders && folders->isRootFolderAvailable(name);
}

bool ZVEditionScaffold::_shouldRenderManagement() const
{
    // The administration is the maker's administrators': only they may save what it edits.
    return m_user && m_user->isRootUser() && m_user->userGroups().contains(QStringLiteral("admin"));
}

bool ZVEditionScaffold::_shouldRenderCustomerPicker() const
{
    return m_user && m_user->isRootUser();
}

bool ZVEditionScaffold::_shouldRenderMetrics() const
{
    return groups({ QStringLiteral("admin"), QStringLiteral("dev") });
}

bool ZVEditionScaffold::_shouldRenderFileSystem() const
{
    return groups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
}

bool ZVEditionScaffold::_shouldRenderBeeldbank() const
{
    // The group alone is not enough, the root folder must exist too. When the folder is stored
    // later, _ON_RootFolderChanged asks for a rebuild and this is tested again.
    return groups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager"),
               QStringLiteral("beeldbank") })
        && rootFolder(QStringLiteral("Beeldbank"));
}

bool ZVEditionScaffold::_shouldRenderShopDnaReadWrite() const
{
    return groups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager"), QStringLiteral("dna") })
        && rootFolder(QStringLiteral("DNA"));
}

bool ZVEditionScaffold::_shouldRenderShopDnaReadOnly() const
{
    // Differs from the read-write test in its last group: "admin", "dev" and "manager" stand in
    // both lists, so such a user can get both DNA entries in the drawer.
    return groups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager"),
               QStringLiteral("dnaviewer") })
        && rootFolder(QStringLiteral("DNA"));
}

bool ZVEditionScaffold::_shouldRenderShopCart() const
{
    return groups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager"), QStringLiteral("shop") })
        && rootFolder(QStringLiteral("Shop"));
}

bool ZVEditionScaffold::_shouldRenderTestApplication() const
{
    return groups({ QStringLiteral("tester") });
}

bool ZVEditionScaffold::_shouldRenderMenuIconEnabled() const
{
    // Follows the conditions of the shared drawer entries; a new conditional entry needs its test
    // here too, or a user who has just that one finds the icon disabled. Chatroom and the
    // edition's own entries do not enable the icon.
    return _shouldRenderBeeldbank() || _shouldRenderFileSystem() || _shouldRenderManagement() || _shouldRenderMetrics()
        || _shouldRenderShopCart() || _shouldRenderShopDnaReadOnly() || _shouldRenderShopDnaReadWrite()
        || _shouldRenderTestApplication();
}

QColor ZVEditionScaffold::appBarColor() const
{
    return ZVActiveTheme::theme().colorScheme.primary;
}

QList<std::optional<ZVDrawerMenuItem>> ZVEditionScaffold::editionMenuItems(bool)
{
    return {};
}

void ZVEditionScaffold::retire()
{
    // From here on rebuild returns at once, even for a request that is still waiting.
    m_retired = true;
    m_storeListener.cancel();
    m_basicDataReady.cancel();
    // Its screens live on until the next turn of the loop, beside those of the scaffold that takes its place: they
    // must not also answer what is announced meanwhile (a customer switch's toast would show twice).
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        // Both the frame and the objects at any depth below it are taken off the bus, as the
        // screens subscribe under their own names as owners.
        bus->_disconnectOwner(this);
        for (const QObject* inside : findChildren<QObject*>())
            bus->_disconnectOwner(inside);
    }
}

void ZVEditionScaffold::requestRebuild()
{
    // A login changes the user model field by field, each change a signal: the bar is made again once for all of
    // them.
    m_rebuildCall.request();
}

// Works in three steps whose order matters. First it notes what is about to be lost: the control
// with the keyboard, the open popup and the place of the keys inside it. Then it takes the old bar
// apart and builds the new one. Last it puts the focus, the drawer and the popup back, finding the
// new controls by their tags, since the old widgets are only hidden and wait for deletion.
void ZVEditionScaffold::rebuild()
{
    // This run covers a request that is still waiting, so the bar is not made a second time for
    // it.
    m_rebuildCall.cancel();
    if (!m_initialised || m_retired)
        return;
    // The control that has the keyboard is made again below; the keyboard goes on with the new one instead of
    // moving to whatever follows the old one when it is hidden.
    const QString focusedControl = barControlWithFocus();
    // What lies open over the bar goes with it: a control's popup, which the control made in its place opens again,
    // and the drawer, opened again below. The keys that were in it go to the same place in the new one.
    for (const QString& tag : std::as_const(m_actionTags)) {
        // An open popup is noted under its control's tag. If that control's popup has been closed
        // since, the note is cleared, so that a popup the user closed does not come back.
        if (const ZVAppBarPopup* owner = barPopup(tag); owner && owner->openPopup())
            m_popupControl = tag;
        else if (owner && tag == m_popupControl)
            m_popupControl.clear();
    }
    QWidget* focused = window()->focusWidget();
    // True for keys in a popup but not in the drawer, since isOverBar answers for both; the drawer
    // sees to its own focus when it closes and opens.
    const bool keysInPopup = focused && !(m_drawer && m_drawer->isAncestorOf(focused)) && isOverBar(focused);
    // Asked after the loop above, because isOverBar looks at the popup of m_popupControl. The path
    // is kept while a popup or the drawer is open even if the keys are elsewhere now, as the
    // return from an earlier rebuild may still be due.
    if (focused && isOverBar(focused))
        m_keysOverBar = FocusReturn::pathOf(focused);
    else if (m_popupControl.isEmpty() && !isDrawerOpen())
        m_keysOverBar.clear();
    while (QLayoutItem* item = m_appBarRow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deleted later, since a control of the bar may be what asked for this rebuild; its modal anchors are
            // released now, so that the controls made in their place can take their tags.
            releaseModalAnchors(widget);
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item to the caller. Deleting it leaves the widget alone, and the
        // stretch has no widget at all.
        delete item;
    }
    auto* leading = new QWidget;
    leading->setFixedWidth(appBarHeight);
    auto* leadingLayout = new QHBoxLayout(leading);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    leadingLayout->addWidget(_renderMenuIcon(), 0, Qt::AlignCenter);
    m_appBarRow->addWidget(leading);
    m_title = renderTitle();
    m_title->setObjectName(QStringLiteral("title"));
    m_appBarRow->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_appBarRow->addStretch(1);
    _renderActions();
    // The actions take the bar's whole height, so that their dividers reach to 10 from its edges.
    if (m_actions)
        m_appBarRow->addWidget(m_actions);
    paintAppBar();
    // Null when nothing in the bar had the keyboard or when the control is no longer shown; the
    // focus is then left as it is.
    if (QWidget* control = barControl(focusedControl)) {
        // Shown now rather than when the bar's layout gets to it: Qt moves the keyboard off a hidden widget.
        for (QWidget* shown = control; shown != m_appBar; shown = shown->parentWidget())
            shown->show();
        control->setFocus(Qt::OtherFocusReason);
    }

    // Does nothing while connection and customer are the same, so open applications survive a
    // rebuild of the bar.
    _renderBody();
    if (isDrawerOpen()) {
        // The entries follow the user model and the root folders while the drawer is open.
        closeDrawer();
        // openDrawer does nothing while a drawer is open, hence the close before it. If the
        // connection has gone, no new drawer is rendered and it stays closed.
        openDrawer();
    }
    if (ZVAppBarPopup* owner = barPopup(m_popupControl)) {
        QWidget* opener = owner->popupOpener();
        // The popup follows its opener, which must be on screen for it.
        for (QWidget* shown = opener; shown && shown != m_appBar; shown = shown->parentWidget())
            shown->show();
        // The keys go back to the opener when the popup closes.
        if (keysInPopup && opener->isEnabled())
            opener->setFocus(Qt::OtherFocusReason);
        owner->reopenPopup();
    }
    // After the popup, which shows after this turn.
    if (!m_keysOverBar.isEmpty())
        QTimer::singleShot(0, this, &ZVEditionScaffold::returnKeysOverBar);
    // Sent last, when bar, body and drawer are all in their new state; a run that returned early
    // sends nothing.
    emit rebuilt();
}

ZVAppBarPopup* ZVEditionScaffold::barPopup(const QString& tag) const
{
    // Null both for a control that is not in the bar and for one that has no popup, so callers
    // need a single test.
    return dynamic_cast<ZVAppBarPopup*>(barControl(tag));
}

bool ZVEditionScaffold::isOverBar(const QWidget* widget) const
{
    // Covers the drawer and the popup of m_popupControl, not the popups of other controls; that
    // field has to be up to date before the question is asked.
    if (m_drawer && m_drawer->isAncestorOf(widget))
        return true;
    const ZVAppBarPopup* owner = barPopup(m_popupControl);
    const QWidget* popup = owner ? owner->openPopup() : nullptr;
    return popup && popup->isAncestorOf(widget);
}

void ZVEditionScaffold::returnKeysOverBar()
{
    // Looks up the widget at the remembered place among the new ones. If there is none yet, or it
    // is disabled, the path is kept, so that a later rebuild can try again.
    QWidget* successor = FocusReturn::successorOf(m_keysOverBar);
    // Only into what was opened again; anywhere else the keys stay where they are.
    if (!successor || !isOverBar(successor) || !successor->isEnabled())
        return;
    m_keysOverBar.clear();
    successor->setFocus(Qt::OtherFocusReason);
}

QString ZVEditionScaffold::barControlWithFocus() const
{
    // Walks up from the focused widget, since the keyboard may be in a field inside a control
    // while the tag sits on the control itself. The bar is where the walk ends.
    for (const QWidget* widget = window()->focusWidget(); widget && widget != m_appBar;
         widget = widget->parentWidget()) {
        const QVariant tag = widget->property(barControlProperty);
        // A tagged widget outside the bar does not count; the walk goes on to its parents.
        if (tag.isValid() && m_appBar->isAncestorOf(widget))
            return tag.toString();
    }
    return {};
}

QWidget* ZVEditionScaffold::barControl(const QString& tag) const
{
    // Needed for the search below: dividers carry no tag, which reads as an empty string, and an
    // empty search would find the first of them.
    if (tag.isEmpty())
        return nullptr;
    if (tag == menuControlTag)
        return m_menuButton;
    if (!m_actions)
        return nullptr;
    // Direct children are enough, as the row's controls are added straight to m_actions. The
    // hidden controls of the last rebuild are under the old widget and cannot be found here.
    const auto controls = m_actions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto found = std::find_if(controls.cbegin(), controls.cend(),
        [&tag](const QWidget* control) { return control->property(barControlProperty).toString() == tag; });
    return found == controls.cend() ? nullptr : *found;
}

void ZVEditionScaffold::paintAppBar()
{
    const auto& scheme = ZVActiveTheme::theme().colorScheme;
    QPalette palette = m_appBar->palette();
    const QColor bar = appBarColor();
    palette.setColor(QPalette::Window, bar);
    // The controls draw their focus ring in the highlight colour, which a bar of that colour hides: there the ring
    // takes the bar's ink, as the icons do.
    const QColor ring = QApplication::palette().color(QPalette::Highlight);
    // The ring comes from the application's palette and not from the bar's, which may still hold
    // the substitute of an earlier run. Comparing rgb() leaves transparency out.
    palette.setColor(QPalette::Highlight, ring.rgb() == bar.rgb() ? scheme.onPrimary : ring);
    m_appBar->setPalette(palette);
    ZVTextColor::apply(m_appBar, scheme.onPrimary);
    m_appBar->setProperty(ZVIcon::colorProperty, scheme.onPrimary);
}

QWidget* ZVEditionScaffold::_renderMenuIcon()
{
    const bool enabled = _shouldRenderMenuIconEnabled();
    // The button of the last rebuild is hidden and waits for deletion; from here on the field
    // names its successor, which closeDrawer and barControl use.
    m_menuButton = new ZVIconButton(ZVIcons::applications,
        [this] {
            if (!isDrawerOpen())
                openDrawer();
        },
        { .disabled = !enabled });
    m_menuButton->setObjectName(QStringLiteral("menuIcon"));
    m_menuButton->setProperty(barControlProperty, menuControlTag);
    m_menuButton->setEnabled(enabled);
    return m_menuButton;
}

void ZVEditionScaffold::_renderActions()
{
    // Emptied before the test, so that with a closed bus rebuild adds no actions and the tag list
    // names none. The old widget is already out of the bar and due for deletion.
    m_actions = nullptr;
    m_actionTags.clear();
    if (!isEventBusOpen())
        return;
    struct Action
    {
        QString tag;
        bool show;
        std::optional<JsonObjectV2> parameters;
    };
    JsonObjectV2 cart;
    cart.put(QStringLiteral("popupWidth"), JsonValue(qint64(360)));
    cart.put(QStringLiteral("shopCartAppTag"), JsonValue(QStringLiteral("zv-shop-cart-app")));
    cart.put(QStringLiteral("shopAppTag"), JsonValue(QStringLiteral("zv-shop-app")));
    cart.put(QStringLiteral("trunkFormTag"), JsonValue(QStringLiteral("zv-shop-order-trunk-form-slideout")));
    cart.put(QStringLiteral("fileRecordViewerTag"), JsonValue(QStringLiteral("zv-file-record-viewer-slideout")));
    cart.put(QStringLiteral("pdfTemplateFormTag"),
        JsonValue(QStringLiteral("zv-shop-order-user-item-form-pdf-template-slideout")));
    JsonObjectV2 withoutLabel;
    withoutLabel.put(QStringLiteral("showLabel"), JsonValue(false));
    JsonObjectV2 withLabel;
    withLabel.put(QStringLiteral("showLabel"), JsonValue(true));
    withLabel.put(QStringLiteral("onPrimary"), JsonValue(logoutOnPrimary()));
    // The order here is the order in the bar from left to right. Whether an action shows is worked
    // out anew on each rebuild, so a change of groups or folders needs no other handling.
    const QList<Action> actions {
        { QStringLiteral("zv-customer-picker"), _shouldRenderCustomerPicker(), std::nullopt },
        { QStringLiteral("zv-user-info"), true, std::nullopt },
        { QStringLiteral("zv-shop-cart-button"), _shouldRenderShopCart(), cart },
        { QStringLiteral("zv-debug-user-groups-picker"), _shouldRenderUserGroupsPicker(), std::nullopt },
        { QStringLiteral("zv-user-record-edit-button"), true, withoutLabel },
        { QStringLiteral("zv-logout-button"), true, withLabel },
    };

    m_actions = new QWidget;
    m_actions->setObjectName(QStringLiteral("actions"));
    auto* row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The leading empty box: a divider stands between it and the first action too.
    auto* empty = new QWidget;
    empty->setFixedSize(0, 0);
    row->addWidget(empty);
    const auto add = [this, row](QWidget* component, const QString& tag) {
        // Stretched, not centred: a centred divider gets its own height, which leaves no room for the line.
        row->addWidget(verticalDivider(dividerColor()));
        row->addWidget(component, 0, Qt::AlignVCenter);
        // The property lets barControl find this control after a rebuild, and the list lets
        // rebuild go through the controls for open popups; a control needs both.
        component->setProperty(barControlProperty, tag);
        m_actionTags << tag;
    };
    const ZVWidgetFactory factory;
    // Apart from the test at the top: with an open bus the actions are made, and the banner's
    // state then decides whether those that need the server can be used.
    const bool connected = m_connection->isConnected();
    for (const Action& action : actions) {
        if (!action.show)
            continue;
        // Components that are not registered are left out, like unknown tags anywhere else.
        const auto creator = factory.factory(action.tag);
        if (!creator)
            continue;
        QWidget* component = nullptr;
        // One component that fails is logged and left out, and the actions after it are still
        // made.
        try {
            component = (*creator)(QString(), action.parameters);
        } catch (const std::exception& error) {
            QMessageLogger().critical(m_category).noquote() << QStringLiteral("Creating ") + action.tag
                    + QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
        }
        if (!component)
            continue;
        if (!connected && needsServer(action.tag)) {
            // Disabled rather than left out, so the bar keeps its layout and the tooltip can give
            // the reason; the next connectionChanged asks for a rebuild.
            component->setEnabled(false);
            component->setToolTip(notConnectedText(showsDutch(this)));
        }
        add(component, action.tag);
    }
    if (auto* locale = ServiceRegistry::find<ZVLocaleModel>()) {
        // Made directly and not through the factory, and added after the loop, so it stands last
        // in the bar.
        auto* picker = new ZVLocalePicker(locale, true);
        picker->setObjectName(QStringLiteral("localePicker"));
        const ZVColorScheme& scheme = ZVActiveTheme::theme().colorScheme;
        ZVTextColor::applyOnBar(picker, scheme.primary, scheme.onPrimary);
        add(picker, QStringLiteral("zv-locale-picker"));
    }
}

void ZVEditionScaffold::_renderBody()
{
    // The body has two states, chosen by the bus. A lost connection that closes the bus replaces
    // the desktop with the animation, and the desktop made after it opens again is a new one.
    const bool open = isEventBusOpen();
    const QString customer = m_user ? m_user->customerName() : QString();
    // The desktop is keyed by the customer, so impersonating another customer builds a fresh one.
    const QString key = open ? QStringLiteral("desktop-") + customer : QStringLiteral("waiting");
    // The test that lets the desktop outlive rebuilds: for a customer "Noord" the key stays
    // "desktop-Noord" however often the groups, theme or language change.
    if (key == m_bodyKey && m_bodyContent)
        return;
    m_bodyKey = key;
    if (m_bodyContent) {
        // A control inside the old desktop may be what ended the session or the connection: it goes once that
        // handler has returned.
        m_body->layout()->removeWidget(m_bodyContent);
        m_bodyContent->hide();
        m_bodyContent->deleteLater();
    }
    if (open) {
        m_bodyContent = new ZVDesktop(customer, m_body);
    } else {
        auto* waiting = new QWidget(m_body);
        auto* centre = new QVBoxLayout(waiting);
        centre->addWidget(new ZVTetrisAnimation, 0, Qt::AlignCenter);
        m_bodyContent = waiting;
    }
    m_bodyContent->setObjectName(open ? QStringLiteral("desktop") : QStringLiteral("waiting"));
    m_body->layout()->addWidget(m_bodyContent);
}

QWidget* ZVEditionScaffold::_renderDrawerHeader()
{
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    const auto& scheme = theme.colorScheme;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setFixedHeight(appBarHeight);
    header->setAutoFillBackground(true);
    // The selector names the header by its object name, so the border is not passed on to the
    // widgets inside it.
    header->setStyleSheet(QStringLiteral("#drawerHeader { background: %1; border-bottom: 1px solid black; }")
                              .arg(scheme.secondary.name()));
    header->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(header);
    // A title on the secondary colour, as the app bar's heading is on the primary one.
    auto* caption = new ZVLabel([] { return QStringLiteral("Carvelle 4.0"); }, ViewType::form,
        { .style = { .fontSize = theme.textTheme.titleLarge.size,
              .weight = theme.textTheme.titleLarge.weight,
              .color = scheme.onSecondary } });
    layout->addWidget(caption, 0, Qt::AlignCenter);
    return header;
}

std::optional<ZVDrawerMenuItem> ZVEditionScaffold::_renderMenuItem(ZVIcons icon, std::function<QString()> label,
    const QString& componentTag, const QString& componentUnique, const QString& payload, bool show,
    const QList<std::optional<ZVDrawerSubMenuItem>>& subMenuItems)
{
    // The component id stays empty in the entry; _ON_StartApplication gives one to each launch, so
    // choosing an entry twice starts two different ids.
    const ZVApplicationInfo info {
        .componentId = QString(), .componentTag = componentTag, .componentUnique = componentUnique, .payload = payload
    };
    // The choice may come after the frame has gone; the guarded pointer then makes it do nothing.
    QPointer<ZVEditionScaffold> self(this);
    return ZVDrawerMenuItem::render<ZVApplicationInfo>(
        icon, info, std::move(label),
        [self](const ZVApplicationInfo& chosen) {
            if (self)
                self->_ON_StartApplication(chosen);
        },
        show, ZVDrawerMenuItem::present(subMenuItems), ZVActiveTheme::theme());
}

std::optional<ZVDrawerSubMenuItem> ZVEditionScaffold::_renderSubMenuItem(
    const QString& componentTag, ZVIcons icon, std::function<QString()> label, bool show)
{
    const ZVApplicationInfo info { .componentId = QString(), .componentTag = componentTag };
    QPointer<ZVEditionScaffold> self(this);
    return ZVDrawerSubMenuItem::render<ZVApplicationInfo>(
        icon, info, std::move(label),
        [self](const ZVApplicationInfo& chosen) {
            if (self)
                self->_ON_StartApplication(chosen);
        },
        show, ZVActiveTheme::theme());
}

QWidget* ZVEditionScaffold::_renderDrawer()
{
    if (!isEventBusOpen())
        return nullptr;
    // Language, groups and captions are read once for the whole drawer. A change while it is open
    // shows because rebuild closes it and renders another.
    const bool dutch = showsDutch(this);
    const bool shop = _shouldRenderShopCart();
    // A piece of JSON shared by the two DNA entries. Joined with the text around it, the first
    // gives {"readOnly":false,"path":"DNA","fields":["regio","filiaalnaam"]}; the comma before it
    // and the closing brace after it stand in the entries.
    const QString fields = QStringLiteral("\"fields\":[\"regio\",\"filiaalnaam\"]");

    const bool plural = pluralCaptions();
    // Chooses among four texts by number and language: in a plural edition the customers entry
    // reads "Customers" or "Klanten", in a singular one "Customer" or "Klant".
    const auto counted
        = [dutch, plural](const char16_t* one, const char16_t* many, const char16_t* nlOne, const char16_t* nlMany) {
              return label(dutch, plural ? many : one, plural ? nlMany : nlOne);
          };
    const QList<std::optional<ZVDrawerSubMenuItem>> management {
        _renderSubMenuItem(QStringLiteral("zv-customers-app"), ZVIcons::customer,
            counted(u"Customer", u"Customers", u"Klant", u"Klanten")),
        _renderSubMenuItem(
            QStringLiteral("zv-users-app"), ZVIcons::user, counted(u"User", u"Users", u"Gebruiker", u"Gebruikers")),
        _renderSubMenuItem(QStringLiteral("zv-user-groups-app"), ZVIcons::userGroup,
            counted(u"User-group", u"User-groups", u"Gebruikersgroep", u"Gebruikersgroepen")),
        _renderSubMenuItem(QStringLiteral("zv-user-settings-app"), ZVIcons::userSettings,
            counted(u"User setting", u"User settings", u"Gebruiker instelling", u"Gebruikers instellingen")),
        _renderSubMenuItem(QStringLiteral("zv-metadata-definitions-app"), ZVIcons::metadata,
            counted(u"Metadata-definition", u"Metadata-definitions", u"Metadata-definitie", u"Metadata-definities")),
        _renderSubMenuItem(QStringLiteral("zv-import-definitions-app"), ZVIcons::importExport,
            counted(u"Import definition", u"Import definitions", u"Import definitie", u"Import definities")),
        _renderSubMenuItem(QStringLiteral("zv-json-import-app"), ZVIcons::fileUpload,
            label(dutch, u"JSON import", u"JSON importeren")),
    };
    const QList<std::optional<ZVDrawerSubMenuItem>> metrics {
        _renderSubMenuItem(QStringLiteral("zv-metrics-vertx-app"), ZVIcons::chart, label(u"Vertx metrics")),
        _renderSubMenuItem(QStringLiteral("zv-metrics-machine-app"), ZVIcons::server, label(u"Machine metrics")),
        _renderSubMenuItem(QStringLiteral("zv-metrics-diskspace-app"), ZVIcons::diskFull,
            label(dutch, u"Server disk information", u"Server schijf informatie")),
        _renderSubMenuItem(QStringLiteral("zv-batch-job-overview-app"), ZVIcons::list,
            label(dutch, u"Batch jobs", u"Batch opdrachten")),
        _renderSubMenuItem(
            QStringLiteral("zv-log-overview-app"), ZVIcons::list, label(dutch, u"Log List", u"Logboekvermeldingen")),
        _renderSubMenuItem(QStringLiteral("zv-shop-orders-app"), ZVIcons::shoppingBasket,
            counted(u"Webshop order", u"Webshop orders", u"Webwinkel order", u"Webwinkel orders"), shop),
    };

    // The image bank and both DNA entries open the same application as "Files and folders"; the
    // payload sets path and mode, and the unique names "imagebank", "dna" and "dna-readonly" tell
    // them apart.
    QList<std::optional<ZVDrawerMenuItem>> entries {
        _renderMenuItem(ZVIcons::settings, label(dutch, u"Management", u"Beheer"), {}, {}, {},
            _shouldRenderManagement(), management),
        _renderMenuItem(
            ZVIcons::chart, label(dutch, u"Metrics", u"Statistieken"), {}, {}, {}, _shouldRenderMetrics(), metrics),
        _renderMenuItem(ZVIcons::chatMessage, label(u"Chatroom"), QStringLiteral("zv-chat-room-app")),
        _renderMenuItem(ZVIcons::fileSystem, label(dutch, u"Files and folders", u"Bestanden en mappen"),
            QStringLiteral("zv-file-system-app"), {}, {}, _shouldRenderFileSystem()),
        _renderMenuItem(ZVIcons::imagebank, label(dutch, u"Imagebank", u"Beeldbank"),
            QStringLiteral("zv-file-system-app"), QStringLiteral("imagebank"),
            QStringLiteral("{\"readOnly\":false,\"path\":\"Beeldbank\",\"viewtype\":\"tile\"}"),
            _shouldRenderBeeldbank()),
        _renderMenuItem(ZVIcons::dna, label(dutch, u"Shop DNA", u"Winkel DNA"), QStringLiteral("zv-file-system-app"),
            QStringLiteral("dna"), QStringLiteral("{\"readOnly\":false,\"path\":\"DNA\",") + fields + QLatin1Char('}'),
            _shouldRenderShopDnaReadWrite()),
        _renderMenuItem(ZVIcons::dna, label(dutch, u"Shop DNA (read only)", u"Winkel DNA (lezen)"),
            QStringLiteral("zv-file-system-app"), QStringLiteral("dna-readonly"),
            QStringLiteral("{\"readOnly\":true,\"path\":\"DNA\",") + fields + QLatin1Char('}'),
            _shouldRenderShopDnaReadOnly()),
        _renderMenuItem(ZVIcons::shoppingCart, label(dutch, u"Shop cart", u"Winkelwagen"),
            QStringLiteral("zv-shop-cart-app"), {}, {}, shop),
        _renderMenuItem(ZVIcons::shoppingBasket, label(dutch, u"Webshop", u"Webwinkel"), QStringLiteral("zv-shop-app"),
            {}, {}, shop),
        // Managers and shop users, who have no Metrics entry to reach the orders under.
        _renderMenuItem(ZVIcons::shoppingBasket, label(dutch, u"Webshop orders", u"Webwinkel orders"),
            QStringLiteral("zv-shop-orders-app"), {}, {}, shop && !_shouldRenderMetrics()),
    };
    // The edition's own entries come after the shared ones and before the test application, which
    // stays last.
    entries << editionMenuItems(dutch);
    entries << _renderMenuItem(ZVIcons::devices, label(dutch, u"Test application", u"Test applicatie"),
        QStringLiteral("zv-test-app"), {}, {}, _shouldRenderTestApplication());

    // At least the height of the header, so that a very low window still gives the menu a valid
    // size.
    const int height = window() ? window()->height() : this->height();
    auto* menu = new ZVDrawerMenu(_renderDrawerHeader(), ZVDrawerMenuItem::present(entries), QColor(0xFFCFD8DC),
        appBarHeight, QSize(drawerWidth, qMax(height, appBarHeight)));
    menu->setObjectName(QStringLiteral("drawerMenu"));
    // It stays as high as the window while the window is resized under it.
    if (window())
        menu->followHeightOf(window());
    return menu;
}

void ZVEditionScaffold::openDrawer()
{
    if (isDrawerOpen())
        return;
    // Null while the bus is closed; the scrim then stays hidden too, as it would otherwise cover
    // the frame with nothing above it.
    QWidget* drawer = _renderDrawer();
    if (!drawer)
        return;
    m_drawer = drawer;
    // Qt hides a widget when its parent changes, so show has to come after this, and the geometry
    // is relative to the new parent.
    m_drawer->setParent(this);
    layoutDrawer();
    m_scrim->show();
    // The scrim is raised first and the drawer after it, which puts the drawer above the scrim and
    // the scrim above everything else in the frame.
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
    if (ZVDrawerMenu* menu = drawerMenu())
        menu->focusFirstEntry();
}

void ZVEditionScaffold::closeDrawer()
{
    if (!m_drawer)
        return;
    // Asked before the drawer is hidden, because hiding it moves the focus away and the answer
    // would be lost.
    const bool hadFocus = m_drawer->isAncestorOf(focusWidget());
    // The drawer may be closing from inside one of its own handlers.
    m_drawer->hide();
    m_drawer->deleteLater();
    // Emptied at once although the widget lives a little longer: rebuild opens a new drawer in the
    // same turn and must not find the old one.
    m_drawer = nullptr;
    m_scrim->hide();
    // The keys go back to the menu button only if they were in the drawer; focus elsewhere is not
    // disturbed.
    if (hadFocus && m_menuButton)
        m_menuButton->setFocus(Qt::OtherFocusReason);
}

void ZVEditionScaffold::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken while the drawer is open; otherwise it goes on to the base class like other
    // keys.
    if (event->key() == Qt::Key_Escape && isDrawerOpen()) {
        closeDrawer();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

ZVDrawerMenu* ZVEditionScaffold::drawerMenu() const
{
    return qobject_cast<ZVDrawerMenu*>(m_drawer.data());
}

void ZVEditionScaffold::layoutDrawer()
{
    // The scrim covers the whole frame, the bar included. In a frame narrower than drawerWidth the
    // drawer takes the full width and leaves no scrim beside it.
    m_scrim->setGeometry(rect());
    if (m_drawer)
        m_drawer->setGeometry(0, 0, qMin(drawerWidth, width()), height());
}

void ZVEditionScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutDrawer();
}

void ZVEditionScaffold::_ON_StartApplication(const std::optional<ZVApplicationInfo>& info)
{
    ZVTracerMixin::trace(m_category);
    // The drawer closes first, even when the entry turns out to have nothing to start.
    if (isDrawerOpen())
        closeDrawer();
    if (!info || info->componentTag.trimmed().isEmpty())
        return;
    // The launcher and its copy of the info carry the same new id, so that both speak of the same
    // instance; the entry's own info is not changed.
    const QString id = ZVUuidFactory::instance().newUuid();
    auto* launcher = new ApplicationLauncherService(ServiceRegistry::find<LocalEventBus>());
    launcher->componentId = id;
    launcher->info = info->copyWith(id);
    launcher->doLaunch();
}

void ZVEditionScaffold::_ON_RootFolderChanged(const DatabaseObject& record)
{
    // Called for records of all kinds that are stored, so the cheap tests on class and root come
    // first.
    if (record.klass() != QLatin1String("Folder") || !record.isRoot())
        return;
    const QString name = record.name();
    // These are the names that the conditions above pass to rootFolder, compared with case; a
    // condition on another folder needs its name here, or the bar and drawer do not follow that
    // folder.
    if (name != QLatin1String("Beeldbank") && name != QLatin1String("DNA") && name != QLatin1String("Shop"))
        return;
    ZVTracerMixin::trace(m_category);
    requestRebuild();
}

void ZVEditionScaffold::_EB_BasicDataReady(const BasicDataReadyEvent&)
{
    ZVTracerMixin::trace(m_category);
    // The edition's hook runs before the request, so that what it sets is already there when the
    // bar is made.
    onBasicDataReady();
    requestRebuild();
    // The data comes again after each reconnection; the drawer opens only on the first, after the login.
    if (!std::exchange(m_drawerOpenedOnData, true))
        _openDrawerDelayed();
}

void ZVEditionScaffold::_openDrawerDelayed()
{
    // The frame is the timer's context, so the call is dropped if the frame is deleted before the
    // delay is over.
    QTimer::singleShot(openDrawerDelayMs, this, [this] {
        // The user may have opened the drawer during the delay; it is then left as it is.
        if (!isDrawerOpen())
            openDrawer();
    });
}

QString ZVEditionScaffold::notConnectedText(bool dutch)
{
    return dutch ? QStringLiteral("Niet verbonden met de server") : QStringLiteral("Not connected to the server");
}

QStringList ZVEditionScaffold::dnaExcludedFields(
    const QStringList& names, const QStringList& prefixes, const QString& region)
{
    // Passes straight on to the shared rules; ZVCustomerEditionScaffold calls this for its
    // provider with the names in the definitions store and the edition's prefixes.
    return CustomerRules::excludedDnaFields(names, prefixes, region);
}
