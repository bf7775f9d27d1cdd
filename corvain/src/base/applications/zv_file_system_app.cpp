/*
 * Shows a browser of folders and files: a folder list beside a file list, with the folder path and
 * a quick filter on the app bar, a toolbar above the files and a floating edit button.
 * ZVFileSystemAppState holds what is shown; the widgets report clicks and selections to it, it
 * asks for a redraw, and render() brings its fields back to the widgets. The frame is made once in
 * build(), which waits until a scaffold model can be found. The path, lists and toolbar each
 * compare a text key with the last one and stay as they are when it is equal, so whatever new
 * value they come to depend on must join that key. A fixed folder leaves out the folder pane,
 * splitter and path.
 */
#include "base/applications/zv_file_system_app.h"

#include "application/zv_application_scaffold.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/fabs/zv_folder_fab.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/pickers/zv_picker_panes.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_split_view.h"
#include "widgets/zv_view_type_selector.h"

#include "core/metadata/metadata_contract.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>
#include <pkg_widgets/misc/zv_keys_place.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The colour of the strip over the pane without the focus; updateFocusStrips() gives the other one
// the theme's highlight.
const QColor ZVFileSystemApp::focusStripIdle = QColor(0xFFEAEAEA);
const QColor ZVFileSystemApp::backButtonColor = QColor(0xFFED2E1C);

namespace {

// Runs while the program's static objects are initialised, so the factory knows the name before it
// is first asked for it. The widget it makes has no parent yet, and its frame therefore comes
// later, through event().
const bool zvFileSystemAppRegistered = ZVWidgetFactory::registerCreator(QStringLiteral("zv-file-system-app"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVFileSystemApp::fromMap(key, parameters);
    });

// A tap anywhere in a pane (the list's own handlers still run).
class TapFilter : public QObject
{
public:
    // The watched widget is also the parent, so the filter goes with it and nobody has to keep or
    // delete it.
    TapFilter(QWidget* watched, std::function<void()> onTap)
        : QObject(watched)
        , m_onTap(std::move(onTap))
    { }

protected:
    // Returning false lets the press go on to the widget; true would swallow it, and a click in
    // the list would no longer select anything.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_onTap)
            m_onTap();
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// The room of the folder path on the app bar, beside the search. The floating button straddles the app bar in the
// middle of the frame; the path keeps to its right and wraps where it needs more room than that, and where the
// bar's height does not hold it wrapped, it gives way from its start.
class FolderPathRoom : public QWidget
{
public:
    // The button may be null, and then the path simply has the full room. It is the slot of the
    // floating button that is watched, not the button inside, as renderFab() replaces that one on
    // each redraw.
    FolderPathRoom(ZVFolderPath* path, QWidget* button)
        : m_path(path)
        , m_button(button)
    {
        setObjectName(QStringLiteral("fileSystemFolderPathRoom"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch takes the spare width on the left, which keeps a short path against the
        // right side of its room.
        row->addStretch(1);
        row->addWidget(path, 0, Qt::AlignVCenter);
        setMinimumWidth(preferredWidth);
        // Its room follows the button, so the button stays centred over it.
        ZVApplicationScaffold::setMakesRoomForFloatingButton(this);
        // A path that gets another text posts a layout request, and that is the sign to fit it
        // again although neither the room nor the button has moved.
        path->installEventFilter(this);
        if (button)
            button->installEventFilter(this);
    }

protected:
    // Before the first measurement m_next is null and matches no watched object. A neighbour that
    // has been replaced keeps its filter, but its events no longer pass the test, so it does not
    // set off a fit.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_path && event->type() == QEvent::LayoutRequest)
            fit();
        if (watched == m_button || watched == m_next) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                fit();
                break;
            default:
                break;
            }
        }
        return false;
    }
    // The room can move without changing its size, and whether the button stands beside it depends
    // on the global position, so a move needs a fit as much as a resize does.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        fit();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }

private:
    // Room for a few levels on one line, unless the button is in the way.
    static constexpr int preferredWidth = 420;
    static constexpr int gap = 12;

    // Where the room ends on the right: at the next item of the app bar's row, which does not move when the room
    // grows or shrinks. Measured from there, and not from the room's own edges, a new width does not ask for another;
    // the item is watched, as it moves with the frame's width.
    [[nodiscard]] int rightEdge()
    {
        // The result is a global x, one past the last usable pixel, so that it can be compared
        // with the button's global rectangle in fit(). Without a parent layout there is no
        // neighbour to measure from and the widget's own right edge has to do.
        QWidget* bar = parentWidget();
        QLayout* row = bar ? bar->layout() : nullptr;
        if (!row)
            return mapToGlobal(QPoint(width(), 0)).x();
        const int at = row->indexOf(this);
        QLayoutItem* next = at >= 0 ? row->itemAt(at + 1) : nullptr;
        // As the last item of the row, or before an item that is not a widget, the room ends where
        // the row's contents end; right() is the last pixel inside, hence the added one.
        if (!next || !next->widget())
            return bar->mapToGlobal(QPoint(row->contentsRect().right() + 1, 0)).x();
        // The neighbour is looked up on each call, so the filter is installed only when it is a
        // different one from last time.
        if (m_next != next->widget()) {
            m_next = next->widget();
            m_next->installEventFilter(this);
        }
        return bar->mapToGlobal(m_next->geometry().topLeft()).x();
    }

    // Works out the width left between the button and the right edge. With the edge at 1000 and
    // the button's last pixel at 700, the room is 1000 - 1 - 700 - 12 = 287, and both minimum and
    // maximum become 287. With the button ending at 400 it is 587: the minimum stays 420 and the
    // maximum is 587.
    void fit()
    {
        // Stays at Qt's largest width, which means no limit, while the button is hidden, empty or
        // not beside the room.
        int room = QWIDGETSIZE_MAX;
        if (m_button && m_button->isVisible() && !m_button->size().isEmpty()) {
            const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
            const QRect mine(mapToGlobal(QPoint(0, 0)), size());
            const int right = rightEdge();
            // The button counts only when it shares at least one pixel row with this widget and
            // ends left of the right edge. The result is held at 0 or more, since a negative
            // maximum width is not a valid one.
            if (button.top() <= mine.bottom() && button.bottom() >= mine.top() && button.right() < right)
                room = std::max(right - 1 - button.right() - gap, 0);
        }
        setMinimumWidth(std::min(preferredWidth, room));
        setMaximumWidth(room);
        const int height = parentWidget() ? parentWidget()->height() : 0;
        // width() may still be the old width here, as the layout applies the new limits later; the
        // resize that follows calls fit() again with the real one. The height is the bar's,
        // because the path may wrap over its full height.
        if (m_path && height > 0)
            m_path->setFitBox(QSize(std::min(room, width()), height));
    }

    // Guarded pointers, because the path, button and neighbour belong to other widgets and may be
    // destroyed before this one; the code above tests them for null.
    QPointer<ZVFolderPath> m_path;
    QPointer<QWidget> m_button;
    QPointer<QWidget> m_next;
};

// Each call makes a new circle without a parent; the stacked widget it is added to takes
// ownership. The page of the whole body and the busy page of the files each need their own.
QWidget* progressCircle()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    auto* circle = new ZVCircularProgressIndicator(QColor(0xFF4CAF50));
    circle->setFixedSize(24, 24);
    layout->addWidget(circle, 0, Qt::AlignCenter);
    return box;
}

QString joined(const QStringList& list)
{
    // A control character as separator keeps different lists apart in a key: "a", "bc" and "ab",
    // "c" would be the same text if the names were merely run together.
    return list.join(u'\x1f');
}

} // namespace

// The payload is read before the state is made, and the redraw signal is connected before
// initState(), so that a redraw asked for during initState() is not lost.
ZVFileSystemApp::ZVFileSystemApp(const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
{
    (void)zvFileSystemAppRegistered;
    setObjectName(QStringLiteral("fileSystemApp"));
    if (parameters) {
        m_id = parameters->getString(QStringLiteral("componentId"));
        m_payloadText = parameters->getString(QStringLiteral("payload"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_state = new ZVFileSystemAppState(this, timers);
    // Gathers requests: the first one sets the flag and starts a zero timer, and further ones
    // before the timer fires are dropped. Three changes in one handler thus give one render(),
    // after the handler has returned and the state has settled.
    connect(m_state, &ZVFileSystemAppState::redrawRequested, this, [this] {
        if (m_redrawPending)
            return;
        m_redrawPending = true;
        // Because this object is the timer's context, a timer still waiting when the tab is
        // destroyed does not fire into it.
        QTimer::singleShot(0, this, [this] {
            m_redrawPending = false;
            render();
        });
    });
    m_state->initState();
    // Without a parent there is no scaffold model to look up; event() then builds the frame when a
    // parent comes.
    if (parent)
        build();
}

ZVFileSystemApp::~ZVFileSystemApp()
{
    // The watch on the record store ends first, so that a change in the store during the teardown
    // cannot reach renderAppBar() while the widgets are going.
    m_recordsWatch.cancel();
    m_state->dispose();
    // The lists report to the state's paging store as they go: they go first.
    delete m_scaffold.data();
}

ZVFileSystemApp* ZVFileSystemApp::fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileSystemApp(parameters);
}

// Read only changes the caption for the path "DNA" alone: there a read only payload in English
// gives "Shop DNA (read only)". Any path other than the two named ones falls through to the
// general caption.
QString ZVFileSystemApp::captionOf(const ZVFileSystemAppPayload& payload, bool dutch)
{
    if (payload.path == QLatin1String("Beeldbank"))
        return dutch ? QStringLiteral("Beeldbank") : QStringLiteral("Imagebank");
    if (payload.path == QLatin1String("DNA")) {
        if (payload.readOnly)
            return dutch ? QStringLiteral("Winkel DNA (lezen)") : QStringLiteral("Shop DNA (read only)");
        return dutch ? QStringLiteral("Winkel DNA") : QStringLiteral("Shop DNA");
    }
    return dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders");
}

// The returned function may outlive this tab: it holds its own copy of the payload text and a
// guarded pointer to the widget that tells the language. Once that widget is gone the caption is
// the English one. The language is asked at each call, so a later change of it shows.
std::function<QString()> ZVFileSystemApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context ? context : const_cast<ZVFileSystemApp*>(this));
    const QString text = m_payloadText;
    return [where, text] {
        return captionOf(ZVFileSystemAppPayload::parse(text), where && MelvaneText::of(where).isDutch());
    };
}

// The base class handles the event first, so the new parent is in place when build() looks for the
// model. Both events are needed: after a first ParentChange the model may still be out of reach,
// and build() then leaves without doing anything until the next one.
bool ZVFileSystemApp::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // The frame reads the window's scaffold model, which is there once the application has a place in the
    // window: a container may give it a page first and put the page into the window later, before it shows.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget() && !m_scaffold)
        build();
    return result;
}

ZVApplicationScaffold* ZVFileSystemApp::scaffold() const
{
    return m_scaffold;
}

ZVRecordList* ZVFileSystemApp::folderList() const
{
    return m_folderList;
}

ZVRecordList* ZVFileSystemApp::fileList() const
{
    return m_fileList;
}

ZVFolderPath* ZVFileSystemApp::folderPath() const
{
    return m_folderPath;
}

ZVListFilterSimple* ZVFileSystemApp::quickFilter() const
{
    return m_quickFilter;
}

QWidget* ZVFileSystemApp::toolbar() const
{
    return m_toolbar;
}

QWidget* ZVFileSystemApp::filePane() const
{
    return m_filePane;
}

QWidget* ZVFileSystemApp::folderPane() const
{
    return m_folderPane;
}

// Gives the slot, which exists from build() on, also while it holds no button.
QWidget* ZVFileSystemApp::fab() const
{
    return m_fabSlot;
}

QWidget* ZVFileSystemApp::regioSelector() const
{
    return m_regioSelector;
}

ZVParentFolderNavigator* ZVFileSystemApp::parentNavigator() const
{
    return m_parentNavigator;
}

ZVFieldSelectDialog* ZVFileSystemApp::fieldSelectDialog() const
{
    return m_fieldSelect;
}

ZVListFilterEditSheet* ZVFileSystemApp::filterSheet() const
{
    return m_filterSheet;
}

// Null before build(); afterwards the progress circle, the split view or, with a fixed folder, the
// file pane.
QWidget* ZVFileSystemApp::shownBody() const
{
    return m_body ? m_body->currentWidget() : nullptr;
}

// Draws at once instead of through the timer. A timer that is already waiting still fires and
// renders once more; clearing the flag lets later requests start a new one.
void ZVFileSystemApp::redrawNow()
{
    m_redrawPending = false;
    render();
}

// Does its work once and may be called again freely: it leaves when the frame exists or when no
// scaffold model is found above the parent. It makes the lasting widgets, with placeholders where
// the lists and toolbar go, and lets render() fill them.
void ZVFileSystemApp::build()
{
    if (m_scaffold || !ZVProvider<ZVScaffoldModel>::maybeOf(parentWidget()))
        return;
    ZVFileSystemAppState& s = *m_state;

    m_body = new QStackedWidget;
    m_progress = progressCircle();
    // The first page added to a stacked widget becomes the current one, so the circle shows until
    // render() picks another.
    m_body->addWidget(m_progress);

    m_filePane = new QWidget;
    m_filePane->setObjectName(QStringLiteral("filePane"));
    auto* fileColumn = new QVBoxLayout(m_filePane);
    fileColumn->setContentsMargins(0, 0, 0, 0);
    fileColumn->setSpacing(0);
    // Three pages: nothing for no folder, a circle while busy, and the content. The content page
    // stays alive under the others, so the list keeps its state when the circle comes and goes.
    m_fileStack = new QStackedWidget;
    m_fileBusy = progressCircle();
    m_fileEmpty = new QWidget;
    m_fileContent = new QWidget;
    m_fileContentLayout = new QVBoxLayout(m_fileContent);
    m_fileContentLayout->setContentsMargins(0, 0, 0, 0);
    m_fileContentLayout->setSpacing(0);
    m_fileStrip = focusStrip(ZVFileSystemAppFocusMode::FILES);
    m_fileContentLayout->addWidget(m_fileStrip);
    // Positions matter in this column: 0 is the strip, 1 the toolbar and 2 the list. Without this
    // placeholder renderToolbar() would find no item at 1 to replace.
    m_fileContentLayout->addWidget(new QWidget); // the toolbar's place
    m_fileStack->addWidget(m_fileEmpty);
    m_fileStack->addWidget(m_fileBusy);
    m_fileStack->addWidget(m_fileContent);
    fileColumn->addWidget(m_fileStack);

    // With a fixed folder the folder pane, navigator and split view remain null, which is why the
    // later code tests for them or for the fixed folder itself.
    if (!s._fixedFolder) {
        m_folderPane = new QWidget;
        m_folderPane->setObjectName(QStringLiteral("folderPane"));
        auto* folderColumn = new QVBoxLayout(m_folderPane);
        folderColumn->setContentsMargins(0, 0, 0, 0);
        folderColumn->setSpacing(0);
        m_folderStrip = focusStrip(ZVFileSystemAppFocusMode::FOLDERS);
        folderColumn->addWidget(m_folderStrip);
        m_parentNavigator = new ZVParentFolderNavigator(
            s._folderForFolders, [this](const DatabaseObject& folder) { m_state->_ON_ParentNavigatorClick(folder); },
            backButtonColor);
        folderColumn->addWidget(m_parentNavigator);
        // It must stay the last item of the column, as renderFolderPane() takes the last one away
        // and puts the list in its place.
        folderColumn->addWidget(new QWidget, 1); // the folder list's place
        // The controller is the state's own and shared with the view, so weights set by the state
        // arrive here without a call; render() only has to have the panes laid out again.
        m_split = new ZVSplitView(s._splitController.get(),
            [this](const QList<double>& weights) { m_state->_ON_SplitterChanged(weights); },
            { m_folderPane, m_filePane });
        m_body->addWidget(m_split);
    } else {
        m_body->addWidget(m_filePane);
    }

    // The slot comes before the folder path's room, which watches it, and stays the same widget
    // for the scaffold while the button within it is exchanged.
    m_fabSlot = new QWidget;
    m_fabSlot->setObjectName(QStringLiteral("fileSystemFab"));
    auto* fabLayout = new QHBoxLayout(m_fabSlot);
    fabLayout->setContentsMargins(0, 0, 0, 0);

    QList<QWidget*> actions;
    if (!s._fixedFolder) {
        m_folderPath = new ZVFolderPath(s._folderForFolders,
            { .onFolderClick = [this](const DatabaseObject& folder) { m_state->_ON_FolderPathClick(folder); },
                .clickable = true });
        m_folderPath->setObjectName(QStringLiteral("fileSystemFolderPath"));
        actions << new FolderPathRoom(m_folderPath, m_fabSlot);
        // The selected folder's name after the path changes in the cache when it is renamed; the folders store
        // does not tell of every such change.
        if (RecordStore* records = s._foldersStore ? s._foldersStore->recordStore() : nullptr)
            m_recordsWatch = records->listen([this](ZVStore*) { renderAppBar(); });
    }
    m_quickFilter = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { m_state->_ON_ListFilterSimple(filter); } });
    actions << m_quickFilter;

    // The drawer is given as a function and so is made when the scaffold asks for it. The body and
    // the slot must be complete enough to be placed here, while their contents follow in render().
    m_scaffold = new ZVApplicationScaffold(
        { .application = this,
            .appBarItems = actions,
            .body = m_body,
            .drawer = [this] { return renderDrawer(); },
            .floatingButton = m_fabSlot,
            .menuIconEnabled = true,
            .onSlideoutChanged = [this](bool open) { m_state->_ON_SlideoutOpened(open); } },
        this);
    layout()->addWidget(m_scaffold);
    render();
}

// A tap on a strip moves the focus to its pane, which also decides what the floating button edits.
QWidget* ZVFileSystemApp::focusStrip(ZVFileSystemAppFocusMode mode)
{
    QWidget* strip = ZVPickerPanes::focusStrip([this, mode] { m_state->_doUpdateFocus(mode); });
    strip->setObjectName(mode == ZVFileSystemAppFocusMode::FOLDERS ? QStringLiteral("folderFocusStrip")
                                                                     : QStringLiteral("fileFocusStrip"));
    return strip;
}

// The two conditions are opposites, so the highlight is never chosen for both strips. The theme is
// read anew each time, so a changed theme shows from the next redraw.
void ZVFileSystemApp::updateFocusStrips()
{
    const QColor highlight = ZVActiveTheme::theme().highlightColor;
    ZVPickerPanes::colorStrip(m_folderStrip, m_state->_isFocusOnFolders() ? highlight : focusStripIdle);
    ZVPickerPanes::colorStrip(m_fileStrip, !m_state->_isFocusOnFolders() ? highlight : focusStripIdle);
}

// Does nothing before build(), so the state may ask for redraws as early as it likes. The parts
// may be drawn in full each time, since those that are costly to rebuild check their own keys.
void ZVFileSystemApp::render()
{
    if (!m_scaffold)
        return;
    ZVFileSystemAppState& s = *m_state;
    const bool loaded = s.isCookieSettingsDone();
    if (!loaded) {
        // Until the settings are loaded the circle covers the panes, but the lists below are still
        // made, with ready false. Ready is part of their keys, so they get their parameters again
        // once loading is done.
        m_body->setCurrentWidget(m_progress);
    } else {
        m_body->setCurrentWidget(s._fixedFolder ? m_filePane.data() : m_split.data());
        // The weight last laid out is kept as a property of the view. An unset property reads as
        // 0, so a first weight of 0.3 differs and causes one layout; after that an equal weight is
        // skipped.
        if (auto* split = qobject_cast<ZVSplitView*>(m_split.data());
            split && split->property("shownWeight").toDouble() != s._splitterWeight) {
            // The weights come from the controller the view shares; a resize lays the panes out anew.
            split->setProperty("shownWeight", s._splitterWeight);
            // A resize to the present size would send no event, so the view grows by one pixel and
            // goes back to where it was.
            split->resize(split->size() + QSize(1, 0));
            split->resize(split->size() - QSize(1, 0));
        }
    }
    renderAppBar();
    if (!s._fixedFolder)
        renderFolderPane();
    renderFilePane();
    renderFab();
    updateFocusStrips();
    // The scaffold may have no menu control, hence the test.
    if (QWidget* menu = m_scaffold->menuControl())
        menu->setEnabled(s._shouldRenderMenuIconEnabled());
}

// Called by render() and also by each notice of the record store, so it has to be cheap when
// nothing it shows has changed. There is no path to fill with a fixed folder.
void ZVFileSystemApp::renderAppBar()
{
    if (!m_folderPath)
        return;
    ZVFileSystemAppState& s = *m_state;
    const std::optional<QString> selected = s._getSelectedFolderName();
    // A renamed folder on the path the path widget follows by itself.
    const QString key = s._folderForFolders.recordId() + u'|' + selected.value_or(QStringLiteral("\x1f"));
    // The key is the folder's id and the selected name, such as "12|Summer". A missing selection
    // puts a control character after the bar, which keeps it apart from a selected folder with an
    // empty name.
    if (m_folderPath->property("shownKey").toString() == key)
        return;
    m_folderPath->setProperty("shownKey", key);
    m_folderPath->setFolder(s._folderForFolders,
        { .trailingName = selected,
            .onFolderClick = [this](const DatabaseObject& folder) { m_state->_ON_FolderPathClick(folder); },
            .clickable = true });
}

// Brings the navigator up to date on each call, but gives the list its parameters only when the
// folder, the showing of inactive items or the readiness has changed. Handing them over each time
// would redraw the list on a mere selection.
void ZVFileSystemApp::renderFolderPane()
{
    ZVFileSystemAppState& s = *m_state;
    if (m_parentNavigator) {
        m_parentNavigator->setFolder(s._folderForFolders);
        // Hidden when the current folder is not a record, as there is then no parent to go back
        // to.
        m_parentNavigator->setVisible(s._folderForFolders.isRecord());
    }
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    ZVRecordList::Parameters p { .parent = s._folderForFolders, .datastore = s._foldersStore, .componentId = id() };
    p.viewtype = ViewType::table;
    p.componentId = id();
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).folderCount(n); };
    p.fixedFields = { QStringLiteral("name") };
    p.fields = { QStringLiteral("name") };
    // Without a known user inactive folders stay out, the same as for a user who is not root.
    p.showInactive = user && user->isRootUser();
    p.multipleSelect = false;
    p.showResourceLockIcon = true;
    p.showItemInfoIcon = true;
    p.sortable = false;
    p.sortAscending = true;
    p.ready = s.isCookieSettingsDone();
    p.onInfoClick = [this](const QString& rid) { m_state->_ON_FolderItemInfo(rid); };
    p.onSelectionChanged = [this](const QStringList& ids) { m_state->_ON_FolderSelectionChanged(ids); };
    p.onChildFoldersClick = [this](const QString& rid) { m_state->_ON_ChildFolderClick(rid); };
    p.onTap = [this] { m_state->_ON_FolderListTap(); };
    const QString key = s._folderForFolders.recordId() + u'|' + QString::number(p.showInactive) + u'|'
        + QString::number(p.ready);
    // The list is made on the first call and kept from then on, so that its selection and scroll
    // position do not get lost in a redraw.
    if (!m_folderList) {
        m_folderList = new ZVRecordList(p);
        m_folderList->setObjectName(QStringLiteral("folderList"));
        m_folderList->installEventFilter(new TapFilter(m_folderList, [this] { m_state->_ON_FolderListTap(); }));
        auto* column = static_cast<QVBoxLayout*>(m_folderPane->layout());
        // Taking an item out of a layout hands it to the caller, and the layout item does not own
        // its widget, so both are deleted here. The list then gets the stretch of 1 that the
        // placeholder had.
        QLayoutItem* place = column->takeAt(column->count() - 1);
        delete place->widget();
        delete place;
        column->addWidget(m_folderList, 1);
        m_folderListKey = key;
        return;
    }
    // Selections are the list's own: they change nothing of its configuration.
    if (key == m_folderListKey)
        return;
    m_folderListKey = key;
    // The parameters go in before the redraw, which would otherwise still show the former folder.
    m_folderList->setParameters(p);
    m_folderList->doRedraw();
}

// Picks the page, then the toolbar, then the list. Page and toolbar are looked at on each call,
// while the list is reconfigured only for a new key.
void ZVFileSystemApp::renderFilePane()
{
    ZVFileSystemAppState& s = *m_state;
    // Busy comes before empty, so a folder that is still being fetched shows the circle and not a
    // blank pane.
    if (s._isBusy) {
        m_fileStack->setCurrentWidget(m_fileBusy);
    } else if (s._folderForFiles.isEmpty()) {
        m_fileStack->setCurrentWidget(m_fileEmpty);
    } else {
        m_fileStack->setCurrentWidget(m_fileContent);
    }
    // The toolbar goes before the list's parameters because the region selector in it may start or
    // clear the region filter, and the filter slots and version read below should already reflect
    // that.
    renderToolbar();

    const bool dna = s._isFolderForFilesDNA();
    // A folder that is not a record gives way to a bare object of class Folder, so the list has a
    // parent of the right class in that case too.
    ZVRecordList::Parameters p { .parent = s._folderForFiles.isRecord()
            ? s._folderForFiles
            : DatabaseObject::forKlass(QStringLiteral("Folder")),
        .datastore = s._filesStore,
        .componentId = id() };
    // The same paging store goes to the list, the page size selector and the pager, and that is
    // how the three stay in step.
    p.datapaging = s._datapaging;
    p.viewtype = s._viewtype;
    p.showInactive = s._showInactive;
    p.multipleSelect = s._multipleSelect;
    p.fixedFields = { QStringLiteral("name") };
    p.fields = s._fields;
    p.showSystemFields = true;
    if (dna)
        p.excludedFields = { QStringLiteral("_fileType") };
    p.sortable = true;
    p.sortAscending = true;
    p.showResourceLockIcon = true;
    p.showItemInfoIcon = true;
    p.showFileContentIcon = !dna;
    p.componentId = id();
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).fileCount(n); };
    p.rootFolder = s._rootFolder;
    p.sheetFilterImpl = s.filterSlot(ZVFileSystemFilterType::sheet);
    p.simpleFilterImpl = s.filterSlot(ZVFileSystemFilterType::simple);
    p.regioFilterImpl = s.filterSlot(ZVFileSystemFilterType::regio);
    p.ready = s.isCookieSettingsDone();
    p.onInfoClick = [this](const QString& rid) { m_state->_ON_FileItemInfo(rid); };
    p.onSelectionChanged = [this](const QStringList& ids) { m_state->_ON_FileSelectionChanged(ids); };
    p.onFileContentClick = [this](const QString& rid, const QString& name, const QString& type) {
        return m_state->_ON_FileItemContent(rid, name, type);
    };
    p.onTap = [this] { m_state->_ON_FileListTap(); };
    p.onSelectAll = [this](bool checked) { m_state->_ON_FileDataTableSelectAll(checked); };
    // The filters themselves are not in the key; the filter version stands for them and must
    // change when they do. The four flags are one digit each and need no separator: inactive
    // hidden, multiple select on, ready and not DNA reads "0110".
    const QString key = s._folderForFiles.recordId() + u'|' + viewTypeName(s._viewtype) + u'|'
        + QString::number(s._showInactive) + QString::number(s._multipleSelect) + QString::number(p.ready)
        + QString::number(dna) + u'|' + joined(s._fields) + u'|' + s._rootFolder + u'|'
        + QString::number(s.filterVersion());
    if (!m_fileList) {
        m_fileList = new ZVRecordList(p);
        m_fileList->setObjectName(QStringLiteral("fileList"));
        m_fileList->installEventFilter(new TapFilter(m_fileList, [this] { m_state->_ON_FileListTap(); }));
        // Added at the end, after the strip and the toolbar, with all the spare height.
        m_fileContentLayout->addWidget(m_fileList, 1);
        m_fileListKey = key;
        return;
    }
    // Selections are the list's own: they change nothing of its configuration.
    if (key == m_fileListKey)
        return;
    m_fileListKey = key;
    m_fileList->setParameters(p);
    m_fileList->doRedraw();
}

// Returns a new selector, or null when none belongs on the toolbar, and adjusts the region filter
// along the way. Outside DNA, or without a definition of the region, the filter is cleared so that
// it cannot go on hiding files with no control to change it. A fixed region gives no selector and
// leaves the filter alone.
QWidget* ZVFileSystemApp::renderDnaRegioSelector()
{
    ZVFileSystemAppState& s = *m_state;
    if (!s._isFolderForFilesDNA()) {
        s._doClearDnaRegioListFilter();
        return nullptr;
    }
    if (s._fixedRegio)
        return nullptr;
    const std::optional<DatabaseObject> definition = s.regioDefinition();
    if (!definition) {
        s._doClearDnaRegioListFilter();
        return nullptr;
    }
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("dnaRegioSelector"));
    new ZVProvider<ZVFormFieldInfoModel>(host, [](QObject*) { return new ZVFormFieldInfoModel(0.0, 0.0); });
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // A record made up for the editor, carrying the current region as its value. A choice in the
    // selector thus goes to the state through the callback and not into a stored record.
    DatabaseObject record;
    record.put(QStringLiteral("active"), 1);
    record.put(QStringLiteral("regio"), s._dnaRegio);
    record.put(QStringLiteral("metadataDefinitions"), textListValue(QStringList {}));
    // The selector shows the region that filters: no region is "--", all shops, never the definition's default
    // for new records.
    DatabaseObject choice = DatabaseObject(*definition).clone();
    // The changes are made to a clone and a copy of its settings, then put back into the clone, so
    // the shared definition keeps its default value for the forms that do want it.
    JsonObjectV2 settings = choice.settings();
    settings.remove(QStringLiteral("defaultValue"));
    settings.put(QStringLiteral("emptyAllowed"), true);
    choice.setSettings(settings);
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = record;
    parameters.fakeMetadataDefinitions = { choice };
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::form;
    parameters.withTabs = false;
    parameters.rootFolder = s._rootFolder;
    parameters.showLabels = false;
    parameters.withDividers = false;
    parameters.withTopBorder = false;
    // The editor's callback may come after the state has gone, so it holds a guarded pointer and
    // tests it, once on arrival and again when the timer fires.
    QPointer<ZVFileSystemAppState> state(m_state);
    parameters.onValueChanged = [state](IMetadataEditorComponent*, IMetadataEditorState* editor) {
        if (!state)
            return;
        // The value is read now and carried by the timer, since the editor itself may no longer
        // exist by then. No editor gives an empty value.
        const JsonValue value = editor ? editor->getValue() : JsonValue();
        // The selector is drawn anew by the redraw that follows: not from inside its own callback.
        QTimer::singleShot(0, state, [state, value] {
            if (state)
                state->_ON_DnaRegioChanged(value);
        });
    };
    auto* container = new ZVMetadataContainer(std::move(parameters));
    container->setMinimumWidth(220);
    layout->addWidget(container);
    s._doInitDnaRegioListFilter();
    return host;
}

// Builds the whole toolbar anew when its key changes and puts it in the place of the old one.
// Rebuilding for less would close an open menu or take the keys from a control in use.
void ZVFileSystemApp::renderToolbar()
{
    ZVFileSystemAppState& s = *m_state;
    const bool dutch = MelvaneText::of(this).isDutch();
    // Holds what the controls show or depend on, including the language, as the labels are fixed
    // in one language when the toolbar is built.
    const QString key = QString::number(s._multipleSelect) + QString::number(s._showInactive)
        + QString::number(s._settingsPerRootFolder) + QString::number(s._isNotLockedByApproval())
        + QString::number(s.isSheetFilterActive()) + viewTypeName(s._viewtype) + u'|' + s._folderForFiles.recordId()
        + u'|' + s._dnaRegio + QString::number(s._fixedRegio) + QString::number(dutch) + s._rootFolder;
    if (m_toolbar && key == m_toolbarKey)
        return;
    m_toolbarKey = key;
    // Picks the text once and wraps it in a function, the form the widgets take for their labels
    // and tooltips.
    const auto text = [dutch](const char16_t* en, const char16_t* nl) {
        const QString t = QString::fromUtf16(dutch ? nl : en);
        return [t] { return t; };
    };
    QList<QWidget*> items;
    auto* limit = new ZVDataPagerLimitSelect(s._datapaging, QStringLiteral("10,15,20,25,50,100,250,500"),
        s._cookieSettingsName, [this](const QString& value) { m_state->_ON_LimitSelectChanged(value); },
        text(u"Number of items", u"Aantal items"));
    limit->setObjectName(QStringLiteral("pageLimitSelect"));
    items << limit;
    // With single selection there is nothing to select in bulk, so the menu is left out.
    if (s._multipleSelect) {
        QList<ZVDropdownOption<bool>> selection {
            { .label = text(u"Select all", u"Selecteer alles"),
                .value = true,
                .onSelected = [this](const bool&) { m_state->_ON_SelectAllClick(); },
                .icon = ZVIcons::checkboxChecked },
            { .label = text(u"Select none", u"Selecteer niets"),
                .value = false,
                .onSelected = [this](const bool&) { m_state->_ON_SelectNoneClick(); },
                .icon = ZVIcons::checkboxUnchecked },
            { .label = text(u"Toggle selection", u"Selectie omkeren"),
                .value = false,
                .onSelected = [this](const bool&) { m_state->_ON_ToggleSelectionClick(); },
                .icon = ZVIcons::toggle },
        };
        auto* menu = new ZVDropdown<bool>(
            selection, ZVIcons::check, ZVDropdownMode::icon, { .tooltip = text(u"Selection", u"Selectie") });
        menu->setObjectName(QStringLiteral("selectionMenu"));
        items << menu;
    }
    // The expanding space pushes whatever follows it to the right end of the toolbar.
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    items << space;
    m_regioSelector = renderDnaRegioSelector();
    if (m_regioSelector)
        items << m_regioSelector;
    auto* fields = new ZVIconButton(ZVIcons::fieldSelect, [this] { m_state->_ON_FieldSelectClick(); },
        { .tooltip = text(u"Selected fields", u"Velden selecteren") });
    fields->setObjectName(QStringLiteral("fieldSelectButton"));
    items << fields;
    // The green icon tells that a filter from the sheet is at work, so a short list is not taken
    // for the full contents of the folder; without one the button has its normal colour.
    auto* filter = new ZVIconButton(ZVIcons::listFilter, [this] { m_state->_ON_FilterEditClick(); },
        { .tooltip = text(u"Filter list", u"Lijst filteren"),
            .color = s.isSheetFilterActive() ? std::optional<QColor>(QColor(0xFF198754)) : std::nullopt });
    filter->setObjectName(QStringLiteral("filterButton"));
    items << filter;
    auto* views = new ZVViewTypeSelector(s._viewtype, { ViewType::table, ViewType::grid, ViewType::tile },
        [this](ViewType view) { m_state->_ON_ViewTypeChanged(view); });
    views->setObjectName(QStringLiteral("viewTypeSelector"));
    items << views;
    QList<ZVDropdownOption<bool>> options;
    // While approval locks the files the choice of multiple select is not offered; the other
    // options remain, as they only affect the view.
    if (s._isNotLockedByApproval()) {
        options << ZVDropdownOption<bool> { .label = text(u"Multiple select", u"Selecteer meerdere"),
            .value = s._multipleSelect,
            .onSelected = [this](const bool& on) { m_state->_ON_OptionChanged(QStringLiteral("multipleSelect"), on); } };
    }
    options << ZVDropdownOption<bool> { .label = text(u"Show inactive items", u"Bekijk inactieve items"),
        .value = s._showInactive,
        .onSelected = [this](const bool& on) { m_state->_ON_OptionChanged(QStringLiteral("showInactive"), on); } };
    options << ZVDropdownOption<bool> { .label = text(u"Settings per root folder", u"Instellingen per basis map"),
        .value = s._settingsPerRootFolder,
        .onSelected =
            [this](const bool& on) { m_state->_ON_OptionChanged(QStringLiteral("settingsPerRootFolder"), on); } };
    auto* optionsMenu
        = new ZVDropdown<bool>(options, ZVIcons::check, ZVDropdownMode::checkbox, { .tooltip = text(u"Options", u"Opties") });
    optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
    items << optionsMenu;
    items << new ZVDataPager(s._datapaging);

    auto* toolbar = new ZVApplicationSubToolbar(items);
    toolbar->setObjectName(QStringLiteral("fileToolbar"));
    // The place after the focus strip holds the toolbar.
    QLayoutItem* old = m_fileContentLayout->takeAt(1);
    if (old) {
        if (QWidget* widget = old->widget()) {
            // Deleted later rather than now, because a redraw may run while one of the old
            // toolbar's own controls is still handling a click. Hiding it at once prevents the two
            // toolbars from showing together.
            widget->hide();
            widget->deleteLater();
        }
        delete old;
    }
    // Index 1 again, between the strip and the list, so the next rebuild finds it there.
    m_fileContentLayout->insertWidget(1, toolbar);
    m_toolbar = toolbar;
}

// Empties the slot and fills it anew on each redraw, as the button depends on the focus, the
// number of selected items and the locks. It has no key, so the care for the keyboard focus below
// is needed each time.
void ZVFileSystemApp::renderFab()
{
    ZVFileSystemAppState& s = *m_state;
    auto* layout = m_fabSlot->layout();
    // The button with the keys is drawn anew, or goes while the panel it opens comes: the slot keeps the keys, so
    // that the new button takes them, now or once the panel has gone, and they do not go off to the app bar.
    const bool hadKeys = m_fabSlot->isAncestorOf(zvKeysHolder(m_fabSlot));
    // Must happen before the old button is hidden, since hiding the widget with the keys makes Qt
    // pass them on to another one.
    if (hadKeys)
        m_fabSlot->setFocus(Qt::OtherFocusReason);
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // No button for a read only tab, while a slideout is open, or when approval locks the folder
    // for someone other than its originator. The slot then stays behind, empty.
    if (!(s._readOnly || s._slideoutOpen || s._isLockedByApprovalAndNotTheOriginator())) {
        QWidget* button = nullptr;
        // The pane with the focus decides: the folder button counts the selected folders, the edit
        // button the selected files.
        if (s._isFocusOnFolders())
            button = new ZVFolderFab(int(s._selectedFolderRecordIds.size()), [this] { m_state->_ON_EditClick(); });
        else
            button = new ZVEditFab(
                int(s._selectedFileRecordIds.size()), s._multipleSelect, [this] { m_state->_ON_EditClick(); }, 6);
        layout->addWidget(button);
        // The keys go to the button inside the new widget, and only if the old one had them, so a
        // redraw does not take them from the list or a field.
        if (hadKeys) {
            if (auto* press = button->findChild<QAbstractButton*>())
                press->setFocus(Qt::OtherFocusReason);
        }
    }
    // The frame places the button when it lays itself out; a new button is placed here, on the same spot.
    const QSize size = layout->count() ? m_fabSlot->sizeHint() : QSize(0, 0);
    // Without a button the size passed is 0 by 0. The slot is then empty, which FolderPathRoom
    // takes as a sign that the path may use the full width.
    const QPointF at = ZVApplicationScaffold::floatingButtonPosition({ .contentTop = 56.0,
        .buttonWidth = double(size.width()),
        .buttonHeight = double(size.height()),
        .frameWidth = double(m_scaffold->width()),
        .frameHeight = double(m_scaffold->height()) });
    // A position that is not a number cannot be used as a place, so the slot stays where it was.
    if (!std::isnan(at.y()))
        m_fabSlot->setGeometry(QRect(at.toPoint(), size));
    m_fabSlot->raise();
}

// Opens one dialog at a time. The choice works on the state's fields directly, so the list behind
// the dialog follows while the user is still choosing.
void ZVFileSystemApp::openFieldSelect()
{
    if (m_fieldSelect)
        return;
    ZVFileSystemAppState& s = *m_state;
    // The name is a fixed column of the file list, so it is not offered as one to choose or drop.
    QStringList excluded { QStringLiteral("name") };
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>())
        excluded += definitions->fetchExcludedViewerFieldsForViewType(s._viewtype);
    // For DNA more fields can be left out, depending on the region; without the provider the
    // general exclusions are all there is.
    if (s._isFolderForFilesDNA()) {
        auto* providers = ServiceRegistry::find<MelvaneProviders>();
        if (providers && providers->dnaExcludeSelectableFieldsProvider)
            excluded += providers->dnaExcludeSelectableFieldsProvider(JsonValue(s._fixedRegio), JsonValue(s._dnaRegio));
    }
    // A copy from before the first change, as take() overwrites the state's fields and cancelling
    // has to bring these back.
    const QStringList started = s._fields;
    // Serves both a changed choice and a new order, since either gives the full list of names. The
    // names are part of the file list's key, so the redraw applies them.
    const auto take = [this](const QStringList& names) {
        m_state->_fields = names;
        m_state->redraw();
    };
    m_fieldSelect = ZVFieldSelectDialog::open(this,
        { .cookieSettingsName = s._cookieSettingsName,
            .className = QStringLiteral("File"),
            .excludedFields = excluded,
            .fields = s._fields,
            .maxFields = 15,
            .onApply =
                [this] {
                    // The fields are already in the state by now; applying only closes the dialog
                    // and saves them.
                    if (m_fieldSelect)
                        m_fieldSelect->close();
                    m_state->_doSaveCookieSettings();
                },
            .onCancel =
                [this, started] {
                    // Restores the fields as they were at opening and redraws, so the list drops
                    // the columns tried out. Nothing is saved.
                    m_state->_fields = started;
                    m_state->redraw();
                    if (m_fieldSelect)
                        m_fieldSelect->close();
                },
            .onChanged = take,
            .onReordered = take });
}

// Opens one sheet at a time. A filter set in it goes straight to the state, so closing and saving
// have nothing left to do but remove the sheet.
void ZVFileSystemApp::openFilterSheet()
{
    if (m_filterSheet)
        return;
    // The sheet calls this from its own handlers, so it is deleted later, once they have returned.
    const auto close = [this] {
        if (m_filterSheet)
            m_filterSheet->deleteLater();
    };
    m_filterSheet = ZVListFilterEditSheet::open(this,
        { .cookieSettingsName = m_state->_cookieSettingsName,
            .onListFilter = [this](const ZVListFilterEditSheet::RecordFilter& filter) { m_state->_ON_ListFilter(filter); },
            .onClose = close,
            .onSaved = close,
            .onUndone = [] { } });
}
