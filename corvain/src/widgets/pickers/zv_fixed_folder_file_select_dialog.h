/*
 * Declares a modal dialog that returns one file id from a folder handed over at construction; its
 * public methods offer no way to change that folder. The user's choice lives in a list of ids, and
 * the first of them is what the base dialog gets as the result. Selection, view type, paging and
 * search text each have their own handler, while fetching and the saving of view settings have
 * entry points of their own.
 */
#pragma once

#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/pickers/zv_record_select_dialog.h"

#include "pkg_core_vantle/enums/view_type.h"

#include <QPointer>
#include <QStringList>

class DataPagingStore;
class FilesStore;
class QStackedLayout;
class QVBoxLayout;
class ZVRecordList;
class ZVListFilterSimple;

Q_DECLARE_LOGGING_CATEGORY(lcZVFixedFolderFileSelectDialog)

// The modal picker of one file among the files of one folder the caller fixes, with the columns the caller names
// and optionally narrowed by the caller's filter. It shares its view settings with the file select dialog.
class ZVFixedFolderFileSelectDialog : public ZVRecordSelectDialog, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    using RecordFilter = ZVListFilteringMixin::RecordFilter;

    ZVFixedFolderFileSelectDialog(QString fileId, DatabaseObject folder, QStringList fields, RecordFilter fixedFilter = {},
        QSize windowSize = {}, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVFixedFolderFileSelectDialog() override;

    static QFuture<std::optional<QString>> choose(QWidget* context, const QString& fileId, const DatabaseObject& folder,
        const QStringList& fields, RecordFilter fixedFilter = {});

    [[nodiscard]] const QStringList& selectedFileRecordIds() const { return _selectedFileRecordIds; }
    [[nodiscard]] bool isFetching() const { return m_fetching; }
    [[nodiscard]] ViewType viewType() const { return _viewtype; }
    [[nodiscard]] ZVRecordList* fileList() const;
    [[nodiscard]] ZVListFilterSimple* search() const { return m_search; }
    [[nodiscard]] DataPagingStore* datapaging() const { return _datapaging; }

    void _doFetchFiles();
    void _ON_FileSelectionChanged(const QStringList& ids);
    void _ON_FileListTap();
    void _ON_FileDataTableSelectAll(bool checked);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_ViewTypeChanged(ViewType viewtype);
    void _ON_ListFilterSimple(const RecordFilter& filter);
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _doSaveCookieSettings();

protected:
    // value(0) yields an empty string when nothing is selected, so an empty list needs no test
    // here.
    [[nodiscard]] QString chosenId() const override { return _selectedFileRecordIds.value(0); }
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }

private:
    void redraw();

    QString _cookieSettingsName;
    DatabaseObject m_folder;
    QStringList m_fields;
    RecordFilter m_fixedFilter;
    bool m_fetching = false;
    // A QPointer turns null when the store is destroyed, so test it before each use.
    QPointer<FilesStore> _filesStore;
    QStringList _selectedFileRecordIds;
    DataPagingStore* _datapaging = nullptr;
    ViewType _viewtype = ViewType::table;
    // Held apart from m_fixedFilter, so that a new search replaces only the user's filter and
    // leaves the caller's in force.
    RecordFilter m_searchFilter;

    QStackedLayout* m_body = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QPointer<QWidget> m_toolbar;
    QString m_toolbarKey;
    ZVListFilterSimple* m_search = nullptr;
    // This pointer and the key below have the types that ZVPickerPanes::showList() takes by
    // reference, and must outlive single redraws for its comparison to work.
    QPointer<ZVRecordList> m_fileList;
    QString m_fileListKey;
};
