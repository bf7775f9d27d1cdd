/*
 * Offers the import definitions of a store in a dropdown and passes the chosen id to a callback.
 * The dropdown is never updated in place: rebuild() deletes it and makes another from the loading
 * flag, the disabled flag, the chosen id and the store's cache. The other methods therefore change
 * their member first and call setState() afterwards.
 */
#include "widgets/pickers/zv_import_definition_picker.h"

#include "core/flux/import_definitions_store.h"
#include "pkg_core/extensions/guarded_future.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVImportDefinitionPicker, "ZVImportDefinitionPicker")

namespace {

QString importDefinitionPickerNameOf(const DatabaseObject& record)
{
    return record.getString(QStringLiteral("name"), QStringLiteral("--"));
}

} // namespace

ZVImportDefinitionPicker::ZVImportDefinitionPicker(
    bool disabled, std::function<void(const QString&)> onSelected, QString initialText, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_disabled(disabled)
    , m_onSelected(std::move(onSelected))
    , m_initialText(std::move(initialText))
{
    setObjectName(QStringLiteral("importDefinitionPicker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_datastore = ServiceRegistry::find<ImportDefinitionsStore>();
    if (m_datastore) {
        // Listening starts before the fetch, so that changes the fetch makes to the store are not
        // missed.
        listenToStore(ZVStoreToken(m_datastore));
        guarded(this, m_datastore->actions.fetch.call()).then([this] {
            m_loading = false;
            setState();
        }).onFailed([this] {
            // A failed fetch was reported by the store; what is cached can still be chosen.
            m_loading = false;
            setState();
        });
    } else {
        // Without a store no fetch will end the loading state, so it ends here; the dropdown then
        // offers only the "--" entry.
        m_loading = false;
    }
    rebuild();
}

ZVImportDefinitionPicker::~ZVImportDefinitionPicker()
{
    disposeStoreWatcher();
}

void ZVImportDefinitionPicker::setDisabledState(bool disabled)
{
    // An unchanged state must not replace a dropdown the user may be working with.
    if (m_disabled == disabled)
        return;
    m_disabled = disabled;
    setState();
}

QString ZVImportDefinitionPicker::selectedName() const
{
    // "--" stands for no choice, for a store that is gone and for an id that is not cached.
    const std::optional<DatabaseObject> record
        = m_datastore && !m_importDefinitionId.isEmpty() ? m_datastore->fetch(m_importDefinitionId) : std::nullopt;
    return record ? importDefinitionPickerNameOf(*record) : QStringLiteral("--");
}

void ZVImportDefinitionPicker::rebuild()
{
    // A choice by the keys makes the dropdown anew: the keys stay with the new one instead of leaving the panel.
    QWidget* focused = QApplication::focusWidget();
    const bool hadKeys = m_dropdown && (m_dropdown == focused || m_dropdown->isAncestorOf(focused));
    // The picker itself holds the focus while the focused dropdown is deleted, and passes it on
    // below.
    if (hadKeys)
        setFocus(Qt::OtherFocusReason);
    delete m_dropdown;
    QList<ZVDropdownOption<QString>> options;
    const auto choose = [this](const QString& id) { _ON_ImportDefinitionClick(id); };
    // This entry carries the empty id, which lets the user take back an earlier choice.
    options.append({ .label = [] { return QStringLiteral("--"); }, .value = QString(), .onSelected = choose });
    if (m_datastore) {
        for (const DatabaseObject& definition : m_datastore->fetchAll()) {
            if (!m_showInactive && !definition.isActive())
                continue;
            // The label is asked for after the loop has ended, so it captures a copy of the name
            // and no reference to the record.
            const QString name = importDefinitionPickerNameOf(definition);
            options.append({ .label = [name] { return name; }, .value = definition.recordId(), .onSelected = choose });
        }
    }
    const bool disabled = m_disabled || m_loading;
    auto* face = new ZVDropdownSelectedItem([this] { return selectedName(); }, std::nullopt, disabled);
    m_dropdown = new ZVDropdown<QString>(
        options, ZVIcons::check, ZVDropdownMode::label, { .child = face, .disabled = disabled }, this);
    m_dropdown->setObjectName(QStringLiteral("importDefinitionDropdown"));
    layout()->addWidget(m_dropdown);
    if (hadKeys) {
        // A child added to a visible parent stays hidden until it is shown, and a hidden widget
        // cannot take the focus right away.
        m_dropdown->show();
        // A dropdown that is off now cannot take them; the picker keeps them for Tab to go on from.
        if (m_dropdown->focusPolicy() & Qt::TabFocus)
            m_dropdown->setFocus(Qt::OtherFocusReason);
    }
}

void ZVImportDefinitionPicker::_ON_ImportDefinitionClick(const QString& id)
{
    qCInfo(lcZVImportDefinitionPicker) << "ZVImportDefinitionPicker._ON_ImportDefinitionClick";
    // The empty option chosen after a definition reports the empty id.
    if (id == m_importDefinitionId)
        return;
    // The id is stored before the redraw that reads it, and the owner is told last, when the
    // picker already holds the new choice.
    m_importDefinitionId = id;
    setState();
    if (m_onSelected)
        m_onSelected(id);
}
