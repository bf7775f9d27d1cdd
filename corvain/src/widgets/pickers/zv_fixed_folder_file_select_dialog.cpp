/*
 * Shows the files of one folder that stays the same for the dialog's whole life and lets the user
 * pick one. The constructor builds the frame and starts two independent loads, the view settings
 * and the files, and the content replaces the spinner when the settings are loaded and no fetch is
 * running. Most handlers store the new value and call redraw(), which turns the state into
 * toolbar, list and buttons. Search text and page length take a shorter way, straight to the list
 * and to the paging store.
 */
#include "widgets/pickers/zv_fixed_folder_file_select_dialog.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/future_helpers.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/util/view_type_extension.h"
#include "l10n/melvane_text.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/pickers/zv_file_select_dialog.h"
#include "widgets/pickers/zv_picker_panes.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFixedFolderFileSelectDialog, "ZVFixedFolderFileSelectDialog")

ZVFixedFolderFileSelectDialog::ZVFixedFolderFileSelectDialog(QString fileId, DatabaseObject folder, QStringList fields,
    RecordFilter fixedFilter, QSize windowSize, ZVTimerSource* timers, QWidget* parent)
    : ZVRecordSelectDialog(lcZVFixedFolderFileSelectDialog(), fileId, timers, parent)
    , m_folder(std::move(folder))
    , m_fields(std::move(fields))
    , m_fixedFilter(std::move(fixedFilter))
{
    setObjectName(QStringLiteral("fixedFolderFileSelectDialog"));
    _cookieSettingsName = ZVFileSelectDialog::settingsNameOfUser();
    // As a child of the dialog the store is deleted along with the other children, with no regard
    // to who still uses it. That is why the destructor deletes the list by hand first.
    _datapaging = new DataPagingStore(this);
    _filesStore = ServiceRegistry::find<FilesStore>();
    // Set before any list exists, so the list is created with the current file already selected.
    // An empty id leaves the selection empty instead of holding one empty entry.
    if (!fileId.isEmpty())
        _selectedFileRecordIds = { fileId };

    auto* body = new QWidget;
    m_body = new QStackedLayout(body);
    m_spinner = ZVPickerPanes::spinner();
    m_body->addWidget(m_spinner);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_body->addWidget(m_content);

    // The callbacks capture the dialog and not the list, so m_fileList is looked up at the moment
    // a key is pressed. No list exists yet at this point.
    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { _ON_ListFilterSimple(filter); },
        .onDown = [this] { ZVPickerPanes::takeKeys(m_fileList); } });
    m_search->setObjectName(QStringLiteral("fileSelectSearch"));

    const QSize window = windowSize.isValid() ? windowSize : QSize(1366, 768);
    // Four fifths of the window, with an upper bound. The fallback of 1366 by 768 gives 1093 by
    // 614; a window of 1920 by 1080 gives 1536 by 864, and the width is then cut to 1248.
    const QSize size(qMin(qRound(window.width() * 0.8), 1248), qMin(qRound(window.height() * 0.8), 960));
    buildFrame(
        size, [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Selecteer een item") : QStringLiteral("Select an item"); },
        { m_search }, body);

    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("showInactive"), false);
    settings.put(QStringLiteral("multipleSelect"), false);
    // The continuation takes the future and not its value, which lets it run after a failed load
    // as well. It reads cookieSettings() instead of the result.
    guarded(this, doLoadCookieSettings(this)).then([this](QFuture<JsonObjectV2>) { _ON_CookieSettings(cookieSettings()); });
    // Runs from the event loop, after the constructor has returned. With this as context, the call
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { _doFetchFiles(); });
    // Uses m_body and, once the settings are loaded, m_contentLayout, so it has to stay below
    // their creation.
    redraw();
}

ZVFixedFolderFileSelectDialog::~ZVFixedFolderFileSelectDialog()
{
    // The list reports to the paging store as it goes: before it.
    delete m_fileList.data();
    // The store can outlive the dialog and would otherwise keep a watch for an object that is
    // gone. It can also have gone first, hence the check.
    if (_filesStore)
        _filesStore->unwatch(this);
}

QFuture<std::optional<QString>> ZVFixedFolderFileSelectDialog::choose(QWidget* context, const QString& fileId,
    const DatabaseObject& folder, const QStringList& fields, RecordFilter fixedFilter)
{
    // The constructor takes folder and fields by value, so the caller's objects need not live as
    // long as the dialog.
    return open(context,
        new ZVFixedFolderFileSelectDialog(fileId, folder, fields, std::move(fixedFilter), windowSizeOf(context)));
}

void ZVFixedFolderFileSelectDialog::_doFetchFiles()
{
    // Leaves before m_fetching is set. Setting it first would keep the spinner up, since nothing
    // would come back to clear it.
    if (!_filesStore)
        return;
    m_fetching = true;
    redraw();
    // The folder never changes: its files are fetched once, later changes come through the watch.
    const std::optional<DatabaseObject> folder = m_folder.isRecord() ? std::optional<DatabaseObject>(m_folder) : std::nullopt;
    // The watch is set before the fetch, so a change that arrives while the fetch runs is not
    // missed. Both get the same value, which is empty when m_folder is not a record.
    _filesStore->watch(this, folder);
    onSettled(_filesStore->actions.fetch.call(folder), this, [this](QFuture<void> fetched) {
        try {
            // The future has already settled, so this does not block; it is here to rethrow the
            // error of a failed fetch.
            fetched.waitForFinished();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // Reported on a later turn of the event loop, after the lines below have taken the
            // spinner away. The exception_ptr keeps the error alive beyond the catch block.
            QTimer::singleShot(0, this, [error] { (void)ZVErrorHandlingMixin::doReportErrorResult(error); });
        }
        // Reached after success and failure alike, so a failed fetch still ends with the list on
        // screen.
        m_fetching = false;
        redraw();
    });
}

void ZVFixedFolderFileSelectDialog::_ON_FileSelectionChanged(const QStringList& ids)
{
    trace("_ON_FileSelectionChanged");
    // redraw() passes these ids back to the list as selectedIds, so the member and the list have
    // to agree.
    _selectedFileRecordIds = ids;
    redraw();
}

void ZVFixedFolderFileSelectDialog::_ON_FileListTap()
{
    // A tap changes no state; the choice itself arrives through _ON_FileSelectionChanged().
    trace("_ON_FileListTap");
}

void ZVFixedFolderFileSelectDialog::_ON_FileDataTableSelectAll(bool checked)
{
    trace("_ON_FileDataTableSelectAll");
    // Acts on the list only and leaves _selectedFileRecordIds alone.
    ZVPickerPanes::selectAll(m_fileList, checked);
}

void ZVFixedFolderFileSelectDialog::_ON_LimitSelectChanged(const QString& value)
{
    // No redraw is needed here: toolbar and list were both given this same paging store.
    trace("_ON_LimitSelectChanged");
    (void)_datapaging->actions.setPageLength.call(ZVPickerPanes::pageLengthOf(value));
}

void ZVFixedFolderFileSelectDialog::_ON_ViewTypeChanged(ViewType viewtype)
{
    trace("_ON_ViewTypeChanged");
    _viewtype = viewtype;
    redraw();
    _doSaveCookieSettings();
}

void ZVFixedFolderFileSelectDialog::_ON_ListFilterSimple(const RecordFilter& filter)
{
    ZVTracerMixin::finest(lcZVFixedFolderFileSelectDialog(), QStringLiteral("filter on: ") + (filter ? QStringLiteral("search") : QStringLiteral("none")));
    // Kept as well as passed on, because redraw() builds the list parameters afresh and would
    // otherwise drop the search.
    m_searchFilter = filter;
    ZVPickerPanes::setSearch(m_fileList, m_searchFilter);
}

void ZVFixedFolderFileSelectDialog::_ON_CookieSettings(const JsonObjectV2& settings)
{
    trace("_ON_CookieSettings");
    // When the key is absent, the name of the current view is the fallback, so the view stays as
    // it is.
    _viewtype = safeViewTypeFromName(settings.getString(QStringLiteral("viewType"), viewTypeName(_viewtype)));
    redraw();
}

void ZVFixedFolderFileSelectDialog::_doSaveCookieSettings()
{
    // A save before the load is done would write a record that lacks the stored keys, and the
    // other dialog's pane share would be lost.
    if (!isCookieSettingsDone())
        return;
    // The other keys of the shared record (the file select dialog's pane share) are written back as loaded.
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("showInactive"), false);
    settings.put(QStringLiteral("viewType"), viewTypeName(_viewtype));
    (void)doSaveCookieSettings();
}

void ZVFixedFolderFileSelectDialog::redraw()
{
    const bool loaded = isCookieSettingsDone();
    m_body->setCurrentWidget(loaded && !m_fetching ? m_content : m_spinner);
    // Comes before the early return, so the buttons follow the fetch even while the settings are
    // still loading.
    updateButtons(m_fetching);
    // Until then _viewtype may not be the user's, and a toolbar and list built now might have to
    // be replaced at once.
    if (!loaded)
        return;
    const bool dutch = MelvaneText::of(this).isDutch();
    // The view's name followed by 1 for Dutch or 0 otherwise, so a change of view or of language
    // gives a new key.
    const QString toolbarKey = viewTypeName(_viewtype) + QString::number(dutch);
    // Selection changes come through here too. Without the key test each of them would replace the
    // toolbar, even while the user is working in it.
    if (!m_toolbar || toolbarKey != m_toolbarKey) {
        m_toolbarKey = toolbarKey;
        ZVPickerPanes::replaceAt(m_contentLayout, 0, m_toolbar,
            ZVPickerPanes::fileToolbar(_datapaging, _cookieSettingsName, _viewtype,
                [this](const QString& value) { _ON_LimitSelectChanged(value); },
                [this](ViewType view) { _ON_ViewTypeChanged(view); }, dutch));
    }
    ZVRecordList::Parameters p = ZVPickerPanes::fileListParameters(m_folder, _filesStore, _datapaging, _viewtype, m_fields);
    p.ready = loaded;
    p.selectedIds = _selectedFileRecordIds;
    // The search and the caller's fixed filter travel separately, so clearing the search leaves
    // the fixed filter in force.
    p.simpleFilterImpl = m_searchFilter;
    p.regioFilterImpl = m_fixedFilter;
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_FileSelectionChanged(ids); };
    p.onTap = [this] { _ON_FileListTap(); };
    p.onSelectAll = [this](bool checked) { _ON_FileDataTableSelectAll(checked); };
    // The language is not part of this key, unlike the toolbar's.
    const QString key = viewTypeName(_viewtype);
    ZVPickerPanes::showList(m_fileList, m_fileListKey, key, p, m_contentLayout, QStringLiteral("fileList"));
}

ZVRecordList* ZVFixedFolderFileSelectDialog::fileList() const
{
    // Null until the first redraw after the settings have loaded, so callers have to check.
    return m_fileList;
}
