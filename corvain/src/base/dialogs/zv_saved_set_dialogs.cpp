/*
 * Lets the user store a set of filters or field names under a name, or pick a stored one to apply.
 * The constructor builds the widgets and starts reading the setting; _ON_CookieSettings() turns
 * what was read into sorted entries for the list box. Clicks and typing only change the chosen
 * name, entry or content, and redraw() derives the state of the buttons from that. Save rewrites
 * the whole list of definitions, so it waits until the stored sets have been read and is refused
 * if that failed. After a short delay finish() answers the promise once, and the four small
 * dialogs at the end convert that content to rows or names for their callers.
 */
#include "base/dialogs/zv_saved_set_dialogs.h"

#include "core/flux/record_store.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_modal_route.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVSavedSetDialog, "ZVSavedSetDialog")

namespace {

// Text for the debug log only, such as "[a, b]", or "[]" for an empty content.
QString contentText(const ZVSavedSetDialog::Content& content)
{
    QStringList parts;
    for (const JsonValue& element : content)
        parts << element.textForm();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Copies the elements into a new list, so later changes to the content do not reach the stored
// value.
JsonValue contentList(const ZVSavedSetDialog::Content& content)
{
    return JsonValue(std::make_shared<JsonList>(content.begin(), content.end()));
}

// Anything that is not a list, a missing value included, gives an empty content, so callers need
// no check of their own.
ZVSavedSetDialog::Content contentOf(const JsonValue& list)
{
    ZVSavedSetDialog::Content content;
    if (const JsonListPtr elements = list.isList() ? list.toList() : JsonListPtr())
        content = ZVSavedSetDialog::Content(elements->begin(), elements->end());
    return content;
}

// An entry record of a stored element: "active" 1, its name as text ("" for an element that is no object) and
// its content.
DatabaseObject entryOf(const JsonValue& element, const QString& contentKey)
{
    DatabaseObject entry;
    const JsonMapPtr map = element.isMapLike() ? element.toMap() : JsonMapPtr();
    const JsonValue name = map ? map->value(QStringLiteral("name")) : JsonValue();
    entry.put(QStringLiteral("name"), name.isNull() ? QString() : name.textForm());
    ZVSavedSetDialog::Content content;
    // What counts as an item depends on the kind. Under "names" each item is kept as its text
    // form; under any other key an item that is not an object is left out, so a list of one object
    // and one text keeps just the object.
    for (const JsonValue& item : contentOf(map ? map->value(contentKey) : JsonValue())) {
        if (contentKey == QLatin1String("names"))
            content.append(JsonValue(item.textForm()));
        else if (item.isMapLike())
            content.append(item);
    }
    entry.put(contentKey, contentList(content));
    return entry;
}

} // namespace

// The setting is named by the kind's prefix followed by the caller's own name. A save and a load
// dialog meet in the same setting only when both parts are equal.
ZVSavedSetDialog::ZVSavedSetDialog(
    const Kind& kind, Mode mode, const QString& cookieSettingsName, Content given, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_mode(mode)
    , m_cookieSettingsName(kind.settingPrefix + cookieSettingsName)
    , m_given(std::move(given))
    , m_result(std::make_shared<QPromise<Content>>())
{
    setObjectName(mode == Mode::load ? QStringLiteral("savedSetLoadDialog") : QStringLiteral("savedSetSaveDialog"));
    m_result->start();

    const bool withTooltips = kind.namesTooltip;
    // With namesTooltip off, the list box's standard tooltip provider is used instead of the one
    // that lists the field labels.
    m_listbox = new ZVListbox({ .items = {},
        .labelProvider = [](const DatabaseObject& entry) { return entry.getString(QStringLiteral("name")); },
        .tooltipProvider = withTooltips ? std::function<QString(const DatabaseObject&)>(
                               [this](const DatabaseObject& entry) { return tooltipOf(entry); })
                                        : std::function<QString(const DatabaseObject&)>(&ZVListbox::_tooltipProvider),
        .onItemClick = [this](const DatabaseObject& entry) { _ON_ItemClick(entry); } });
    m_listbox->setObjectName(QStringLiteral("entries"));
    auto* column = new QWidget;
    // The body lays its children out at their own size: the column takes all of it.
    column->setFixedSize(width - 40, height + 22 - 2 * 72 - 40);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_listbox, 1);
    if (mode == Mode::save) {
        layout->addSpacing(20);
        // Made in save mode alone, so code that uses m_nameInput has to stay within that mode, as
        // _ON_ItemClick() does. The texts are passed as functions, so that they can be asked for
        // again in another language.
        m_nameInput = new ZVTextInput([this] { return text("Name", "Naam"); }, [this] { return text("name", "naam"); },
            { .onChanged = [this](const QString& typed) { _ON_TextChange(typed); } });
        m_nameInput->setObjectName(QStringLiteral("name"));
        layout->addWidget(m_nameInput);
    }
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #DC3545;"));
    m_message->hide();
    layout->addWidget(m_message);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true },
        [this] { return text("Cancel", "Annuleren"); });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    const auto mainTooltip = [this] { return text(m_kind.mainTooltipEn, m_kind.mainTooltipNl); };
    // Either button ends up in m_main, which lets redraw() enable or disable it without looking at
    // the mode.
    if (mode == Mode::load)
        m_main = new ZVApplyButton({ .onPressed = [this] { _ON_ApplyClick(); }, .showLabel = true }, mainTooltip);
    else
        m_main = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true }, mainTooltip);
    m_main->setObjectName(mode == Mode::load ? QStringLiteral("apply") : QStringLiteral("save"));
    auto* buttons = new QWidget;
    buttons->setMinimumWidth(width - 40);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addSpacing(20);
    row->addWidget(m_main);

    m_frame = new ZVDialog(width, height,
        { .header = new ZVDialogHeader([this] { return text(m_kind.titleEn, m_kind.titleNl); }),
            .body = new ZVDialogBody({ column }, QMargins(20, 20, 20, 20)),
            .footer = new ZVDialogFooter({ buttons }) });
    m_frame->setEscapeButton(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVSavedSetDialog::_EB_UserLoggedOut);
    // Sets that could not be read while the connection was away are read once it is back, so Save is offered again.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        connect(records, &RecordStore::sessionResumed, this, [this] {
            // Only a failed read is tried again. The check that reading is done keeps a second
            // read from starting beside one still under way.
            if (!m_closed && isCookieSettingsDone() && cookieSettingsRead() == CookieRead::failed)
                readSavedSets();
        });
    // Comes last, because it calls redraw(), which uses the frame, both buttons and the message
    // label.
    readSavedSets();
}

void ZVSavedSetDialog::readSavedSets()
{
    // Starts again from an empty list of definitions, so that a repeated read does not build on
    // what an earlier one left behind.
    cookieSettings() = JsonObjectV2();
    cookieSettings().put(QStringLiteral("definitions"), JsonValue::list());
    redraw();
    (void)guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2&) { _ON_CookieSettings(); });
}

ZVSavedSetDialog::~ZVSavedSetDialog()
{
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVSavedSetDialog::_EB_UserLoggedOut);
    // Taken away without an answer: nothing chosen, and no one is told any more.
    if (!m_closed) {
        // The answer is the same empty content that cancel() gives, so a caller needs no separate
        // case for a dialog that was taken away.
        m_closed = true;
        m_result->addResult(Content());
        m_result->finish();
    }
}

void ZVSavedSetDialog::present(QWidget* context, ZVSavedSetDialog* dialog)
{
    ZVModalRoute* route = ZVModalRoute::open(context, dialog,
        { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVSavedSetDialog::closed, route, &ZVModalRoute::dismiss);
}

// The language is looked up at each call and not kept, as the dialog may be given its window's
// language only after it was made.
QString ZVSavedSetDialog::text(const char* english, const char* dutch) const
{
    return QString::fromUtf8(MelvaneText::of(this).isDutch() ? dutch : english);
}

QString ZVSavedSetDialog::tooltipOf(const DatabaseObject& entry) const
{
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    QStringList labels;
    for (const QString& name : entry.getStrings(QStringLiteral("names"))) {
        DatabaseObject field;
        field.put(QStringLiteral("name"), name);
        // The label provider gets a bare field record holding nothing but the name. Without a
        // provider the names themselves are shown, so "a" and "b" give "a, b".
        labels << (providers && providers->labelProvider ? providers->labelProvider(field) : name);
    }
    return labels.join(QStringLiteral(", "));
}

// The one place that decides whether saving is refused: redraw(), a click on Save and a save that
// was waiting all ask here. It is empty while the sets are still being read, which lets such a
// click wait, and also for an unreadable setting, where only a warning is logged.
QString ZVSavedSetDialog::refusal() const
{
    if (m_mode == Mode::save && isCookieSettingsDone() && cookieSettingsRead() == CookieRead::failed)
        return text("The saved settings could not be read; saving now would replace them. Try again later.",
            "De opgeslagen instellingen konden niet worden gelezen; opslaan zou ze nu vervangen. Probeer het later "
            "opnieuw.");
    return {};
}

void ZVSavedSetDialog::_ON_CookieSettings()
{
    // This can run more than once, as a resumed session may read the sets again, so the old
    // entries have to go first.
    m_entries.clear();
    const JsonValue definitions = cookieSettings()[QStringLiteral("definitions")];
    if (cookieSettingsRead() == CookieRead::unreadable || !definitions.isList()) {
        qCWarning(lcZVSavedSetDialog).noquote()
            << QStringLiteral("The setting ") + cookieSettingsFullName() + QStringLiteral(" holds no saved sets");
    }
    // For a value that is not a list this adds nothing: the list box stays empty and the dialog
    // remains usable.
    for (const JsonValue& element : contentOf(definitions))
        m_entries.append(entryOf(element, m_kind.contentKey));
    // Names are compared by character code, so "Zeta" comes before "alpha". Sets with equal names
    // keep the order in which they were stored.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const DatabaseObject& a, const DatabaseObject& b) {
        return a.getString(QStringLiteral("name")) < b.getString(QStringLiteral("name"));
    });
    // Entries are told apart by record id, as list boxes tell rows apart.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entries[i].put(QStringLiteral("@rid"), QStringLiteral("#0:%1").arg(i + 1));
    m_listbox->setItems(m_entries);
    if (cookieSettingsRead() == CookieRead::failed)
        qCWarning(lcZVSavedSetDialog).noquote() << QStringLiteral("The setting ") + cookieSettingsFullName()
                + QStringLiteral(" could not be read; saving is refused");
    // Save was clicked while the sets were still being read, and m_busy has been true since. A
    // refusal has to release it, or Cancel would stay disabled; otherwise save() carries on and
    // closes the dialog.
    if (m_saveRequested) {
        m_saveRequested = false;
        if (refusal().isEmpty())
            save();
        else
            m_busy = false;
    }
    redraw();
}

void ZVSavedSetDialog::redraw()
{
    const bool loading = !isCookieSettingsDone();
    // A name of spaces alone counts as blank, just as no name at all does.
    const bool blank = !m_chosenName || m_chosenName->trimmed().isEmpty();
    const QString refused = refusal();
    m_frame->setBusy(m_busy || loading);
    // Reading alone does not disable Cancel, so the user can leave while a slow read is still
    // going on.
    m_cancel->setDisabledState(m_busy);
    m_main->setDisabledState(blank || m_busy || !refused.isEmpty());
    m_message->setText(refused);
    m_message->setVisible(!refused.isEmpty());
}

void ZVSavedSetDialog::_ON_ItemClick(const DatabaseObject& entry)
{
    if (m_busy || m_closed)
        return;
    m_chosenName = entry.getString(QStringLiteral("name"), QStringLiteral("--"));
    if (m_mode == Mode::load) {
        // The content is taken at the click, so that close() can answer with it without going back
        // to the list.
        m_chosenContent = contentOf(entry[m_kind.contentKey]);
    } else {
        // Remembered apart from the name, which can still be edited: save() then knows which entry
        // the new one replaces.
        m_chosenEntry = entry;
        m_nameInput->setText(*m_chosenName);
    }
    redraw();
}

void ZVSavedSetDialog::_ON_TextChange(const QString& typed)
{
    m_chosenName = typed;
    redraw();
}

void ZVSavedSetDialog::_ON_ApplyClick()
{
    // Repeats the conditions under which redraw() disables the button, as this method can also be
    // called directly.
    if (m_busy || m_closed || !m_chosenName || m_chosenName->trimmed().isEmpty())
        return;
    m_busy = true;
    redraw();
    qCDebug(lcZVSavedSetDialog).noquote() << QStringLiteral("Should use ") + contentText(m_chosenContent);
    // m_busy stays true during the delay, so further clicks on the list or the buttons have no
    // effect. A logout still gets through, since cancel() does not look at it.
    m_delay = ZVTimerSource::defaultSource()->startOneShot(closeDelayMs, [this] { close(); });
}

void ZVSavedSetDialog::_ON_SaveClick()
{
    if (m_busy || m_closed || !m_chosenName || m_chosenName->trimmed().isEmpty() || !refusal().isEmpty())
        return;
    m_busy = true;
    if (!isCookieSettingsDone()) {
        // The stored sets are not in yet: the save waits for them, so that it keeps them.
        m_saveRequested = true;
        redraw();
        return;
    }
    save();
    redraw();
}

// Needs m_chosenName to hold a value, which _ON_SaveClick() has checked, also for a save that
// waited. The name is stored as typed: spaces around it are kept and make it a different name.
void ZVSavedSetDialog::save()
{
    const QString name = *m_chosenName;
    qCDebug(lcZVSavedSetDialog).noquote()
        << QStringLiteral("Should save ") + contentText(m_given) + QStringLiteral(" as ") + name;
    const auto named = [](const QString& wanted) {
        return [wanted](const DatabaseObject& entry) { return entry.getString(QStringLiteral("name")) == wanted; };
    };
    // An entry that was clicked and then renamed is replaced, not copied. Clicking "A" and typing
    // "B" removes "A" and any older "B" and leaves one "B" with the new content.
    if (m_chosenEntry)
        m_entries.removeIf(named(m_chosenEntry->getString(QStringLiteral("name"))));
    // All entries of exactly this name go, so saving also clears duplicates. Case matters: "a"
    // does not replace "A".
    m_entries.removeIf(named(name));
    DatabaseObject added;
    added.put(QStringLiteral("name"), name);
    added.put(m_kind.contentKey, contentList(m_given));
    // Added at the end without sorting, since _ON_CookieSettings() sorts the entries whenever they
    // are read.
    m_entries.append(added);
    auto definitions = std::make_shared<JsonList>();
    for (const DatabaseObject& entry : m_entries) {
        // Each set is written afresh from its name and content, which leaves the "@rid" of the
        // list rows out of the setting.
        JsonObjectV2 stored;
        stored.put(QStringLiteral("active"), 1);
        stored.put(QStringLiteral("name"), entry.getString(QStringLiteral("name")));
        stored.put(m_kind.contentKey, entry[m_kind.contentKey]);
        definitions->append(JsonValue(stored));
    }
    cookieSettings().put(QStringLiteral("definitions"), JsonValue(definitions));
    (void)doSaveCookieSettings();
    m_delay = ZVTimerSource::defaultSource()->startOneShot(closeDelayMs, [this] { close(); });
}

void ZVSavedSetDialog::_ON_CancelClick()
{
    // Also ignores the click while a save is waiting for the stored sets, as m_busy is already
    // true then.
    if (m_busy || m_closed)
        return;
    m_busy = true;
    redraw();
    m_delay = ZVTimerSource::defaultSource()->startOneShot(closeDelayMs, [this] { cancel(); });
}

void ZVSavedSetDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    cancel();
}

void ZVSavedSetDialog::cancel()
{
    // An empty content stands for "nothing chosen". A caller cannot tell it from a stored set that
    // is itself empty.
    finish({});
}

void ZVSavedSetDialog::close()
{
    // A save dialog answers with the content it was opened with, a load dialog with that of the
    // clicked entry.
    finish(m_mode == Mode::load ? m_chosenContent : m_given);
}

// Setting m_closed first makes a repeated call harmless, for instance a logout arriving after the
// delay has ended. The reset drops a timer still waiting, and the promise is answered before
// closed dismisses the route.
void ZVSavedSetDialog::finish(const Content& answer)
{
    if (m_closed)
        return;
    m_closed = true;
    m_delay.reset();
    m_result->addResult(answer);
    m_result->finish();
    emit closed();
}

namespace {

// The save and load kinds of one subject must keep the same prefix and content key, or the load
// dialog would not find what the save dialog wrote. The key also decides how entryOf() filters the
// items.
const ZVSavedSetDialog::Kind filterSaveKind { QStringLiteral("zv-list-filter-edit-saved-"), QStringLiteral("filters"),
    "Save filter settings", "Filter instellingen opslaan", "Save settings", "Instelling opslaan", false };
const ZVSavedSetDialog::Kind filterLoadKind { QStringLiteral("zv-list-filter-edit-saved-"), QStringLiteral("filters"),
    "Load filter settings", "Filter instellingen ophalen", "Apply settings", "Instelling toepassen", true };
const ZVSavedSetDialog::Kind fieldSaveKind { QStringLiteral("zv-list-field-select-saved-"), QStringLiteral("names"),
    "Save settings", "Instelling opslaan", "Save settings", "Instelling opslaan", true };
const ZVSavedSetDialog::Kind fieldLoadKind { QStringLiteral("zv-list-field-select-saved-"), QStringLiteral("names"),
    "Load settings", "Instelling laden", "Apply settings", "Instelling toepassen", true };

} // namespace

// Elements that are not objects are skipped, so the result can be shorter than the content.
QList<ListFilterObject> rowsOfContent(const ZVSavedSetDialog::Content& content)
{
    QList<ListFilterObject> rows;
    for (const JsonValue& element : content) {
        if (element.isMapLike())
            rows.append(ListFilterObject::fromMap(element.toMap()));
    }
    return rows;
}

ZVSavedSetDialog::Content contentOfRows(const QList<ListFilterObject>& rows)
{
    ZVSavedSetDialog::Content content;
    for (const ListFilterObject& row : rows)
        content.append(JsonValue(row.toJson()));
    return content;
}

// Unlike the rows above, no element is dropped here: each one gives a name through its text form.
QStringList namesOfContent(const ZVSavedSetDialog::Content& content)
{
    QStringList names;
    for (const JsonValue& element : content)
        names << element.textForm();
    return names;
}

ZVSavedSetDialog::Content contentOfNames(const QStringList& names)
{
    ZVSavedSetDialog::Content content;
    for (const QString& name : names)
        content.append(JsonValue(name));
    return content;
}

ZVListFilterEditSaveDialog::ZVListFilterEditSaveDialog(
    const QString& cookieSettingsName, const QList<ListFilterObject>& filters, QWidget* parent)
    : ZVSavedSetDialog(filterSaveKind, Mode::save, cookieSettingsName, contentOfRows(filters), parent)
{ }

QFuture<QList<ListFilterObject>> ZVListFilterEditSaveDialog::open(
    QWidget* context, const QString& cookieSettingsName, const QList<ListFilterObject>& filters)
{
    auto* dialog = new ZVListFilterEditSaveDialog(cookieSettingsName, filters);
    present(context, dialog);
    // Attached without an executor, the conversion runs inside finish() at the moment the promise
    // is finished, so before closed dismisses the route. A save gives back the filters passed in,
    // a cancel an empty list.
    return dialog->result().then([](const Content& content) { return rowsOfContent(content); });
}

// There is nothing to store, so the given content is empty; in load mode close() does not use it.
ZVListFilterEditLoadDialog::ZVListFilterEditLoadDialog(const QString& cookieSettingsName, QWidget* parent)
    : ZVSavedSetDialog(filterLoadKind, Mode::load, cookieSettingsName, {}, parent)
{ }

QFuture<QList<ListFilterObject>> ZVListFilterEditLoadDialog::open(QWidget* context, const QString& cookieSettingsName)
{
    auto* dialog = new ZVListFilterEditLoadDialog(cookieSettingsName);
    present(context, dialog);
    return dialog->result().then([](const Content& content) { return rowsOfContent(content); });
}

ZVFieldSelectSaveDialog::ZVFieldSelectSaveDialog(
    const QString& cookieSettingsName, const QStringList& names, QWidget* parent)
    : ZVSavedSetDialog(fieldSaveKind, Mode::save, cookieSettingsName, contentOfNames(names), parent)
{ }

QFuture<QStringList> ZVFieldSelectSaveDialog::open(
    QWidget* context, const QString& cookieSettingsName, const QStringList& names)
{
    auto* dialog = new ZVFieldSelectSaveDialog(cookieSettingsName, names);
    present(context, dialog);
    // Gives back the names passed in after a save, and an empty list after a cancel, a logout or
    // the removal of the dialog.
    return dialog->result().then([](const Content& content) { return namesOfContent(content); });
}

ZVFieldSelectLoadDialog::ZVFieldSelectLoadDialog(const QString& cookieSettingsName, QWidget* parent)
    : ZVSavedSetDialog(fieldLoadKind, Mode::load, cookieSettingsName, {}, parent)
{ }

QFuture<QStringList> ZVFieldSelectLoadDialog::open(QWidget* context, const QString& cookieSettingsName)
{
    auto* dialog = new ZVFieldSelectLoadDialog(cookieSettingsName);
    present(context, dialog);
    // Resolves to the names of the set that was clicked, in their stored order, once Apply's delay
    // has passed.
    return dialog->result().then([](const Content& content) { return namesOfContent(content); });
}
