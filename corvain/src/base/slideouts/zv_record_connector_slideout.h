#pragma once

#include "base/applications/zv_profiled_component.h"
#include "base/slideouts/unsaved_edits.h"
#include "core/factories/zv_widget_factory.h"
#include "core/vo/database_object.h"
#include "core/vo/record_reads.h"
#include "widgets/zv_picklist.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class EntityStore;
class RecordStore;
class ZVCancelButton;
class ZVListFilterSimple;
class ZVSaveButton;
class ZVSlideoutScaffold;

// What differs between the panels that attach records of one class (user groups, metadata definitions) to a
// record through one of its lists of ids.
struct ZVRecordConnectorProfile
{
    QString componentClass;
    // "userGroups" or "metadataDefinitions".
    QString listKey;
    // What the question about unsaved changes calls the list, followed by the record's name.
    UnsavedEdits::Kind kind;
    // The panel's own store over its own cache, for the customer of the connected record.
    std::function<std::unique_ptr<EntityStore>(RecordStore* records, const QString& customer)> makeStore;
    std::function<QFuture<void>(EntityStore* store)> fetch;
    // The records that may be attached anew to a record of the class; all of the store's when not given.
    std::function<QList<DatabaseObject>(EntityStore* store, const QString& klass)> offered {};
    // The classes whose records show the application's labels; the others show names.
    QStringList labelledClasses;
    // A Customer record shows the application's labels when it is the session's customer.
    bool labelsForCurrentCustomer = false;
};

// Shared by the connectors: labels and the list written back.
namespace ZVRecordConnectors {

using LabelProvider = ZVPicklistOptions::LabelProvider;

// The application's label of a record (translated "label", else "name").
[[nodiscard]] QString applicationLabel(const DatabaseObject& record);
// The application's labels for a labelled class, else the records' names ("--" without one).
[[nodiscard]] LabelProvider labelProviderFor(bool labelled);
// The chosen ids in order, each once, followed by the ids of the stored list that the panel did not show, in their
// stored order: the panel cannot offer them, so it must not drop them.
[[nodiscard]] QStringList mergedList(
    const QList<DatabaseObject>& chosen, const QStringList& stored, const QSet<QString>& shown);
[[nodiscard]] JsonValue textList(const QStringList& texts);
// Fires the application-stop event for the panel once; later calls do nothing.
void closeOnce(bool& closed, const QString& componentId);

// The registry's creator of a component made by its create(key, parameters).
template <typename Component> ZVWidgetFactory::Creator creatorOf()
{
    return [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return Component::create(key, parameters);
    };
}

// The height of a picklist: the window's height (the screen's before the panel is shown) less the rest of the panel.
[[nodiscard]] int listHeight(const QWidget* widget, int less);

} // namespace ZVRecordConnectors

// The side panel that sets which records of one class a single record lists: the records of the class in a private
// store, offered and attached in a picklist with a search field above it. Save writes the attached ids into a copy of
// the cached record and saves it; the cache follows the server's answer. Closing releases the opener's lock.
class ZVRecordConnectorSlideout : public QWidget, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    static constexpr int fetchDelayMs = 500;

    ZVRecordConnectorSlideout(
        ZVRecordConnectorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVRecordConnectorSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // Read anew from the parameters at every call.
    [[nodiscard]] DatabaseObject payload() const;
    [[nodiscard]] QString recordId() const { return payload().recordId(); }
    [[nodiscard]] QString entityClass() const { return payload().klass(); }
    [[nodiscard]] QString customerId() const;
    [[nodiscard]] QStringList entityList() const { return RecordReads::texts(payload(), m_profile.listKey); }

    [[nodiscard]] ZVRecordConnectors::LabelProvider _labelProvider() const;
    void _ON_ListFilterSimple(const ZVPicklist::RecordFilter& filter);
    void _ON_SaveClick();
    void _ON_CancelClick();

    // Until the lists are built, which follows the load by a turn of the event loop.
    [[nodiscard]] bool isLoading() const { return !m_loaded || !m_picklist; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] EntityStore* privateStore() const { return m_store.get(); }
    [[nodiscard]] ZVPicklist* picklist() const { return m_picklist; }
    [[nodiscard]] ZVListFilterSimple* listFilter() const { return m_filter; }
    [[nodiscard]] ZVSlideoutScaffold* frame() const { return m_frame; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }

protected:
    void rebuild() override;

private:
    void trace(const char* method) const;
    void _close();
    void updateButtons();
    // The user attached or detached records.
    void connectionsChanged();

    ZVRecordConnectorProfile m_profile;
    std::optional<JsonObjectV2> m_parameters;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    QStringList m_listed;
    QString m_unlockKlass;
    QString m_unlockId;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<EntityStore> m_store;
    QTimer m_fetchTimer;
    bool m_loaded = false;
    bool m_saving = false;
    bool m_closed = false;
    // Ids the picklist showed on either side.
    QSet<QString> m_shown;
    ZVPicklist::RecordFilter m_recordFilter;
    ZVSlideoutScaffold* m_frame = nullptr;
    QWidget* m_body = nullptr;
    ZVListFilterSimple* m_filter = nullptr;
    QPointer<ZVPicklist> m_picklist;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
};

class ZVUserGroupConnectorSlideout
    : public ZVProfiledComponent<ZVUserGroupConnectorSlideout, ZVRecordConnectorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVRecordConnectorProfile profile();
};

class ZVMetadataConnectorSlideout : public ZVProfiledComponent<ZVMetadataConnectorSlideout, ZVRecordConnectorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVRecordConnectorProfile profile();
};
