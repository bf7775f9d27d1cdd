#pragma once

#include "core/vo/database_object.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core_vantle/enums/view_type.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>

class DataPagingStore;
class EntityStore;
class QVBoxLayout;

// The pieces the file and folder pickers build their panes from.
namespace ZVPickerPanes {

// The top of the folder tree: a Folder record that is no folder yet.
[[nodiscard]] DatabaseObject rootLevel();
// A centred progress circle.
[[nodiscard]] QWidget* spinner();
// A strip across a pane; a press on it gives its pane the focus.
[[nodiscard]] QWidget* focusStrip(std::function<void()> onPress);
void colorStrip(QWidget* strip, const QColor& color);
// A page-size choice as a decimal integer; 10 when it does not read as one above 0.
[[nodiscard]] qint64 pageLengthOf(const QString& value);
// The folder list of a picker: the child folders of folder by name, single selection, the child-items indicator on
// every row, inactive folders for root users only.
[[nodiscard]] ZVRecordList::Parameters folderListParameters(
    const DatabaseObject& folder, EntityStore* store, bool showInactive);
// The file list of a picker: the active files of folder (the top level when it is no record), single selection,
// sortable, "name" and the fields given, no icons and no automatic columns.
[[nodiscard]] ZVRecordList::Parameters fileListParameters(const DatabaseObject& folder, EntityStore* store,
    DataPagingStore* paging, ViewType viewtype, const QStringList& fields);
// The toolbar above a picker's file list: page size, a spacer, table or tile, the pager.
[[nodiscard]] QWidget* fileToolbar(DataPagingStore* paging, const QString& settingsName, ViewType viewtype,
    std::function<void(const QString&)> onLimit, std::function<void(ViewType)> onView, bool dutch);
// Gives list the keys on its current row (the top one in view when none), as Down in a picker's search field does;
// a list not shown yet takes none.
void takeKeys(ZVRecordList* list);
// The select-all check box of a file list: all or none, reported.
void selectAll(ZVRecordList* list, bool checked);
// The search filter as the list's second filter, the list redrawn.
void setSearch(ZVRecordList* list, const ZVListFilteringMixin::RecordFilter& filter);
// Makes the list at the end of layout the first time, else gives it the parameters when key changed since.
void showList(QPointer<ZVRecordList>& list, QString& shownKey, const QString& key, const ZVRecordList::Parameters& p,
    QVBoxLayout* layout, const QString& objectName);
// Puts widget at index of layout in place of the widget held by old (which is deleted later).
void replaceAt(QVBoxLayout* layout, int index, QPointer<QWidget>& old, QWidget* widget);

} // namespace ZVPickerPanes
