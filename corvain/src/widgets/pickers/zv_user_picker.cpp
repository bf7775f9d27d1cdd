/*
 * Lets the user pick one user of the current customer and remembers whether inactive users are
 * listed. Construction starts two independent pieces of work: finding the first selection, for
 * which the store may have to be fetched, and loading the saved settings. Each sets its own flag
 * and then calls reportInitialChoice(), so the owner hears of the first selection only when both
 * are done, whichever ends last. Later changes come through the two handlers, which update the
 * state and report to the owner themselves.
 */
#include "widgets/pickers/zv_user_picker.h"

#include "core/flux/users_store.h"
#include "widgets/pickers/zv_customer_picker.h"

#include "pkg_core/extensions/guarded_future.h"
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/input/zv_check_box.h>

#include <QComboBox>
#include <QHBoxLayout>

Q_LOGGING_CATEGORY(lcZVUserPicker, "ZVUserPicker")

namespace {

QString currentCustomer()
{
    // Without a user model the customer is "", and items() then compares the users' customer field
    // with that.
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

} // namespace

ZVUserPicker::ZVUserPicker(Selection onSelected, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("userPicker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // The customer's name is part of the settings name, so the check box is remembered per
    // customer.
    _cookieSettingsName = QStringLiteral("zv-user-picker-settings-") + (user ? user->customerName() : QString());
    _datastore = ServiceRegistry::find<UsersStore>();
    // Without a store m_choiceKnown stays false, so no first selection is reported.
    if (_datastore) {
        listenToStore(ZVStoreToken(_datastore));
        // A store with at most one id is taken as not filled yet and is fetched first; with two or
        // more the choice is made at once.
        if (_datastore->fetchAllIds().size() <= 1) {
            guarded(this, _datastore->actions.fetch.call()).then([this](QFuture<void>) {
                const QString first = initialChoice();
                if (!first.isEmpty())
                    setState([this, first] { _selectedId = first; });
                m_choiceKnown = true;
                reportInitialChoice();
            });
        } else {
            _selectedId = initialChoice();
            m_choiceKnown = true;
        }
    }
    // Puts the key in place with its default before the load starts.
    cookieSettings().put(ZVCustomerPicker::showInactiveKey, false);
    guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
        if (settings.containsKey(ZVCustomerPicker::showInactiveKey)) {
            _showInactive = settings.getBoolean(ZVCustomerPicker::showInactiveKey, _showInactive);
            setState();
        }
        m_settingsLoaded = true;
        // The owner learns the first choice once the settings are in, after the current call.
        QMetaObject::invokeMethod(this, [this] { reportInitialChoice(); }, Qt::QueuedConnection);
    });
    rebuild();
}

ZVUserPicker::~ZVUserPicker()
{
    // Done here, while the picker's own members still exist, and not left to the base class
    // destructors.
    disposeStoreWatcher();
}

QList<DatabaseObject> ZVUserPicker::items() const
{
    // This entry has no record id and is always at index 0, which initialChoice() relies on.
    DatabaseObject none;
    none.put(QStringLiteral("active"), 1);
    QList<DatabaseObject> list { none };
    if (!_datastore)
        return list;
    const QString customer = currentCustomer();
    for (const DatabaseObject& user : _datastore->fetchAll()) {
        if (user.getString(QStringLiteral("customer")) != customer)
            continue;
        if (_showInactive || user.isActive())
            list << user;
    }
    return list;
}

QString ZVUserPicker::initialChoice() const
{
    const QList<DatabaseObject> entries = items();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // On the own customer the user himself, when the list shows him; else the customer's first user.
    if (user && user->customerId() == user->realCustomerId()) {
        for (const DatabaseObject& entry : entries) {
            // The empty entry has no id; without the first test it would match a user model whose
            // id is empty too.
            if (!entry.recordId().isEmpty() && entry.recordId() == user->userId())
                return entry.recordId();
        }
    }
    // Index 0 is the empty entry, so index 1 is the first real user: for the empty entry, A and B
    // the choice is A, and for the empty entry alone it is "".
    return entries.size() > 1 ? entries.at(1).recordId() : QString();
}

void ZVUserPicker::reportInitialChoice()
{
    // Called from both the fetch and the settings load, so an early call just returns and the
    // later one does the work.
    if (!m_settingsLoaded || !m_choiceKnown || m_initialReported || !_datastore || _selectedId.isEmpty())
        return;
    if (const auto chosen = _datastore->fetch(_selectedId)) {
        // Set only once the store has the user, so a call that does not find him leaves a later
        // one free to report.
        m_initialReported = true;
        report(chosen->recordId());
    }
}

void ZVUserPicker::rebuild()
{
    // Cleared before the early return below, so that checkBox() gives null while there is no
    // dropdown.
    m_checkBox = nullptr;
    const QList<DatabaseObject> entries = items();
    m_dropdown = ZVCustomerPicker::rebuildEntries(this, m_content, entries, _selectedId, QStringLiteral("user"));
    if (!m_dropdown)
        return;
    // The index is used on entries as well, so the dropdown must keep the same order and have a
    // current item.
    const int selected = m_dropdown->currentIndex();
    auto* row = static_cast<QHBoxLayout*>(m_content->layout());
    QPalette palette = m_dropdown->palette();
    palette.setColor(QPalette::ButtonText,
        entries[selected].isActive() ? ZVCustomerPicker::activeText : ZVCustomerPicker::inactiveText);
    palette.setColor(
        QPalette::Text, entries[selected].isActive() ? ZVCustomerPicker::activeText : ZVCustomerPicker::inactiveText);
    m_dropdown->setPalette(palette);
    // activated comes from the user's action only, not from setting the index in code. The id is
    // read at once, but the click is handled from the event loop, after the combo box has finished
    // emitting.
    connect(m_dropdown, &QComboBox::activated, this, [this](int index) {
        const QString id = m_dropdown->itemData(index).toString();
        QMetaObject::invokeMethod(this, [this, id] { _ON_UserClick(id); }, Qt::QueuedConnection);
    });
    m_checkBox = ZVCustomerPicker::showInactiveBox(
        m_content, _showInactive, [this](bool value) { _ON_ShowInactive(value); }, QStringLiteral("userShowInactive"));
    row->addWidget(m_checkBox);
}

void ZVUserPicker::report(const QString& id)
{
    if (m_onSelected)
        m_onSelected(id);
}

void ZVUserPicker::_ON_UserClick(const QString& id)
{
    qCInfo(lcZVUserPicker) << "ZVUserPicker._ON_UserClick";
    if (id == _selectedId)
        return;
    // The user's own pick takes the place of the first report, which might otherwise still follow
    // it.
    m_initialReported = true;
    setState([this, id] { _selectedId = id; });
    // The empty entry stands for no user: the owner hears that too.
    if (id.isEmpty()) {
        report(QString());
        return;
    }
    if (const auto user = _datastore ? _datastore->fetch(id) : std::nullopt)
        report(user->recordId());
}

void ZVUserPicker::_ON_ShowInactive(std::optional<bool> value)
{
    qCInfo(lcZVUserPicker) << "ZVUserPicker._ON_ShowInactive";
    // An empty value leaves the setting as it is.
    setState([this, value] { _showInactive = value.value_or(_showInactive); });
    if (!_selectedId.isEmpty() && _datastore) {
        const auto user = _datastore->fetch(_selectedId);
        // Hiding inactive users also removes a selected inactive one from the list, so the
        // selection is cleared and the owner gets "". An active user stays selected.
        if (user && user->isNotActive() && !_showInactive) {
            setState([this] { _selectedId.clear(); });
            report(QString());
        }
    }
    _doSaveSettings();
}

void ZVUserPicker::_doSaveSettings()
{
    cookieSettings().put(ZVCustomerPicker::showInactiveKey, _showInactive);
    // The result is dropped on purpose: nothing here waits for the save.
    static_cast<void>(doSaveCookieSettings());
}
