#pragma once

#include "base/applications/zv_profiled_component.h"
#include "base/slideouts/unsaved_edits.h"
#include "core/vo/database_object.h"
#include "widgets/zv_picklist.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <exception>

#include <functional>
#include <memory>
#include <optional>

class EntityStore;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class ZVCancelButton;
class ZVLinearProgressIndicator;
class ZVListFilterSimple;
class ZVSaveButton;
class ZVSlideoutScaffold;

// What differs between the panels that add records of one class to, or remove them from, a list of ids of several
// records at once.
struct ZVBatchRecordConnectorProfile
{
    QString componentClass;
    // "userGroups" or "metadataDefinitions".
    QString listKey;
    // The application's store of the records offered.
    std::function<EntityStore*()> store;
    // The records that may be used on a record of the class; all of the store's when not given.
    std::function<QList<DatabaseObject>(EntityStore* store, const QString& klass)> offered {};
    QStringList labelledClasses;
    // What the question about unsaved changes calls the lists, before the number of records.
    UnsavedEdits::Kind kind;
    QString addEnglish;
    QString addDutch;
    QString removeEnglish;
    QString removeDutch;
};

// The side panel that adds the picked records to, or removes them from, the lists of every record of its payload
// {"ids": [...]}. Save walks the records one at a time, in the payload's order: each is changed on a copy of the
// cached record and saved only when it changed; the cache follows the server's push. Records that are not cached
// are skipped and counted. Closing releases the lock on every id of the payload.
class ZVBatchRecordConnectorSlideout : public QWidget
{
    Q_OBJECT

public:
    static inline const QString unknownClass = QStringLiteral("UNKNOWN_ENTITY_CLASS");
    static inline const QStringList modes = { QStringLiteral("add"), QStringLiteral("remove") };

    ZVBatchRecordConnectorSlideout(
        ZVBatchRecordConnectorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVBatchRecordConnectorSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] const QStringList& ids() const { return m_ids; }

    [[nodiscard]] QString _entityClass() const;
    [[nodiscard]] ZVPicklistOptions::LabelProvider _labelProvider() const;
    [[nodiscard]] QString _translateMode(const QString& mode) const;
    void setMode(const QString& mode);
    void _ON_ListFilterSimple(const ZVPicklist::RecordFilter& filter);
    void _ON_SelectionChanged();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _updateNextRecord();
    // The mode applied to the record: the record itself when its list changed, else an empty record.
    [[nodiscard]] DatabaseObject _updateList(DatabaseObject record) const;

    [[nodiscard]] const QString& mode() const { return m_mode; }
    [[nodiscard]] bool isProcessing() const { return m_processing; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    // A save failed: the batch went no further.
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] int done() const { return m_done; }
    [[nodiscard]] int skipped() const { return m_skipped; }
    [[nodiscard]] const QStringList& queue() const { return m_queue; }
    [[nodiscard]] const QList<DatabaseObject>& picked() const { return m_picked; }
    [[nodiscard]] ZVPicklist* picklist() const { return m_picklist; }
    [[nodiscard]] ZVListFilterSimple* listFilter() const { return m_filter; }
    [[nodiscard]] QButtonGroup* modeButtons() const { return m_modeButtons; }
    [[nodiscard]] ZVLinearProgressIndicator* progressBar() const { return m_progress; }
    [[nodiscard]] QLabel* progressText() const { return m_progressText; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // The progress counters changed.
    void progressChanged(int done, int total);

private:
    void trace(const char* method) const;
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QWidget* buildChoosing();
    [[nodiscard]] QWidget* buildProcessing();
    void showProgress();
    void updateSaveButton();
    void scheduleNext();
    void finish();
    void stopAt(const QString& name, const std::exception_ptr& error);
    void _close();

    ZVBatchRecordConnectorProfile m_profile;
    std::optional<JsonObjectV2> m_parameters;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    QString m_mode = modes.first();
    QStringList m_ids;
    QStringList m_queue;
    bool m_processing = false;
    bool m_saving = false;
    bool m_closed = false;
    bool m_stopped = false;
    int m_total = 0;
    int m_done = 0;
    int m_skipped = 0;
    QList<DatabaseObject> m_picked;
    ZVSlideoutScaffold* m_frame = nullptr;
    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_modeButtons = nullptr;
    ZVListFilterSimple* m_filter = nullptr;
    QPointer<ZVPicklist> m_picklist;
    QWidget* m_animation = nullptr;
    ZVLinearProgressIndicator* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
};

class ZVBatchUserGroupConnectorSlideout
    : public ZVProfiledComponent<ZVBatchUserGroupConnectorSlideout, ZVBatchRecordConnectorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVBatchRecordConnectorProfile profile();
};

class ZVBatchMetadataConnectorSlideout
    : public ZVProfiledComponent<ZVBatchMetadataConnectorSlideout, ZVBatchRecordConnectorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVBatchRecordConnectorProfile profile();
};
