#include "widgets/pickers/zv_customer_picker.h"

#include "core/application/application.h"
#include "core/flux/customers_store.h"
#include "core/flux/data_stores.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/leave_after_saves.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/api/user_group_persister.h>
#include <pkg_melvane_api/io/vertx_event_bus.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_tooltip.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/misc/zv_text_color.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVCustomerPicker, "ZVCustomerPicker")

namespace {

QString nameOf(const DatabaseObject& customer)
{
    return customer.getString(QStringLiteral("name"), QStringLiteral("--"));
}

// Counts the switches of the session, so that the answer of an earlier switch that comes in after a later one
// changes nothing.
int& switchGeneration()
{
    static int generation = 0;
    return generation;
}

// The end of a switch: the user groups of the new customer, then the two events. Runs without the picker, which
// may be rebuilt while the answer is on its way.
void finishSwitch(const QString& customerId)
{
    ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const int generation = switchGeneration();
    UserGroupPersisterGetUserGroupsParameters parameters;
    parameters.customer(customerId);
    const auto announce = [] {
        if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>()) {
            bus->CustomerEventHandling.FireCustomerChanging();
            bus->UserEventHandling.FireUserChanged();
        }
    };
    QObject* context = user ? static_cast<QObject*>(user) : QCoreApplication::instance();
    guarded(context, Melvane::_singleton()
        .UserGroupPersister()
        .GetUserGroups(parameters))
        .then([generation, announce](const UserGroupPersisterGetUserGroupsResult& result) {
                if (generation != switchGeneration())
                    return;
                QSet<QString> groups;
                for (const JsonObjectV2& group : result.objects()) {
                    const QString value = group.getString(QStringLiteral("value"));
                    if (!value.isEmpty())
                        groups.insert(value);
                }
                if (ZVApiUserModel* model = ServiceRegistry::find<ZVApiUserModel>())
                    model->setCustomerUserGroups(groups);
                announce();
            })
        .onFailed([generation, announce](const ErrorResult& error) {
            if (generation != switchGeneration())
                return;
            // The groups stay as they were; the events follow all the same.
            qCWarning(lcZVCustomerPicker).noquote() << "user groups of the customer refused:" << error.status();
            ZVErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(error));
            announce();
        });
}

} // namespace

ZVCustomerPicker::ZVCustomerPicker(QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
{
    setObjectName(QStringLiteral("customerPicker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    m_cookieSettingsName
        = QStringLiteral("zv-customer-picker-settings-") + (user ? user->customerName() : QString());
    m_customerId = user ? user->customerId() : QString();
    m_datastore = ServiceRegistry::find<CustomersStore>();
    if (m_datastore)
        listenToStore(ZVStoreToken(m_datastore));
    if (ZVApiUserModel* model = ServiceRegistry::find<ZVApiUserModel>())
        connect(model, &ZVApiUserModel::changed, this, [this] { setState(); });
    cookieSettings().put(showInactiveKey, false);
    guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
        if (settings.containsKey(showInactiveKey))
            m_showInactive = settings.getBoolean(showInactiveKey, m_showInactive);
        setState();
    });
    rebuild();
}

ZVCustomerPicker::~ZVCustomerPicker()
{
    disposeStoreWatcher();
}

QList<DatabaseObject> ZVCustomerPicker::shownCustomers() const
{
    QList<DatabaseObject> shown;
    if (!m_datastore)
        return shown;
    for (const DatabaseObject& customer : m_datastore->fetchAll()) {
        if (m_showInactive || customer.isActive())
            shown.append(customer);
    }
    return shown;
}

QComboBox* ZVCustomerPicker::rebuildEntries(QWidget* host, QWidget*& content, const QList<DatabaseObject>& entries,
    const QString& selectedId, const QString& kind)
{
    delete content;
    content = new QWidget(host);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    host->layout()->addWidget(content);
    int selected = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].recordId() == selectedId)
            selected = i;
    }
    if (selected < 0) {
        auto* progress = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4, content);
        progress->setObjectName(kind + QStringLiteral("PickerProgress"));
        row->addWidget(progress);
        return nullptr;
    }
    auto* dropdown = new QComboBox(content);
    dropdown->setObjectName(kind + QStringLiteral("Dropdown"));
    for (const DatabaseObject& entry : entries) {
        dropdown->addItem(nameOf(entry), entry.recordId());
        dropdown->setItemData(dropdown->count() - 1, entry.isActive() ? activeText : inactiveText, Qt::ForegroundRole);
    }
    dropdown->setCurrentIndex(selected);
    row->addWidget(dropdown);
    return dropdown;
}

void ZVCustomerPicker::rebuild()
{
    m_checkBox = nullptr;
    const QList<DatabaseObject> customers = shownCustomers();
    m_dropdown = rebuildEntries(this, m_content, customers, m_customerId, QStringLiteral("customer"));
    if (!m_dropdown)
        return;
    const int selected = m_dropdown->currentIndex();
    auto* row = static_cast<QHBoxLayout*>(m_content->layout());
    m_dropdown->setFrame(false);
    // The closed dropdown shows the selection in the app bar's foreground colour, greyed for an inactive customer.
    const ZVColorScheme& scheme = ZVActiveTheme::theme().colorScheme;
    ZVTextColor::applyOnBar(
        m_dropdown, scheme.primary, customers[selected].isActive() ? scheme.onPrimary : inactiveText);
    m_dropdown->setCursor(Qt::PointingHandCursor);
    // The switch rebuilds the app bar that holds this dropdown, so it runs once the dropdown has finished
    // announcing the choice.
    connect(m_dropdown, &QComboBox::activated, this, [this](int index) {
        const QString id = m_dropdown->itemData(index).toString();
        QMetaObject::invokeMethod(this, [this, id] { _ON_CustomerClick(id); }, Qt::QueuedConnection);
    });

    m_checkBox = showInactiveBox(
        m_content, m_showInactive, [this](bool value) { _ON_ShowInactive(value); }, QStringLiteral("customerShowInactive"));
    // On the bar the ring is in the box's own ink: the box takes the room of the bar's icon buttons, so that the ring
    // runs round it with the bar's colour between, instead of on its outline.
    const QSize room = m_checkBox->button()->sizeHint();
    m_checkBox->button()->setFixedSize(room);
    m_checkBox->setFixedSize(room);
    takeBarColours();
    row->addWidget(m_checkBox);
}

void ZVCustomerPicker::takeBarColours()
{
    // The bar hands its colours down once, to the widgets there at that moment: a box made since has the
    // application's highlight, which is the maker's bar colour, and its focus ring would not show.
    if (!m_checkBox)
        return;
    QPalette own = m_checkBox->button()->palette();
    own.setColor(QPalette::Highlight, palette().color(QPalette::Highlight));
    m_checkBox->button()->setPalette(own);
}

void ZVCustomerPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        takeBarColours();
}

ZVCheckBox* ZVCustomerPicker::showInactiveBox(
    QWidget* parent, bool value, std::function<void(bool)> onChanged, const QString& objectName)
{
    auto* box = new ZVCheckBox(value, { .onChanged = std::move(onChanged) }, parent);
    box->setObjectName(objectName);
    const auto showInactiveText = [box] {
        return MelvaneText::of(box).isDutch() ? QStringLiteral("Bekijk inactieve items")
                                              : QStringLiteral("Show inactive items");
    };
    ZVTooltip::install(box, showInactiveText);
    // The box has no text beside it: its name says what it does to the keyboard and to screen readers.
    box->setAccessibleName(showInactiveText());
    return box;
}

void ZVCustomerPicker::_ON_ShowInactive(std::optional<bool> value)
{
    qCInfo(lcZVCustomerPicker) << "ZVCustomerPicker._ON_ShowInactive";
    m_showInactive = value.value_or(m_showInactive);
    setState();
    _doSaveSettings();
}

void ZVCustomerPicker::_doSaveSettings()
{
    cookieSettings().put(showInactiveKey, m_showInactive);
    doSaveCookieSettings();
}

void ZVCustomerPicker::_ON_CustomerClick(const QString& id)
{
    qCInfo(lcZVCustomerPicker) << "ZVCustomerPicker._ON_CustomerClick";
    if (id.isEmpty() || id == m_customerId)
        return;
    const std::optional<DatabaseObject> customer = m_datastore ? m_datastore->fetch(id) : std::nullopt;
    if (!customer) {
        // The session stays where it is, and so does the selection shown.
        setState();
        return;
    }
    // The switch takes the whole desktop away, and with it the edits on screen: as for a logout, the user gives them
    // up first. Until then the dropdown shows the customer the session is in.
    if (LeaveAfterSaves::holdsBack() && m_dropdown)
        m_dropdown->setCurrentIndex(m_dropdown->findData(m_customerId));
    m_leave.leave(this, this,
        { .title = QStringLiteral("Customer"),
            .titleDutch = QStringLiteral("Klant"),
            .message = QStringLiteral("Switching customer once the save has ended"),
            .messageDutch = QStringLiteral("Van klant wisselen zodra het opslaan klaar is") },
        [this, id] { _doSwitchCustomer(id); });
}

void ZVCustomerPicker::_doSwitchCustomer(const QString& id)
{
    // The store may have changed while the user was asked.
    const std::optional<DatabaseObject> customer = m_datastore ? m_datastore->fetch(id) : std::nullopt;
    if (!customer || id == m_customerId)
        return;
    m_customerId = id;
    setState();
    const MelvaneText& texts = MelvaneText::of(this);
    ++switchGeneration();
    if (Application* application = ServiceRegistry::find<Application>())
        application->clearDnaLabels();
    ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString name = nameOf(*customer);
    if (user) {
        user->setCustomerId(id);
        // The application's model applies the customer's theme with the name.
        user->setCustomerName(name);
        user->setDebugUserGroups({});
    }
    LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>();
    if (bus) {
        bus->AlertEventHandling.FireAlert(
            (texts.isDutch() ? QStringLiteral("Omschakelen naar klant '") : QStringLiteral("Switching to customer '"))
            + name + u'\'');
    }
    DataStores::clear(false);
    if (VertxEventBus* eventBus = ServiceRegistry::find<VertxEventBus>())
        eventBus->doClear();
    finishSwitch(id);
}
