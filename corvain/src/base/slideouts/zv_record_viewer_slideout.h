/*
 * Declares the shared panel and two thin subclasses, which pass true for a file or false for a
 * folder to its protected constructor and carry the tag and the create() function of their kind.
 * The accessors give the current state without changing it, and several of the widgets they return
 * are replaced during the life of the panel. A caller should therefore ask again after a rebuild
 * and not keep the pointer.
 */
#pragma once

#include "core/flux/record_path_watch.h"
#include "core/vo/database_object.h"
#include "widgets/history/zv_history_legend.h"
#include "widgets/history/zv_history_navigator.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class EntityStore;
class ZVLabelledButton;
class ZVSlideoutScaffold;
class QVBoxLayout;

// The read-only side panel of one File or Folder record: its fields in view mode, the context line of its folder
// and its user groups; a file also steps through its stored versions with a legend of what changed. It follows
// the cached record while it is open, locks and sends nothing.
class ZVRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    ~ZVRecordViewerSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] DatabaseObject payload() const;
    // The record as shown now: after a step in the history this is the picked version, not the
    // record the panel was opened with.
    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] QString contextText() const { return _parent.getString(QStringLiteral("context")); }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    [[nodiscard]] bool isLookingUpRoot() const { return m_lookingUpRoot; }
    [[nodiscard]] const QString& rootFolderName() const { return m_rootFolderName; }
    [[nodiscard]] bool rootShowsTabs() const { return m_rootShowsTabs; }
    [[nodiscard]] bool directlyInTabRoot() const { return m_directlyInTabRoot; }
    [[nodiscard]] const QList<JsonObjectV2>& historyChanges() const { return m_historyChanges; }
    // Null while the root folder is being looked up, since no form exists then.
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVSlideoutScaffold* scaffold() const { return m_scaffold; }
    // Null for a folder and for a file without the history mark, like the legend below.
    [[nodiscard]] ZVHistoryNavigator* historyNavigator() const { return m_navigator; }
    [[nodiscard]] ZVHistoryLegend* historyLegend() const { return m_legend; }
    [[nodiscard]] QWidget* userGroupsField() const { return m_userGroupsField; }
    [[nodiscard]] QWidget* contextRowWidget() const { return m_contextRow; }
    [[nodiscard]] ZVLabelledButton* closeButton() const { return m_close; }

    // These three are reached from the record store, the history navigator and the Close button.
    // Both record handlers rebuild the form, so a form pointer held across them is stale.
    void _ON_RecordUpdated(const DatabaseObject& record);
    void _ON_HistoryInfo(const DatabaseObject& version, const QList<JsonObjectV2>& changes);
    void _ON_CloseClick();

protected:
    // Protected, so that a panel is made through one of the subclasses and the file flag always
    // fits its class.
    ZVRecordViewerSlideout(bool file, const std::optional<JsonObjectV2>& parameters, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void trace(const char* method) const;
    void answerCaption();
    void lookUpRoot();
    void build(bool withFooter = true);
    void buildFooter();
    void applyLayout();

    bool m_file;
    std::optional<JsonObjectV2> m_parameters;
    QString m_className;
    // Must stay declared before m_logger. Members are destroyed in reverse order, so the category
    // goes first and its name outlives it.
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    DatabaseObject _record;
    DatabaseObject _parent;
    // Empty until the navigator reports a version; an empty list means that no diff is passed to
    // the form.
    QList<JsonObjectV2> m_historyChanges;
    bool m_readOnly = false;
    bool m_lookingUpRoot = false;
    QString m_rootFolderName;
    // True for a file anywhere below a root folder with tabs; the next flag is true only when that
    // root is its direct parent, so it implies this one.
    bool m_rootShowsTabs = false;
    bool m_directlyInTabRoot = false;
    // A QPointer, so a store that is destroyed before the panel reads as null in
    // _ON_RecordUpdated().
    QPointer<EntityStore> _datastore;
    ZVActionSubscription _messageSubscription;
    ZVStreamSubscription m_storeWatch;
    EventBusSubscription m_captionSubscription;
    // The frame, the body and the footer host are made once in the constructor and stay, so plain
    // pointers do. The widgets that follow as QPointer are deleted and made again, and read as
    // null in between.
    ZVSlideoutScaffold* m_scaffold = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_footerHost = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<QWidget> m_progress;
    QPointer<ZVHistoryNavigator> m_navigator;
    QPointer<ZVHistoryLegend> m_legend;
    QPointer<QWidget> m_userGroupsField;
    QPointer<QWidget> m_contextRow;
    // The way down to the parent, for its context line.
    RecordPathWatch m_parentPath;
    ZVLabelledButton* m_close = nullptr;
};

class ZVFileRecordViewerSlideout : public ZVRecordViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-record-viewer-slideout");
    explicit ZVFileRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr)
        : ZVRecordViewerSlideout(true, parameters, parent)
    { }
    // The key is not used. The panel is returned without a parent, so the caller has to give it
    // one or delete it.
    [[nodiscard]] static ZVFileRecordViewerSlideout* create(const QString&, const std::optional<JsonObjectV2>& parameters)
    {
        return new ZVFileRecordViewerSlideout(parameters);
    }
};

class ZVFolderRecordViewerSlideout : public ZVRecordViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-folder-record-viewer-slideout");
    explicit ZVFolderRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr)
        : ZVRecordViewerSlideout(false, parameters, parent)
    { }
    // Works as the file version does: the key is ignored and the caller takes over a panel without
    // a parent.
    [[nodiscard]] static ZVFolderRecordViewerSlideout* create(const QString&, const std::optional<JsonObjectV2>& parameters)
    {
        return new ZVFolderRecordViewerSlideout(parameters);
    }
};
