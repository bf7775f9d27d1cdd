/*
 * Loads a trunk file, gathers the active files of its sub-folders as rows with an amount, and puts
 * the chosen amounts into one cart line. Loading is a chain of asynchronous requests started by
 * the constructor: the file, its folder ids, each folder, then that folder's files. The replies
 * fill m_groups, and a short timer gathers them into one sort and redraw. The rows in m_groups are
 * the source for ordering, while the inputs are rebuilt at each redraw and write back into those
 * rows. When ordering, amounts are checked in the open group and in closed ones before the cart
 * mixin takes over.
 */
#include "base/slideouts/zv_shop_order_trunk_form_slideout.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/input_types/viewers/zv_order_button.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_file_thumbnail.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/vantle/zv_expansion_panel_list.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

// The threshold is warning, so the info lines of shopOrderTrunkFormTrace() stay silent until the
// category is switched on, while the warnings of loadFailed() are logged by default.
Q_LOGGING_CATEGORY(lcZVShopOrderTrunkFormSlideout, "ZVShopOrderTrunkFormSlideout", QtWarningMsg)

namespace {

// Initialising this constant is what registers the creator, so it happens during static
// initialisation, before any function of the form is called. The constant itself is not read
// afterwards.
const bool zvShopOrderTrunkFormSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopOrderTrunkFormSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVShopOrderTrunkFormSlideout::create(key, parameters);
        });

const QString filesKey = QStringLiteral("files");
const QString countKey = QStringLiteral("count");

void shopOrderTrunkFormTrace(const char* method)
{
    qCInfo(lcZVShopOrderTrunkFormSlideout).noquote() << QStringLiteral("ZVShopOrderTrunkFormSlideout.") + QLatin1String(method);
}

// A whole amount of a JSON value: an integer, or a real rounded; none for anything else.
std::optional<qint64> wholeOf(const JsonValue& value)
{
    if (value.isInteger())
        return value.toInteger();
    // Halves round away from zero, so 2.5 becomes 3. A number held as text, such as "3", is
    // neither integer nor real and gives none.
    if (value.isReal())
        return qRound64(value.toDouble());
    return std::nullopt;
}

} // namespace

// Builds the whole panel first and starts loading last, because the replies redraw into m_list.
// Without parameters there is no list, just a placeholder label.
ZVShopOrderTrunkFormSlideout::ZVShopOrderTrunkFormSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVShopOrderTrunkFormSlideout"));
    shopOrderTrunkFormTrace("initState");
    m_record.put(QStringLiteral("active"), 1);
    // Single shot plus restart in scheduleSort() makes this a debounce: the sort runs once the
    // replies have paused for the interval.
    m_sortTimer.setSingleShot(true);
    m_sortTimer.setInterval(sortDebounceMs);
    connect(&m_sortTimer, &QTimer::timeout, this, &ZVShopOrderTrunkFormSlideout::_sortAndRedraw);
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        m_captionSubscription = bus->ApplicationEventHandling.OnApplicationCaptionRequest(this, "trunk-caption",
            [this](const ZVApplicationCaptionRequestEvent& event) { _EB_ApplicationCaptionRequest(event); });
    }

    QWidget* content = nullptr;
    if (!m_parameters) {
        auto* none = new QLabel(QStringLiteral("TODO"));
        content = none;
    } else {
        // The open flag passed by the list is ignored. Which group is open is decided by
        // m_expanded in _ON_HeaderClick().
        m_list = new ZVExpansionPanelList({}, [this](int position, bool) { _ON_HeaderClick(position); });
        m_list->setObjectName(QStringLiteral("trunkGroups"));
        content = m_list;
    }
    auto* cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_orderButton = ZVOrderButton::make([this] { _ON_OrderClick(); }, false);
    m_orderButton->setObjectName(QStringLiteral("trunkOrderButton"));
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .content = content,
        .footer = { cancel, gap, m_orderButton } });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The footer ends in a stretch of its own; the gaps take the room so that the buttons stand apart.
    if (QWidget* bar = m_frame->footerBar()) {
        for (auto* row : bar->findChildren<QHBoxLayout*>()) {
            for (int i = 0; i < row->count(); ++i) {
                // Layout items that are spacers carry no widget, so the pointer has to be tested
                // before its size policy is read.
                QWidget* item = row->itemAt(i)->widget();
                if (item && item->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
                    row->setStretch(i, 1000);
            }
        }
    }

    // The payload is just the starting record: it tells _update() which file to load, and the
    // reply then replaces m_record with the file itself.
    m_record = payload();
    _update(m_record);
}

ZVShopOrderTrunkFormSlideout::~ZVShopOrderTrunkFormSlideout()
{
    // The subscribed callback holds a bare pointer to this form, so it is cancelled before the
    // members it reads are destroyed.
    m_captionSubscription.cancel();
}

ZVShopOrderTrunkFormSlideout* ZVShopOrderTrunkFormSlideout::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVShopOrderTrunkFormSlideout* ZVShopOrderTrunkFormSlideout::fromMap(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    // The key is not used. The widget is made without a parent, so whoever receives it has to take
    // it over.
    return new ZVShopOrderTrunkFormSlideout(parameters);
}

QString ZVShopOrderTrunkFormSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVShopOrderTrunkFormSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVShopOrderTrunkFormSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

ZVIntegerInput* ZVShopOrderTrunkFormSlideout::inputOf(const QString& fileId) const
{
    // An unknown file id and an input that has been destroyed in the meantime both give null.
    return m_inputs.value(fileId).data();
}

bool ZVShopOrderTrunkFormSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// The "payload" parameter comes in two forms: a record id, which is looked up in the record cache,
// or the text of a record, which is parsed. An id that the cache does not hold gives the same
// blank active record as having no parameters.
DatabaseObject ZVShopOrderTrunkFormSlideout::payload() const
{
    DatabaseObject empty;
    empty.put(QStringLiteral("active"), 1);
    if (!m_parameters)
        return empty;
    const QString text = m_parameters->getString(QStringLiteral("payload"));
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt;
        return cached.value_or(empty);
    }
    return RecordReads::fromText(text);
}

QString ZVShopOrderTrunkFormSlideout::_truncateOmschrijving(const QString& text)
{
    QString result = text;
    // Only the first ". " counts. With one at index 5 and another at 20 nothing is cut here, since
    // 5 is not beyond 10.
    const qsizetype stop = result.indexOf(QStringLiteral(". "));
    // The stop itself is kept: a text of 40 characters with its first ". " at index 20 becomes its
    // first 21 characters.
    if (result.length() > 32 && stop > 10)
        result = result.left(stop + 1);
    // This tests the text as already shortened. A text of 70 characters without a usable stop ends
    // as 64 plus the dots, 67 in all.
    if (result.length() > 64)
        return result.left(64) + QStringLiteral("...");
    return result;
}

QString ZVShopOrderTrunkFormSlideout::_sortKey(const JsonObjectV2& group)
{
    // Keys compare as text, character by character and with case: "10" with "Boots" gives
    // "10Boots", which sorts before "2Belts".
    return group.getString(QStringLiteral("sortKey")) + group.getString(QStringLiteral("label"));
}

void ZVShopOrderTrunkFormSlideout::_sortShopItems(QList<JsonObjectV2>& groups)
{
    // Groups with equal keys keep their present order, so repeated sorts while folders still
    // arrive do not make them swap places.
    std::stable_sort(groups.begin(), groups.end(),
        [](const JsonObjectV2& a, const JsonObjectV2& b) { return _sortKey(a).compare(_sortKey(b)) < 0; });
}

// What failed goes to the log; the user gets a general message in the form's language. Every
// failing request reports for itself, and groups that did load stay in the form.
void ZVShopOrderTrunkFormSlideout::loadFailed(const QString& what)
{
    qCWarning(lcZVShopOrderTrunkFormSlideout).noquote() << QStringLiteral("Loading failed: ") + what;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(isDutch() ? QStringLiteral("De set kon niet volledig worden geladen")
                                                    : QStringLiteral("The trunk could not be loaded completely"));
}

void ZVShopOrderTrunkFormSlideout::_update(const DatabaseObject& record)
{
    // The flag is not cleared again, so one form loads one trunk and a second call returns at
    // once.
    if (m_loading)
        return;
    m_loading = true;
    QString fileId = record.recordId();
    // A cart item is being edited here: the trunk file is the one it belongs to, and its "amounts"
    // map holds what was chosen before, keyed by file id. Anything but a map there is replaced by
    // an empty object, so later lookups simply find nothing.
    if (record.isKlass(QStringLiteral("ShopCartItem"))) {
        fileId = record.getString(QStringLiteral("belongsTo"));
        m_existingAmounts = JsonObjectV2(record[QStringLiteral("amounts")]);
        if (!m_existingAmounts.heldValue().isMapLike())
            m_existingAmounts = JsonObjectV2();
    }
    // Two ways of failing are covered: an exception thrown while the request is being made lands
    // in the catch below, a request that fails later in onFailed. Both report the same.
    try {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(fileId);
        parameters.withFingerprint(false);
        guarded(this, Melvane::_singleton().FilePersister().GetFileById(parameters))
            .then([this](const FilePersisterGetFileByIdResult& answer) {
                m_record = DatabaseObject::fromMap(answer.json());
                const QStringList attached = m_record.metadataDefinitions();
                if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
                    // The first definition that is both attached to this file and of the trunk
                    // type wins.
                    for (const DatabaseObject& definition : definitions->fetchAll()) {
                        if (attached.contains(definition.recordId())
                            && definition.inputType() == QLatin1String("ShopTrunkOrderButton")) {
                            m_trunkDefinition = definition;
                            break;
                        }
                    }
                }
                if (m_trunkDefinition) {
                    // The definition's "name" is the key under which the file keeps its folder id.
                    // With a definition named "parts", the folder is read from the file's "parts"
                    // field.
                    const QString trunkFolder = m_record.getString(m_trunkDefinition->getString(QStringLiteral("name")));
                    FolderPersisterGetFolderIdsFromFolderIdParameters folders;
                    folders.folder(trunkFolder);
                    folders.customer(SessionIds::customerId());
                    // The ids are fetched first and each folder is then requested on its own, so
                    // groups are appended in the order of the replies. Their final order comes
                    // from _sortAndRedraw().
                    guarded(this, Melvane::_singleton().FolderPersister().GetFolderIdsFromFolderId(folders))
                        .then([this](const FolderPersisterGetFolderIdsFromFolderIdResult& ids) {
                            for (const QString& folderId : ids.ids())
                                _addFolderToShopItems(folderId);
                            doRedraw();
                        })
                        .onFailed([this] { loadFailed(QStringLiteral("folder ids")); });
                } else {
                    loadFailed(QStringLiteral("no trunk field"));
                }
                doRedraw();
                // The cart mixin is handed the loaded file, so this has to come after m_record was
                // replaced above.
                initAdditemToShopCartMixin(this, std::nullopt, m_record);
                if (m_trunkDefinition)
                    setMetadataDefinition(*m_trunkDefinition);
                // The file's name is known from here on. The request carries this form's own id
                // and is answered by _EB_ApplicationCaptionRequest().
                if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                    bus->ApplicationEventHandling.FireApplicationCaptionRequest(id());
            })
            .onFailed([this] { loadFailed(QStringLiteral("trunk file")); });
    } catch (...) {
        loadFailed(QStringLiteral("trunk file"));
    }
}

void ZVShopOrderTrunkFormSlideout::_addFolderToShopItems(const QString& folderId)
{
    FolderPersisterGetFolderByIdParameters parameters;
    parameters.folder(folderId);
    guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(parameters))
        .then([this](const FolderPersisterGetFolderByIdResult& answer) {
            const JsonObjectV2 folder = answer.json();
            // An inactive folder gets no group, and its files are not asked for.
            if (folder.getInteger(QStringLiteral("active")) <= 0)
                return;
            JsonObjectV2 group;
            group.put(QStringLiteral("id"), folder.getString(QStringLiteral("@rid")));
            group.put(QStringLiteral("label"), folder.getString(QStringLiteral("name")));
            if (folder.containsKey(QStringLiteral("sortKey")))
                group.put(QStringLiteral("sortKey"), folder[QStringLiteral("sortKey")]);
            // The list has to exist from the start: _addFileToShopItems() appends to a list it
            // finds and does not create one.
            group.put(filesKey, JsonValue::list());
            // The group must be in m_groups before the files are requested, because each file
            // looks for its group there by folder id.
            m_groups << group;
            // Shows the header while the files are still on their way; the call after the files
            // have arrived brings in the rows.
            scheduleSort();
            FilePersisterGetFilesFromFolderIdParameters files;
            files.folder(folder.getString(QStringLiteral("@rid")));
            files.customer(SessionIds::customerId());
            guarded(this, Melvane::_singleton().FilePersister().GetFilesFromFolderId(files))
                .then([this](const FilePersisterGetFilesFromFolderIdResult& found) {
                    for (const JsonObjectV2& file : found.objects())
                        _addFileToShopItems(file);
                    scheduleSort();
                })
                .onFailed([this] { loadFailed(QStringLiteral("files")); });
        })
        .onFailed([this] { loadFailed(QStringLiteral("folder")); });
}

// Turns a file into a row of the group whose id equals the file's "folder". Inactive files and
// files without a matching group are dropped.
void ZVShopOrderTrunkFormSlideout::_addFileToShopItems(const JsonObjectV2& fileJson)
{
    const DatabaseObject file = DatabaseObject::fromMap(fileJson);
    if (!file.isActive())
        return;
    const QString folder = file.getString(QStringLiteral("folder"));
    for (JsonObjectV2& group : m_groups) {
        if (group.getString(QStringLiteral("id")) != folder)
            continue;
        const QString rid = file.recordId();
        JsonObjectV2 row;
        row.put(QStringLiteral("recordid"), rid);
        // Every occurrence is removed, not just one at the end, and case counts: "plan.pdf.png"
        // becomes "plan", while "plan.PDF" stays as it is.
        row.put(QStringLiteral("name"),
            file.name().remove(QStringLiteral(".pdf")).remove(QStringLiteral(".png")));
        row.put(QStringLiteral("label"), _truncateOmschrijving(file.getString(QStringLiteral("media_omschrijving"))));
        // Without an amount of its own an item is ordered at least once.
        const qint64 minimum = wholeOf(file[QStringLiteral("media_aantal")]).value_or(1);
        row.put(QStringLiteral("minimum"), minimum);
        // An earlier choice goes before the minimum. With a "media_aantal" of 2 and a stored 5 the
        // row starts at 5; with nothing stored, or a stored value that is not a number, it starts
        // at 2.
        const std::optional<qint64> stored = m_existingAmounts.containsKey(rid)
            ? wholeOf(m_existingAmounts[rid])
            : std::nullopt;
        row.put(countKey, stored.value_or(minimum));
        // The list is not put back into the group afterwards, so this depends on toList() reaching
        // the very list that the group holds.
        JsonValue files = group[filesKey];
        if (files.isList())
            files.toList()->append(JsonValue(row));
        // The rows' thumbnails find their files in the record cache.
        if (auto* records = ServiceRegistry::find<RecordStore>(); records && !records->fetch(rid))
            static_cast<void>(records->actions.storeSilent.call(file));
        return;
    }
}

void ZVShopOrderTrunkFormSlideout::scheduleSort()
{
    // Starting a running timer restarts it. Replies after 0, 10 and 25 ms lead to one sort at
    // about 55 ms.
    m_sortTimer.start();
}

void ZVShopOrderTrunkFormSlideout::_sortAndRedraw()
{
    // Sorting comes first because doRedraw() makes the panels in the order of m_groups.
    _sortShopItems(m_groups);
    doRedraw();
}

void ZVShopOrderTrunkFormSlideout::_ON_HeaderClick(int position)
{
    shopOrderTrunkFormTrace("_ON_HeaderClick");
    // Read before the loop clears every flag, so that a click on the open group closes it. If
    // group 2 is open, a click on 0 leaves just 0 open, and a second click on 0 leaves none open.
    const bool was = m_expanded.value(position, false);
    for (auto it = m_expanded.begin(); it != m_expanded.end(); ++it)
        it.value() = false;
    m_expanded[position] = !was;
    doRedraw();
}

// Rebuilds the panels from m_groups in three steps: inputs of rows about to disappear are set
// aside, m_inputs is emptied, and the open group's rows are made anew, which fills m_inputs again.
void ZVShopOrderTrunkFormSlideout::doRedraw()
{
    if (!m_list)
        return;
    // The files whose rows will be drawn again. Their inputs are not set aside, as _renderFiles()
    // makes new ones for them.
    QSet<QString> opened;
    for (int position = 0; position < m_groups.size(); ++position) {
        if (isExpanded(position)) {
            for (const JsonObjectV2& file : m_groups.at(position).getObjects(filesKey))
                opened.insert(file.getString(QStringLiteral("recordid")));
        }
    }
    // The rows of a group that closes go with its table, but their inputs are kept: an amount typed there is
    // checked as typed when ordering.
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        if (!it.value() || opened.contains(it.key()))
            continue;
        it.value()->hide();
        // Taking the input out of its table has to happen before setChildren() below, or it would
        // be destroyed together with the table.
        it.value()->setParent(this);
        if (ZVIntegerInput* before = m_closedInputs.value(it.key()))
            before->deleteLater();
        m_closedInputs.insert(it.key(), it.value());
    }
    // Cleared before the panels are made, so that inputOf() finds the open group's inputs alone.
    m_inputs.clear();
    QList<ZVExpansionPanel> panels;
    for (int position = 0; position < m_groups.size(); ++position) {
        const JsonObjectV2& group = m_groups.at(position);
        const QString label = group.getString(QStringLiteral("label"));
        // Only the open group has its rows made; the others' amounts live in their rows.
        panels << ZVExpansionPanel { [label](QWidget*, bool) {
                                        // The label is captured by value because the list calls
                                        // this builder itself, possibly when the loop's variables
                                        // are gone.
                                        auto* header = new QLabel(label);
                                        header->setObjectName(QStringLiteral("trunkGroupHeader"));
                                        // Angle brackets in a folder's label show as written
                                        // instead of being taken as formatting.
                                        header->setTextFormat(Qt::PlainText);
                                        QFont bold = header->font();
                                        bold.setBold(true);
                                        header->setFont(bold);
                                        header->setContentsMargins(10, 10, 10, 10);
                                        return static_cast<QWidget*>(header);
                                    },
            isExpanded(position) ? _renderFiles(group) : nullptr, isExpanded(position) };
    }
    m_list->setChildren(panels);
    emit redrawn();
}

// Each file takes two grid rows, its cells and a dividing line below them. The description column
// gets the spare width.
QWidget* ZVShopOrderTrunkFormSlideout::_renderFiles(const JsonObjectV2& group)
{
    auto* table = new QFrame;
    table->setObjectName(QStringLiteral("trunkGroupFiles"));
    table->setAutoFillBackground(true);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Window, Qt::white);
    table->setPalette(palette);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setColumnStretch(1, 5);
    int row = 0;
    // The input's callback below keeps its own copy of this object and nothing puts it back into
    // the group. Typed amounts reach the order only as long as copies of a JsonObjectV2 share the
    // same data.
    for (JsonObjectV2 file : group.getObjects(filesKey)) {
        const QString rid = file.getString(QStringLiteral("recordid"));
        auto* name = new QLabel(file.getString(QStringLiteral("name")));
        name->setTextFormat(Qt::PlainText);
        auto* label = new QLabel(file.getString(QStringLiteral("label")));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const qint64 minimum = file.getInteger(QStringLiteral("minimum"));
        // The row holds the amount; the input only edits it.
        auto* input = new ZVIntegerInput({ .defaultValue = QString::number(file.getInteger(countKey)),
            .onChanged =
                [file](const QString& text) mutable {
                    // Only a whole decimal number is stored: " 7 " sets 7, while "1.5" or an empty
                    // text leaves the last good amount in place. Bounds are not tested here, so
                    // the row may differ from what is typed; _ON_OrderClick() therefore checks the
                    // inputs themselves.
                    bool ok = false;
                    const qint64 value = text.trimmed().toLongLong(&ok, 10);
                    if (ok)
                        file.put(countKey, value);
                },
            .withSteppers = true,
            .minimum = double(minimum),
            .step = 1 });
        input->setObjectName(QStringLiteral("trunkAmount"));
        input->setFixedWidth(120);
        // The input set aside when the group closed passes its stepper's state to the new one and
        // is then deleted. Taking it out of m_closedInputs leaves m_inputs as the place to find
        // this row's input.
        if (QPointer<ZVIntegerInput> closed = m_closedInputs.take(rid)) {
            if (input->stepper() && closed->stepper())
                input->stepper()->carryOn(*closed->stepper());
            closed->deleteLater();
        }
        m_inputs.insert(rid, input);
        auto* thumbnail = new ZVFileThumbnail(rid, 50);
        auto* thumbnailCell = new QWidget;
        thumbnailCell->setFixedWidth(60);
        auto* cellLayout = new QVBoxLayout(thumbnailCell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(thumbnail, 0, Qt::AlignCenter);
        grid->addWidget(name, row, 0, Qt::AlignVCenter);
        grid->addWidget(label, row, 1, Qt::AlignVCenter);
        grid->addWidget(input, row, 2, Qt::AlignVCenter);
        grid->addWidget(thumbnailCell, row, 3, Qt::AlignVCenter);
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
        grid->addWidget(line, row + 1, 0, 1, 4);
        // Steps over the cells and the dividing line: the first file uses grid rows 0 and 1, the
        // second 2 and 3.
        row += 2;
    }
    return table;
}

void ZVShopOrderTrunkFormSlideout::doAddExtraDataToOrderLine(JsonObjectV2& orderLine)
{
    shopOrderTrunkFormTrace("doAddExtraDataToOrderLine");
    JsonObjectV2 amounts;
    // Reads the rows rather than the inputs, so groups that were never opened are included. Files
    // with counts 2 and 5 in different groups give one map with both, keyed by file id, the same
    // form in which _update() reads "amounts" from a cart item.
    for (const JsonObjectV2& group : std::as_const(m_groups)) {
        for (const JsonObjectV2& file : group.getObjects(filesKey))
            amounts.put(file.getString(QStringLiteral("recordid")), file.getInteger(countKey));
    }
    orderLine.put(QStringLiteral("amounts"), JsonValue(amounts));
    orderLine.put(QStringLiteral("trunk"), true);
}

void ZVShopOrderTrunkFormSlideout::doDisable()
{
    shopOrderTrunkFormTrace("doDisable");
}

void ZVShopOrderTrunkFormSlideout::doEnable()
{
    shopOrderTrunkFormTrace("doEnable");
}

// Unlike onAddedToShopCart(), this does not close the panel, so the chosen amounts remain for
// another try.
void ZVShopOrderTrunkFormSlideout::doReportErrorResult(const std::exception_ptr&)
{
    shopOrderTrunkFormTrace("doReportErrorResult");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(isDutch() ? QStringLiteral("De set kon niet worden besteld")
                                                    : QStringLiteral("The trunk could not be ordered"));
    emit orderFailed();
}

void ZVShopOrderTrunkFormSlideout::onAddedToShopCart()
{
    shopOrderTrunkFormTrace("onAddedToShopCart");
    _close();
}

void ZVShopOrderTrunkFormSlideout::_ON_CancelClick()
{
    shopOrderTrunkFormTrace("_ON_CancelClick");
    _close();
}

void ZVShopOrderTrunkFormSlideout::_ON_OrderClick()
{
    shopOrderTrunkFormTrace("_ON_OrderClick");
    // Every amount as typed, top to bottom, in the open group and in closed ones: one beyond its bounds is told and
    // nothing is ordered. A closed group that holds it opens, so that the user sees the line.
    for (int position = 0; position < m_groups.size(); ++position) {
        for (const JsonObjectV2& file : m_groups.at(position).getObjects(filesKey)) {
            const QString rid = file.getString(QStringLiteral("recordid"));
            ZVIntegerInput* input = inputOf(rid);
            const bool closed = !input;
            if (closed)
                input = m_closedInputs.value(rid);
            // A row whose group was never opened has no input at all; it is passed over and keeps
            // the amount it was loaded with.
            if (!input || ZVOrderButton::checkedAmount(*input, file.getInteger(QStringLiteral("minimum")), 0))
                continue;
            // The group is closed, so this toggle opens it. The redraw also marks the set-aside
            // input for deletion, so the pointer must not be used after this call.
            if (closed)
                _ON_HeaderClick(position);
            return;
        }
    }
    if (isReady())
        static_cast<void>(startOrder());
}

// Does not destroy the form itself: it asks over the bus for the component with this id to be
// stopped. Without a bus nothing happens.
void ZVShopOrderTrunkFormSlideout::_close()
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

void ZVShopOrderTrunkFormSlideout::_EB_ApplicationCaptionRequest(const ZVApplicationCaptionRequestEvent& event)
{
    // Requests for other components arrive here as well and are ignored, as are all requests while
    // this form has no id.
    if (event.componentId != id() || id().isEmpty())
        return;
    shopOrderTrunkFormTrace("_EB_ApplicationCaptionRequest");
    // The answer is a function that may be called after the form is gone, in which case it gives
    // an empty caption. The name is read when it is called, not when the response is fired.
    QPointer<ZVShopOrderTrunkFormSlideout> self(this);
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationCaptionResponse(id(), [self] {
            return self ? _transformValue(self->m_record.name()) : QString();
        });
}
