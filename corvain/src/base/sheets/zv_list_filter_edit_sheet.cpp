/*
 * Holds the working copy of the condition rows in m_filters and moves it between the row list, the
 * host and the kept setting. An edit, a removed row or a loaded set replaces m_filters, and
 * reapply() then tells the host after a pause. Apply writes m_filters into the cookie settings and
 * calls the host at once, while Undo and Cancel read the setting again through reload() and
 * _ON_CookieSettings(). m_loading is set for the length of such a read and makes the click
 * handlers return early. In open() the sheet sits in a SheetHolder, which sizes it to the window
 * inside a modal route.
 */
#include "base/sheets/zv_list_filter_edit_sheet.h"

#include "base/dialogs/zv_saved_set_dialogs.h"
#include "core/models/zv_user_model.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/fabs/zv_inline_fab.h"
#include "widgets/filters/list_filter_texts.h"
#include "widgets/filters/zv_list_filter_list.h"
#include "widgets/zv_modal_route.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_rate_limit/zv_call_debouncer.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int sideMargin = 56;
constexpr int bottomMargin = 32;

// Lays the sheet at the bottom of the route's room with the sheet's margins, as tall as the room allows.
class SheetHolder : public QWidget
{
public:
    // Takes the sheet as its child, so the sheet is deleted with the holder. The stretch above it
    // pushes the sheet to the bottom edge.
    SheetHolder(ZVListFilterEditSheet* sheet, QWidget* window)
        : m_sheet(sheet)
        , m_window(window)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        sheet->setParent(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(sideMargin - ZVModalRoute::insetPadding, 0, sideMargin - ZVModalRoute::insetPadding,
            std::max(0, bottomMargin - ZVModalRoute::insetPadding));
        column->addStretch(1);
        column->addWidget(sheet);
    }
    // Deleted with its route, the sheet must not ask that half-gone route to close.
    ~SheetHolder() override { QObject::disconnect(m_dismissRoute); }
    // The window is held by a QPointer, so a missing or deleted window gives the fixed size
    // instead of a dangling read.
    QSize sizeHint() const override { return m_window ? m_window->size() : QSize(1200, 700); }

    // Filled by open() once the route exists. The destructor body cuts it before QWidget deletes
    // the child sheet, whose destroyed signal would otherwise still reach the route.
    QMetaObject::Connection m_dismissRoute;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The sheet takes nine sixteenths of the holder's height in whole pixels: 900 gives 506,
        // while 500 would give 281 and is raised to 320. The width never falls below 600, even in
        // a narrower window.
        const int width = std::max(600, this->width() - 2 * (sideMargin - ZVModalRoute::insetPadding));
        const int height = std::max(320, this->height() * 9 / 16);
        m_sheet->setSheetSize(QSize(width, height));
    }

private:
    ZVListFilterEditSheet* m_sheet;
    QPointer<QWidget> m_window;
};

// Reads a sheet's kept rows without a sheet.
class StoredRows : public ZVCookieSettingsMixin
{
public:
    // Expects the complete setting name, customer included, as settingsName() builds it.
    explicit StoredRows(QString name)
        : m_name(std::move(name))
    { }

protected:
    QString cookieSettingsName() const override { return m_name; }

private:
    QString m_name;
};

} // namespace

QFuture<ZVListFilterEditSheet::Rows> ZVListFilterEditSheet::storedFilters(const QString& cookieSettingsName, QObject* context)
{
    // The continuation captures this shared pointer, so the reader outlives this function and
    // lasts until the load has been handled.
    auto reader = std::make_shared<StoredRows>(
        ZVListFilterEditSheetState::settingsName(cookieSettingsName, loggedInCustomerName()));
    return reader->doLoadCookieSettings(context).then([reader](const JsonObjectV2& settings) {
        const JsonValue stored = settings[QStringLiteral("value")];
        // Stricter than the sheet itself: only a value really read from storage counts, and
        // anything else ends as an empty list without a default row. The host can thus tell "no
        // filter kept" from a row to show.
        const std::optional<Rows> rows = reader->cookieSettingsRead() == CookieRead::stored && stored.isString()
            ? ZVListFilterEditSheetState::rowsFromJsonText(stored.textForm())
            : std::nullopt;
        return rows.value_or(Rows {});
    });
}

// The setting name is built from m_parameters, not from the moved-from argument, which works
// because m_parameters is declared first. The fresh id in the debounce key keeps two open sheets
// from cancelling each other's waiting calls.
ZVListFilterEditSheet::ZVListFilterEditSheet(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_cookieSettingsName(
          ZVListFilterEditSheetState::settingsName(m_parameters.cookieSettingsName, loggedInCustomerName()))
    , m_debounceKey(QStringLiteral("ZVListFilterEditSheet:") + ZVUuidFactory::instance().newUuid())
{
    setObjectName(QStringLiteral("listFilterEditSheet"));
    m_list = new ZVListFilterList({ .filters = m_filters,
        .onChanged = [this](const Rows& rows) { _ON_FiltersChanged(rows); },
        .onRemoved = [this](Rows& rows) { _ON_FilterRemoved(rows); } });

    // These object names are what button() searches for, so renaming one here breaks its lookup.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto* buttons = new QWidget;
    m_buttons = buttons;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(named(new ZVLoadButton({ .onPressed = [this] { _ON_LoadClick(); }, .showLabel = true }), "load"));
    row->addSpacing(20);
    row->addWidget(named(new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true }), "save"));
    row->addStretch(1);
    row->addWidget(named(new ZVInlineFab([this] { _ON_AddClick(); }), "add"));
    row->addStretch(1);
    auto* cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    row->addWidget(named(cancel, "cancel"));
    row->addSpacing(20);
    row->addWidget(named(new ZVClearButton({ .onPressed = [this] { _ON_ResetClick(); }, .showLabel = true }), "clear"));
    row->addSpacing(20);
    row->addWidget(named(new ZVUndoButton({ .onPressed = [this] { _ON_UndoClick(); }, .showLabel = true }), "undo"));
    row->addSpacing(20);
    row->addWidget(named(new ZVApplyButton({ .onPressed = [this] { _ON_ApplyClick(); }, .showLabel = true }), "apply"));
    auto* footer = new ZVDialogFooter({ buttons });
    footer->layout()->setSpacing(10);
    // Room for the round add button in the bar.
    footer->layout()->setContentsMargins(20, 8, 20, 8);

    m_frame = new ZVDialog(1200, 420,
        { .header = new ZVDialogHeader([this] { return listFilterText(this, "List filters", "Lijst filters"); }),
            .body = new ZVDialogBody({ m_list }, QMargins(20, 20, 20, 20), ZVDialogBody::Alignment::start),
            .footer = footer });
    m_frame->setEscapeButton(cancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // A starting size for a sheet used without a holder. It needs the frame, the list and the
    // button row, so it cannot move above their creation.
    setSheetSize(QSize(1200, 420));
    cookieSettings() = JsonObjectV2();
    // m_filters is still empty here, so the setting starts as the text of an empty row list.
    cookieSettings().put(QStringLiteral("value"), ZVListFilterEditSheetState::rowsToJsonText(m_filters));
    // Comes last because the load switches the frame to busy at once and later fills the list;
    // both must exist by then.
    reload({});
}

void ZVListFilterEditSheet::setSheetSize(const QSize& size)
{
    // The frame adds 22 below its height; header and footer bars take 72 each; the body pads by 20.
    m_frame->setFixedSize(size.width(), size.height() + 22);
    // With a height of 420 the list gets 420 + 22 - 144 - 40 = 258, and with a width of 1200 it
    // gets 1160. The floor of 80 keeps some of the list visible in a very low sheet.
    m_list->setFixedSize(size.width() - 40, std::max(80, size.height() + 22 - 2 * 72 - 40));
    m_buttons->setMinimumWidth(size.width() - 40);
}

ZVListFilterEditSheet::~ZVListFilterEditSheet()
{
    // The waiting call carries its own copy of the host's callback, so it is withdrawn here rather
    // than left to outlast the sheet.
    ZVCallDebouncer::instance().cancel(m_debounceKey);
}

ZVListFilterEditSheet* ZVListFilterEditSheet::open(QWidget* context, Parameters parameters)
{
    // Created without a parent; the holder adopts it on the next lines. The returned pointer is
    // therefore not the caller's to delete after the route has gone.
    auto* sheet = new ZVListFilterEditSheet(std::move(parameters));
    QWidget* window = context ? context->window() : nullptr;
    auto* holder = new SheetHolder(sheet, window);
    ZVModalRoute* route = ZVModalRoute::open(context, holder,
        { .barrierColor = QColor(0, 0, 0, 0), .barrierDismissible = false, .animate = false });
    // Deleting the sheet closes its route. The connection is handed to the holder so that the
    // opposite order, route first, does not call back into the route.
    holder->m_dismissRoute = connect(sheet, &QObject::destroyed, route, &ZVModalRoute::dismiss);
    return sheet;
}

QWidget* ZVListFilterEditSheet::button(const QString& name) const
{
    // Gives null for a name that no child widget of the frame carries.
    return m_frame->findChild<QWidget*>(name);
}

bool ZVListFilterEditSheet::isBusy() const
{
    return m_loading;
}

void ZVListFilterEditSheet::setLoading(bool loading)
{
    // The flag is set besides the busy frame because the handlers are public and can be called
    // without a click.
    m_loading = loading;
    // No input while the kept rows load: Apply cannot store an empty set, and typing cannot be wiped by the load.
    m_frame->setBusy(loading);
}

void ZVListFilterEditSheet::reload(std::function<void()> after)
{
    // The order inside the continuation matters: input is released, the rows are replaced and
    // shown, and only then does after run, so it sees the restored rows and can cancel the
    // re-apply they started.
    setLoading(true);
    (void)guarded(this, doLoadCookieSettings(this)).then([this, after = std::move(after)](const JsonObjectV2&) {
        setLoading(false);
        _ON_CookieSettings();
        if (after)
            after();
    });
}

void ZVListFilterEditSheet::_ON_CookieSettings()
{
    const CookieRead read = cookieSettingsRead();
    const JsonValue stored = cookieSettings()[QStringLiteral("value")];
    std::optional<Rows> rows;
    // An unreadable setting, a value that is not a string and a text that does not parse into rows
    // all leave rows unset and lead to the warning below. A readable empty list is no error and
    // passes without one.
    if (read != CookieRead::unreadable && stored.isString())
        rows = ZVListFilterEditSheetState::rowsFromJsonText(stored.textForm());
    if (!rows) {
        // Nothing usable is kept: one default row, and nothing is written back before the user applies.
        qCWarning(lcZVListFilterEditSheet).noquote()
            << QStringLiteral("The setting ") + cookieSettingsFullName() + QStringLiteral(" holds no filter rows");
        rows = Rows {};
    }
    // Covers both the fallback above and a kept empty list, so the user has at least one row to
    // fill in.
    if (rows->isEmpty())
        rows->append(ZVListFilterEditSheetState::defaultRow());
    m_filters = *rows;
    redraw();
    reapply();
}

void ZVListFilterEditSheet::redraw()
{
    m_list->setFilters(m_filters);
}

void ZVListFilterEditSheet::reapply()
{
    if (!m_parameters.onListFilter)
        return;
    // Calls under one key replace each other: edits at 0 and 200 ms reach the host once, at about
    // 500 ms. The host gets the filter function only and reads the rows from filters() when
    // called, so it sees the latest ones.
    ZVCallDebouncer::instance().debounce(m_debounceKey, reapplyDelayMs,
        [onListFilter = m_parameters.onListFilter] { onListFilter(&ZVListFilterEditSheetState::doApplyFilter); },
        this);
}

void ZVListFilterEditSheet::_ON_AddClick()
{
    if (m_loading)
        return;
    m_filters.append(ZVListFilterEditSheetState::defaultRow());
    redraw();
    reapply();
}

void ZVListFilterEditSheet::_ON_ResetClick()
{
    if (m_loading)
        return;
    // Only the working rows are replaced. The kept setting stays until Apply, so Undo can still
    // bring the old rows back.
    m_filters = { ZVListFilterEditSheetState::defaultRow() };
    redraw();
    reapply();
}

void ZVListFilterEditSheet::restoreApplied(const std::function<void()>& then)
{
    // While a load runs, then is dropped too: a Cancel in that time does not call onClose.
    if (m_loading)
        return;
    // The kept rows come back and reach the host at once, not debounced.
    reload([this, then] {
        // _ON_CookieSettings() has just scheduled a re-apply; without this the host would filter a
        // second time 300 ms later.
        ZVCallDebouncer::instance().cancel(m_debounceKey);
        if (m_parameters.onListFilter)
            m_parameters.onListFilter(&ZVListFilterEditSheetState::doApplyFilter);
        // Runs last, since for Cancel it is the host's onClose, which may take the sheet away.
        if (then)
            then();
    });
}

void ZVListFilterEditSheet::_ON_UndoClick()
{
    restoreApplied(m_parameters.onUndone);
}

void ZVListFilterEditSheet::_ON_CancelClick()
{
    restoreApplied(m_parameters.onClose);
}

void ZVListFilterEditSheet::_ON_ApplyClick()
{
    // Refused as well until the cookie settings report that they are done.
    if (m_loading || !isCookieSettingsDone())
        return;
    // What the rows show, also a value typed just now.
    m_list->takeEdits();
    // Has to follow takeEdits(), or the last typed value would be missing from the stored text.
    cookieSettings().put(QStringLiteral("value"), ZVListFilterEditSheetState::rowsToJsonText(m_filters));
    (void)doSaveCookieSettings();
    // The re-apply still waiting would go with the sheet: the host takes the applied rows now.
    ZVCallDebouncer::instance().cancel(m_debounceKey);
    // The host filters before onClose, because it reads the rows from this sheet and closing may
    // end it.
    if (m_parameters.onListFilter)
        m_parameters.onListFilter(&ZVListFilterEditSheetState::doApplyFilter);
    if (m_parameters.onClose)
        m_parameters.onClose();
}

void ZVListFilterEditSheet::_ON_SaveClick()
{
    if (m_loading)
        return;
    // The set holds what the rows show, also a value typed just now.
    m_list->takeEdits();
    // The answer can arrive after the sheet is gone, so the continuation checks this pointer
    // before using it. An empty answer means that no set was saved, and onSaved is not called.
    QPointer<ZVListFilterEditSheet> self(this);
    (void)guarded(this, ZVListFilterEditSaveDialog::open(this, m_cookieSettingsName, m_filters))
        .then([self](const QList<ListFilterObject>& answer) {
            qCDebug(lcZVListFilterEditSheet).noquote()
                << QStringLiteral("SAVE DIALOG RETURNED ") + ZVListFilterEditSheetState::rowsToJsonText(answer);
            if (self && !answer.isEmpty() && self->m_parameters.onSaved)
                self->m_parameters.onSaved();
        });
}

void ZVListFilterEditSheet::_ON_LoadClick()
{
    if (m_loading)
        return;
    QPointer<ZVListFilterEditSheet> self(this);
    (void)guarded(this, ZVListFilterEditLoadDialog::open(this, m_cookieSettingsName))
        .then([self](const QList<ListFilterObject>& answer) {
            qCDebug(lcZVListFilterEditSheet).noquote()
                << QStringLiteral("LOAD DIALOG RETURNED ") + ZVListFilterEditSheetState::rowsToJsonText(answer);
            if (self && !answer.isEmpty()) {
                // A loaded set becomes the working rows and reaches the host like an edit,
                // debounced. It is not written to the setting until Apply. An empty answer leaves
                // the current rows alone.
                self->_ON_FiltersChanged(answer);
                self->redraw();
            }
        });
}

void ZVListFilterEditSheet::_ON_FiltersChanged(const Rows& rows)
{
    m_filters = rows;
    // The list reads the rows it reports against: it must see this report before the next one of another row.
    m_list->setFilters(m_filters);
    reapply();
}

void ZVListFilterEditSheet::_ON_FilterRemoved(Rows& rows)
{
    // rows belongs to the caller and is changed in place, so the default row that replaces the
    // last removed one appears there as well as in m_filters.
    if (rows.isEmpty())
        rows.append(ZVListFilterEditSheetState::defaultRow());
    m_filters = rows;
    redraw();
    reapply();
}
