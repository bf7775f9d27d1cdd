#pragma once

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/vo/database_object.h"
#include "widgets/zv_upload_dialog.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataTabMedia)

class FilesStore;
class ZVRecordList;

struct ZVMetadataTabMediaParameters
{
    // The record's media folder; an empty record when there is none.
    DatabaseObject folder {};
    QString recordViewerTag {};
    QString contentViewerTag {};
    // No upload and no delete.
    bool readOnly = false;
};

// The media tab of a DNA record: the files of the record's media folder as tiles, with a menu to upload files
// into the folder and to download or delete the first selected file; a tile opens the file's record viewer or
// content viewer. The list follows the server's pushes, so uploads and deletes show once the server made them.
class ZVMetadataTabMedia : public QWidget
{
    Q_OBJECT

public:
    using Parameters = ZVMetadataTabMediaParameters;

    // The menu's values.
    enum Option
    {
        upload = 1,
        download = 2,
        remove = 3,
    };

    explicit ZVMetadataTabMedia(Parameters parameters, QWidget* parent = nullptr);
    ~ZVMetadataTabMedia() override;

    [[nodiscard]] const Parameters& parameters() const { return m_parameters; }
    [[nodiscard]] FilesStore* filesStore() const { return m_files.get(); }
    [[nodiscard]] ZVRecordList* recordList() const { return m_list; }
    [[nodiscard]] const QStringList& selection() const { return m_selection; }
    // What the menu offers now, in its order.
    [[nodiscard]] QList<Option> menuOptions() const;
    [[nodiscard]] QWidget* menu() const { return m_menu; }
    // The last dialogs opened, for their callers' tests.
    [[nodiscard]] ZVYesNoDialog* deleteQuestion() const { return m_question; }
    [[nodiscard]] ZVUploadDialog* uploadDialog() const { return m_upload; }

    void _ON_FileSelectionChanged(const QStringList& ids);
    void _ON_FileItemInfo(const QString& id);
    void _ON_FileItemContent(const QString& id);
    void _ON_FileUpload();
    // Completes when the file is saved, or at once when nothing was asked.
    QFuture<void> _ON_FileDownload();
    void _ON_FileDelete();

private:
    void launch(const QString& tag, const QString& id);
    void buildMenu();
    void _doDelete(const QString& id);
    void _checkedDelete(const DatabaseObject& file);
    [[nodiscard]] bool _checkSelectionNotLocked(const DatabaseObject& file);
    void fireLocked();

    Parameters m_parameters;
    std::unique_ptr<FilesStore> m_files;
    QStringList m_selection;
    ZVRecordList* m_list = nullptr;
    QWidget* m_toolbar = nullptr;
    QPointer<QWidget> m_menu;
    QPointer<ZVYesNoDialog> m_question;
    QPointer<ZVUploadDialog> m_upload;
};
