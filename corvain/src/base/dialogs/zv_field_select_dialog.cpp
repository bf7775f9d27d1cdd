/*
 * Lets the user pick and order fields of a class in a picklist with two sides, and reports each
 * change to the caller at once through callbacks. m_fields holds the chosen names in order;
 * redraw() builds the picklist from it, and takeChosen() reads it back after each change in the
 * picklist. Loading a saved set replaces m_fields and redraws. Because changes are reported live,
 * Apply merely confirms them, while Cancel and a logout report the original fields again. Neither
 * button closes the dialog itself: that takes close(), whose signal dismisses the route made by
 * open().
 */
#include "base/dialogs/zv_field_select_dialog.h"

#include "base/dialogs/zv_saved_set_dialogs.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/metadata/input_types.h"
#include "core/providers/melvane_providers.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/filters/list_filter_texts.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_picklist.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcZVFieldSelectDialog, "ZVFieldSelectDialog")

namespace {

// Header and footer bars of the frame, and the body's padding.
constexpr int fieldSelectBarsHeight = 2 * 72 + 40 - 22;

// Null when no bus is registered, so both the constructor and the destructor check it before use.
LocalApiEventBus* fieldSelectDialogBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

// The label of a definition, with its name beside it where another of the definitions carries the same label: two
// fields both called "Order" cannot be told apart by their labels.
ZVPicklistOptions::LabelProvider telling(
    const QList<DatabaseObject>& definitions, const ZVPicklistOptions::LabelProvider& labelOf)
{
    // Counted again once the language changes: two labels alike in one language may differ in the other.
    struct Shared
    {
        QString locale;
        QHash<QString, int> uses;
    };
    // The picklist gets this provider for its left and its right side. Copies of the lambda share
    // one set of counts through the pointer, and the lambda can fill it although its own captures
    // are const.
    auto shared = std::make_shared<Shared>();
    return [definitions, labelOf, shared](const DatabaseObject& definition) {
        const QString locale = Intl::currentLocale();
        // The first call finds the counts empty and makes them. Later calls reuse them as long as
        // the locale stays the same, so drawing a list does not count all definitions again for
        // each row.
        if (shared->uses.isEmpty() || shared->locale != locale) {
            shared->locale = locale;
            shared->uses.clear();
            for (const DatabaseObject& each : definitions)
                ++shared->uses[labelOf(each)];
        }
        // Two definitions named "orderIn" and "orderOut", both labelled "Order", show as "Order
        // (orderIn)" and "Order (orderOut)"; a label used once is shown bare.
        const QString text = labelOf(definition);
        return shared->uses.value(text) > 1 ? text + QStringLiteral(" (") + definition.name() + u')' : text;
    };
}

} // namespace

// m_fields is the working copy, and m_originalFields keeps what Cancel has to give back. Both read
// m_parameters after the argument was moved into it, so m_parameters has to be declared before
// them in the class.
ZVFieldSelectDialog::ZVFieldSelectDialog(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_fields(m_parameters.fields)
    , m_originalFields(m_parameters.fields)
{
    setObjectName(QStringLiteral("fieldSelectDialog"));
    // The default has to be in place before the search field is made, as that takes the provider
    // in its options, and redraw() uses it as well.
    if (!m_parameters.labelProvider)
        m_parameters.labelProvider = &ZVFieldSelectDialog::_labelProvider;

    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { _ON_ListFilterSimple(filter); },
        .labelProvider = m_parameters.labelProvider });
    auto* body = new QWidget;
    // The body is height + 22 - 144 - 40, which is height - 162. That equals the height redraw()
    // gives the picklist through fieldSelectBarsHeight, so a change to one of the two sums has to
    // be made in the other.
    body->setFixedSize(width - 40, height + 22 - 2 * 72 - 40);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);

    // button() finds the buttons by these object names, so a changed name has to be changed for
    // its callers too.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto* buttons = new QWidget;
    buttons->setMinimumWidth(width - 40);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(named(new ZVLoadButton({ .onPressed = [this] { _ON_LoadClick(); }, .showLabel = true },
                             [this] { return listFilterText(this, "Load settings", "Instelling laden"); }),
        "load"));
    row->addSpacing(20);
    row->addWidget(named(new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true },
                             [this] { return listFilterText(this, "Save settings", "Instelling opslaan"); }),
        "save"));
    row->addStretch(1);
    auto* cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true },
        [this] { return listFilterText(this, "Close popup", "Venster sluiten"); });
    row->addWidget(named(cancel, "cancel"));
    row->addSpacing(20);
    row->addWidget(named(new ZVApplyButton({ .onPressed = [this] { _ON_ApplyClick(); }, .showLabel = true },
                             [this] { return listFilterText(this, "Apply settings", "Instelling toepassen"); }),
        "apply"));

    m_frame = new ZVDialog(width, height,
        { .header = new ZVDialogHeader(
              [this] { return listFilterText(this, "Selected fields", "Velden selecteren"); }, { m_search }),
            .body = new ZVDialogBody({ body }, QMargins(20, 20, 20, 20)),
            .footer = new ZVDialogFooter({ buttons }) });
    // Escape acts through the cancel button, so it also gives the caller the original fields back.
    m_frame->setEscapeButton(cancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    if (LocalApiEventBus* events = fieldSelectDialogBus())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVFieldSelectDialog::_EB_UserLoggedOut);
    // Comes last because redraw() adds the picklist to m_body, which has to exist by then.
    redraw();
}

ZVFieldSelectDialog::~ZVFieldSelectDialog()
{
    if (LocalApiEventBus* events = fieldSelectDialogBus())
        events->_disconnect(this, &ZVFieldSelectDialog::_EB_UserLoggedOut);
}

// A click beside the dialog does not dismiss it, so it cannot vanish without the caller hearing of
// Apply or Cancel. The route goes away when the dialog emits closed.
ZVFieldSelectDialog* ZVFieldSelectDialog::open(QWidget* context, Parameters parameters)
{
    auto* dialog = new ZVFieldSelectDialog(std::move(parameters));
    ZVModalRoute* route = ZVModalRoute::open(context, dialog,
        { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVFieldSelectDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

// Falls back to the definition's name when no provider is registered or its label function is not
// set.
QString ZVFieldSelectDialog::_labelProvider(const DatabaseObject& definition)
{
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    return providers && providers->labelProvider ? providers->labelProvider(definition) : definition.name();
}

// Orders by name, not by the label the user sees, and compares character codes: "Zone" comes
// before "area". It serves the left side only, as the right side keeps the order the user chose.
QList<DatabaseObject> ZVFieldSelectDialog::_sortProvider(const QList<DatabaseObject>& records)
{
    QList<DatabaseObject> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const DatabaseObject& a, const DatabaseObject& b) { return a.name() < b.name(); });
    return sorted;
}

// Null when the frame has no widget of that name.
QWidget* ZVFieldSelectDialog::button(const QString& name) const
{
    return m_frame->findChild<QWidget*>(name);
}

// A field qualifies when its input type is known and has a viewer tag, the definition is active
// and the caller did not exclude it. Both sides of the picklist use this test.
bool ZVFieldSelectDialog::passes(const DatabaseObject& definition) const
{
    const IMetadataType* type = InputTypes::instance().find(definition.inputType());
    return type && !type->viewerTagName().isEmpty() && definition.isActive()
        && !m_parameters.excludedFields.contains(definition.name());
}

// Leaves out the fields already chosen, so a field does not stand on both sides. Without a
// definitions store the list is empty.
QList<DatabaseObject> ZVFieldSelectDialog::offeredDefinitions() const
{
    QList<DatabaseObject> offered;
    if (const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : store->fetchAllForClass(m_parameters.className)) {
            if (passes(definition) && !m_fields.contains(definition.name()))
                offered.append(definition);
        }
    }
    return offered;
}

// Follows the order of m_fields. A name without a definition, or one that does not pass, is left
// out of the picklist but stays in m_fields until takeChosen() next rebuilds that list from the
// picklist.
QList<DatabaseObject> ZVFieldSelectDialog::chosenDefinitions() const
{
    QList<DatabaseObject> chosen;
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    for (const QString& name : m_fields) {
        const std::optional<DatabaseObject> definition = store ? store->fetchByName(name) : std::nullopt;
        if (definition && passes(*definition))
            chosen.append(*definition);
    }
    return chosen;
}

void ZVFieldSelectDialog::redraw()
{
    // The picklist takes its lists at creation: a new one for the current fields.
    if (m_picklist)
        m_picklist->deleteLater();
    // Both lists are made from m_fields before the new picklist exists, and their sum goes to
    // telling(), so equal labels are told apart even when one stands left and the other right.
    const QList<DatabaseObject> offered = offeredDefinitions();
    const QList<DatabaseObject> chosen = chosenDefinitions();
    const ZVPicklistOptions::LabelProvider label = telling(offered + chosen, m_parameters.labelProvider);
    m_picklist = new ZVPicklist({ .height = double(height - fieldSelectBarsHeight),
        .sortable = true,
        .maximum = m_parameters.maxFields,
        .availableItems = offered,
        .chosenItems = chosen,
        .labelProviderLeft = label,
        .labelProviderRight = label,
        .sortProviderLeft = &ZVFieldSelectDialog::_sortProvider,
        .onChanged =
            [this] {
                // m_fields is brought up to date first, as the callback hands that list to the
                // caller.
                takeChosen();
                if (m_parameters.onChanged)
                    m_parameters.onChanged(m_fields);
            },
        .onOrderChanged =
            [this] {
                takeChosen();
                if (m_parameters.onReordered)
                    m_parameters.onReordered(m_fields);
            } });
    m_picklist->setObjectName(QStringLiteral("fieldPicklist"));
    // A new picklist knows nothing of the search text, so the last filter is handed over;
    // otherwise loading a set would show all fields while the search field still holds text.
    m_picklist->first = m_filter;
    m_picklist->doRedraw();
    m_body->addWidget(m_picklist);
}

// Rebuilds the names from the right side in their current order. Without a picklist the result is
// an empty list.
void ZVFieldSelectDialog::takeChosen()
{
    m_fields.clear();
    if (!m_picklist)
        return;
    for (const DatabaseObject& item : m_picklist->itemsRight())
        m_fields << item.name();
}

// The filter is also kept in m_filter, from which redraw() gives it to the next picklist. An empty
// filter is passed on like any other.
void ZVFieldSelectDialog::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    qCDebug(lcZVFieldSelectDialog).noquote() << m_search->text() << QStringLiteral("filter on: ") << bool(filter);
    m_filter = filter;
    if (m_picklist) {
        m_picklist->first = m_filter;
        m_picklist->doRedraw();
    }
}

// Hands over no fields: the caller already has them from the last onChanged or onReordered.
void ZVFieldSelectDialog::_ON_ApplyClick()
{
    if (m_parameters.onApply)
        m_parameters.onApply();
}

// Opened with A and B, the caller heard of A, B, C when C was added. Cancel first reports A and B
// again and then calls onCancel, so the caller has the old fields back before it acts on the
// cancellation.
void ZVFieldSelectDialog::_ON_CancelClick()
{
    if (m_parameters.onChanged)
        m_parameters.onChanged(m_originalFields);
    if (m_parameters.onCancel)
        m_parameters.onCancel();
}

// A logout drops the choice in the same way as a click on Cancel.
void ZVFieldSelectDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    _ON_CancelClick();
}

// Hands the current choice to the save dialog, whether it was applied or not. The answer is only
// logged; the fields here stay as they are.
void ZVFieldSelectDialog::_ON_SaveClick()
{
    (void)guarded(this, ZVFieldSelectSaveDialog::open(this, m_parameters.cookieSettingsName, m_fields))
        .then([](const QStringList& answer) {
            qCDebug(lcZVFieldSelectDialog).noquote() << QStringLiteral("SAVE DIALOG RETURNED ") + answer.join(QLatin1Char(','));
        });
}

void ZVFieldSelectDialog::_ON_LoadClick()
{
    (void)guarded(this, ZVFieldSelectLoadDialog::open(this, m_parameters.cookieSettingsName))
        .then([this](const QStringList& answer) {
            qCDebug(lcZVFieldSelectDialog).noquote() << QStringLiteral("LOAD DIALOG RETURNED ") + answer.join(QLatin1Char(','));
            // An empty answer means that nothing was loaded, and the current choice stays.
            if (answer.isEmpty())
                return;
            // The picklist is rebuilt before the caller is told. The loaded set is then applied at
            // once, without a click on Apply. m_originalFields is not touched, so a later Cancel
            // still returns to the fields the dialog was opened with.
            m_fields = answer;
            redraw();
            if (m_parameters.onChanged)
                m_parameters.onChanged(m_fields);
            if (m_parameters.onApply)
                m_parameters.onApply();
        });
}

void ZVFieldSelectDialog::close()
{
    if (m_closed)
        return;
    // Set before the signal goes out, so a slot that calls close() again returns at once and
    // closed is emitted a single time.
    m_closed = true;
    emit closed(true);
}
