/*
 * Edits a template's design on a canvas beside its metadata form, and validates, stores and prints
 * the two together. Once the host has placed the widget, insert() finds the event bus, subscribes
 * and loads the record's design; from then on load, selection and colour events travel over that
 * bus. Save and Validate both go through startChain, which locks the controls, ends a selection or
 * text edit and hands on the form's values with the stored record. A flow started there has to end
 * in setBusy(false) or _close(), or the controls stay locked. Unsaved work is found by comparing
 * the canvas's text with m_savedDocument and by a flag the form sets.
 */
#include "widgets/plumetta/zv_plumetta_record_editor.h"

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/application/unsaved_work.h"
#include "core/flux/files_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_user_model.h"
#include "core/providers/customer_rule_bases.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/plumetta/providers/zv_plumetta_providers.h"
#include "widgets/plumetta/toolbars/zv_plumetta_color_toolbar.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/plumetta/zv_plumetta_panels.h"
#include "widgets/slideout/zv_file_record_editor_slideout.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_modal_route.h"

#include "core/metadata/metadata_contract.h"
#include "core/validation/zv_server_validation.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_melvane_api/exceptions/websocket_frame_too_large_exception.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPainter>
#include <QPromise>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

Q_LOGGING_CATEGORY(lcZVPlumettaRecordEditor, "ZVPlumettaRecordEditor")

namespace {

constexpr int editorLabelWidth = 150;
constexpr int dataWidth = 450;
constexpr int buttonBarHeight = 56;
constexpr int overlayInset = 15;

// The bar under the form, painted as the footers of the slide-outs are: a shadow along its top edge, and nothing
// over the buttons it holds.
class ButtonBar : public QWidget
{
public:
    explicit ButtonBar(QWidget* parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ZVToolkitTheme& theme = ZVActiveTheme::theme();
        QPainter painter(this);
        painter.fillRect(rect(), ColorExtension::orElse(theme.drawerBackground, Qt::white));
        ZVBorderDecoration::shadowTop(
            ColorExtension::orElse(theme.colorScheme.secondaryContainer, theme.colorScheme.secondary))
            .paint(painter, QRectF(rect()));
    }
};

QString plumettaRecordEditorLocaleCode()
{
    // Falls back to nl_NL when no locale model is registered, so a validation request carries a
    // locale either way.
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    return locale ? locale->locale() : QStringLiteral("nl_NL");
}

// The server's check of a record, in the user's language.
auto requestValidation(DatabaseObject record)
{
    FilePersisterValidateParameters parameters;
    parameters.object(record.toJson());
    parameters.locale(plumettaRecordEditorLocaleCode());
    parameters.withSource(false);
    return Melvane::_singleton().FilePersister().Validate(parameters);
}

// A document field as a map: an object as it is, text that holds a JSON object parsed; nothing otherwise.
std::optional<JsonMapPtr> documentOf(const JsonValue& value)
{
    if (value.isMapLike())
        return JsonObjectV2(value).heldMap();
    if (!value.isString())
        return std::nullopt;
    QJsonParseError parsed;
    const QByteArray text = value.toText().toUtf8();
    // Nothing and an empty map mean different things to loadRecord(): broken text or a JSON array
    // such as [1] gives nothing and marks the design unreadable, while {} gives an empty map that
    // is loaded as a design. Qt's parser only decides whether the text is an object; the map is
    // then built from the same bytes.
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return JsonObjectV2::fromJsonUtf8(text).heldMap();
}

// The text of a failure that a screen shows itself.
ServerReason reasonOf(const std::exception_ptr& error, bool dutch)
{
    // Rethrown to get at its type. The frame-size exception brings its own text; anything else
    // drops out of the empty handler and gets its wording from ZVFailureReport.
    try {
        std::rethrow_exception(error);
    } catch (const WebsocketFrameTooLargeException& tooLarge) {
        return { tooLarge.toString(), std::nullopt };
    } catch (...) {
    }
    return ZVFailureReport::reasonOf(error, dutch);
}

} // namespace

ZVPlumettaRecordEditor::ZVPlumettaRecordEditor(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("plumettaRecordEditor"));
    new ZVProvider<PlumettaInterpolationProvider>(
        this, [](QObject* context) { return new ZVPlumettaInterpolationProvider(context); });
    new ZVProvider<PlumettaScriptingProvider>(this, [](QObject*) { return new ZVPlumettaScriptingProvider; });
    new ZVProvider<PlumettaImageProvider>(this, [](QObject*) { return new ZVPlumettaImageProvider; });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_canvasArea = new QWidget(this);
    m_canvasArea->setObjectName(QStringLiteral("plumettaCanvasArea"));
    auto* canvasLayout = new QVBoxLayout(m_canvasArea);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    // The faces the job can load are set as they are; other bold and italic text is made bold or slanted.
    QStringList faces;
    for (const QString& file : ZVPlumettaImageProvider::loadedFontFiles())
        faces << file.section(u'.', 0, -2);
    m_canvas = new PlumettaCanvas(m_canvasArea, PlumettaCanvasConfig { 1, true, true, faces });
    canvasLayout->addWidget(m_canvas);
    layout->addWidget(m_canvasArea, 1);

    PlumettaFab::Options fabOptions;
    fabOptions.leading = [this] {
        auto* demo = new ZVExpandableFabActionButton([this] { _ON_Load(); }, ZVIcons::file, QColor(0xFF9C27B0),
            l10n::PlumettaText::of(this).loadDemoDesign());
        demo->setObjectName(QStringLiteral("loadDemoDesign"));
        return QList<QWidget*> { demo };
    };
    fabOptions.colorChooser = [this](std::optional<QColor> color) { return _ON_ColorSelection(color); };
    m_fab = new PlumettaFab(fabOptions, m_canvasArea);
    PlumettaProperties::Options propertiesOptions;
    // The button menu and the property panel share one chooser, so colours picked in either end up
    // in the same m_usedColors.
    propertiesOptions.colorChooser = fabOptions.colorChooser;
    propertiesOptions.onTitleTap = [this] { _ON_PropertiesHeaderTap(); };
    m_properties = new PlumettaProperties(propertiesOptions, m_canvasArea);
    m_propertiesMove.setTargetObject(m_properties);
    m_propertiesMove.setPropertyName("pos");
    m_propertiesMove.setDuration(100);
    // Both overlays change their size as the selection changes.
    connect(m_fab, &PlumettaFab::rebuilt, this, [this] { placeFab(); });
    connect(m_properties, &PlumettaProperties::rebuilt, this, [this] {
        // placeOverlays(false) stops a running slide and jumps to its end, so a rebuild during the
        // slide does not place the panel.
        if (m_propertiesMove.state() != QAbstractAnimation::Running)
            placeOverlays(false);
    });

    auto* column = new QWidget(this);
    // 150 + 450 + 40 gives a fixed 640 pixels; the canvas area has stretch 1 and takes the rest of
    // the width.
    column->setFixedWidth(editorLabelWidth + dataWidth + 40);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_scroll = new QScrollArea(column);
    m_scroll->setWidgetResizable(true);
    // A bar that came and went would change the width left for the form each time the panel is
    // folded or grows past the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panels = new ZVPlumettaPanels(false, m_scroll);
    m_scroll->setWidget(m_panels);
    columnLayout->addWidget(m_scroll, 1);

    m_buttonBar = new ButtonBar(column);
    m_buttonBar->setObjectName(QStringLiteral("plumettaButtonBar"));
    m_buttonBar->setFixedHeight(buttonBarHeight);
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(16, 0, 16, 0);
    m_validate = new ZVValidateButton({ [this] { _ON_ValidateClick(); }, false, true }, QColor(0xFF198754), m_buttonBar);
    m_cancel = new ZVCancelButton({ [this] { _close(); }, false, true }, {}, m_buttonBar);
    m_save = new ZVSaveButton({ [this] { _ON_SaveClick(); }, false, true }, {}, m_buttonBar);
    // Escape that nothing inside takes is the panel's Cancel, found by this name.
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_validate->setObjectName(QStringLiteral("validateButton"));
    // Turns while the server checks or stores the record, so a slow answer does not look like a hung editor.
    m_busyRing = ZVSlideoutScaffold::busyRing(m_buttonBar);
    bar->addWidget(m_validate);
    bar->addStretch();
    bar->addWidget(m_busyRing);
    bar->addStretch();
    bar->addWidget(m_cancel);
    bar->addSpacing(20);
    bar->addWidget(m_save);
    // The Tab key follows the buttons from left to right: Validate, Cancel, Save.
    setTabOrder(m_validate, m_cancel);
    setTabOrder(m_cancel, m_save);
    columnLayout->addWidget(m_buttonBar);
    layout->addWidget(column);

    // The providers above are in place once the host has put the editor into its tree.
    QTimer::singleShot(0, this, [this] { insert(); });
}

ZVPlumettaRecordEditor::~ZVPlumettaRecordEditor()
{
    // The announced caption callback and the bus handlers hold this pointer, so both are taken
    // back before the object goes.
    UnsavedWork::withdraw(this);
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
}

bool ZVPlumettaRecordEditor::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

bool ZVPlumettaRecordEditor::canSave() const
{
    // Save needs three things: no running flow, an empty validation report and, over an unreadable
    // design, something on the canvas. Findings from a Save or Validate therefore keep the button
    // off until a Validate passes and empties the report.
    return !m_busy && _validationReport.isEmpty() && (!m_unreadable || m_canvas->isNotEmpty());
}

void ZVPlumettaRecordEditor::insert()
{
    // Runs one event-loop turn after construction, when the widget has ancestors to search for a
    // bus. The subscriptions are made before loadRecord() at the end, so that the events its load
    // causes are heard.
    m_bus = ZVProvider<PlumettaEventBus>::maybeOf(this);
    if (!m_bus)
        return;
    m_subscriptions << m_bus->subscribe<PlumettaMessage>(this, [this](const PlumettaMessage& message) {
        qCDebug(lcZVPlumettaRecordEditor).noquote() << message.toString();
        // A message is taken as a hint that the design may have changed; whether it did is settled
        // by comparing texts later.
        checkCanvasSoon();
    });
    m_subscriptions << m_bus->subscribe<CanvasLoadReadyEvent>(
        this, [](const CanvasLoadReadyEvent&) { qCDebug(lcZVPlumettaRecordEditor) << "_ON_LoadReady"; });
    m_subscriptions << m_bus->subscribe<DocumentColorsEvent>(this, [this](const DocumentColorsEvent& event) {
        // The list is replaced, not added to, with repeats dropped and the order kept: #FF0000,
        // #00FF00, #FF0000 becomes #FF0000, #00FF00. Colours picked since the last such event stay
        // only if the document reports them.
        m_usedColors.clear();
        for (const QString& colour : event.colors) {
            if (!m_usedColors.contains(colour))
                m_usedColors << colour;
        }
    });
    // Over a design that cannot be read, Save waits for one the user makes.
    m_subscriptions << m_bus->subscribe<CanvasPageCountEvent>(
        this, [this](const CanvasPageCountEvent&) { m_save->setDisabledState(!canSave()); });
    m_subscriptions << m_bus->subscribe<ReformatReadyEvent>(this, [this](const ReformatReadyEvent&) {
        if (m_canvas)
            qCDebug(lcZVPlumettaRecordEditor).noquote()
                << JsonObjectV2(JsonValue(m_canvas->toMap(true))).toString(2) << "reformat ready";
    });
    if (const auto* providers = ServiceRegistry::find<MelvaneProviders>()) {
        for (const QString& font : providers->loadedFonts)
            qCInfo(lcZVPlumettaRecordEditor).noquote() << font;
    }
    // Named as the file was opened, whatever the form has made of its name since.
    if (const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this))
        m_captionRecord = model->record().clone();
    if (auto* form = m_panels->form())
        connect(form, &ZVPlumettaMetadataForm::edited, this, [this] {
            m_formEdited = true;
            updateUnsavedWork();
        });
    loadRecord();
    // Puts the controls in their idle state: the ring hidden, and Save set by canSave(), which by
    // now knows whether the stored text could be parsed.
    setBusy(false);
}

void ZVPlumettaRecordEditor::loadRecord()
{
    // The record's _plumettaDefinition wins; _fabricDefinition is looked at only when the first is
    // neither a map nor text with something in it. The early exits take the saved document at
    // once, a real load takes it when the canvas reports ready. Until then m_savedDocument is
    // unset and checkCanvasSoon() does nothing, so loading is not mistaken for an edit.
    const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (!model) {
        takeSavedDocument();
        return;
    }
    const DatabaseObject record = model->record();
    const JsonValue plumetta = record[QStringLiteral("_plumettaDefinition")];
    // Text of nothing but blanks counts as no definition and lets the _fabricDefinition have its
    // turn.
    const bool hasPlumetta = plumetta.isMapLike() || (plumetta.isString() && !plumetta.toText().trimmed().isEmpty());
    const QString fabric = record.getString(QStringLiteral("_fabricDefinition"));
    std::optional<JsonMapPtr> document;
    bool legacy = false;
    if (hasPlumetta) {
        document = documentOf(plumetta);
    } else if (!fabric.trimmed().isEmpty()) {
        legacy = true;
        // The text is wrapped as it stands: {"a":1} becomes {"fabric":{"a":1}}. If it is not valid
        // JSON the whole wrapper fails to parse, and the design is marked unreadable like any
        // other broken one.
        document = documentOf(JsonValue(QStringLiteral("{\"fabric\":") + fabric + u'}'));
    } else {
        takeSavedDocument();
        return;
    }
    if (!document) {
        markUnreadable();
        takeSavedDocument();
        return;
    }
    // The canvas takes only its own kind of document and leaves itself empty for another.
    const JsonMapPtr& map = *document;
    // An empty map passes as a design not yet begun, and a wrapped legacy document is not held to
    // the type. A mismatch does not stop the load below; it sets the flag that guards Save.
    if (!legacy && !map->isEmpty() && map->value(QStringLiteral("type")).textForm() != QLatin1String("plumetta"))
        markUnreadable();
    Microtasks::schedule(this, [this, map, legacy] {
        if (!m_bus)
            return;
        // A document the canvas could not read leaves it as it was.
        m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this](const CanvasLoadReadyEvent&) {
            if (!m_canvas->lastError().isEmpty())
                markUnreadable();
            // The design as the canvas holds it after loading, which is what saving unchanged would write.
            takeSavedDocument();
        });
        // The one-time subscription has to stand before either action is fired: a ready event sent
        // while the action is being handled would otherwise be missed, and the saved document
        // would not be taken.
        if (legacy)
            m_bus->fire(ConvertAction(map));
        else
            m_bus->fire(LoadAction(map));
    });
}

void ZVPlumettaRecordEditor::markUnreadable()
{
    // The type check in loadRecord() and the canvas's own error after loading can both report the
    // same design; the user is told once.
    if (m_unreadable)
        return;
    // Saving the empty canvas would write it over the stored design.
    m_unreadable = true;
    const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    const QString name = model ? model->record().name() : QString();
    const QString message = isDutch()
        ? QStringLiteral(
            "Het ontwerp van %1 kan niet worden gelezen. Het blijft bewaard zoals het is, tenzij u hier een "
            "nieuw ontwerp maakt en opslaat.")
              .arg(name)
        : QStringLiteral("The design of %1 cannot be read. It stays stored as it is, unless you make a new design here "
                         "and save it.")
              .arg(name);
    qCWarning(lcZVPlumettaRecordEditor).noquote() << message;
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->ErrorEventHandling.FireError(message);
    // The call from the ready event can come after insert() has set the buttons, so Save is set
    // again here.
    m_save->setDisabledState(!canSave());
}

std::optional<ZVPlumettaRecordEditor::Form> ZVPlumettaRecordEditor::findForm() const
{
    // The canvas, the panels, the form and its container state have to be there together; callers
    // take an empty result as nothing to work on. The result holds plain pointers, so it is looked
    // up again after a wait instead of being kept across it.
    if (!m_canvas || !m_panels || !m_panels->form() || !m_panels->form()->containerState())
        return std::nullopt;
    return Form { m_panels->form()->containerState(), m_panels->form() };
}

// Runs next when the design can be read, in one of three ways: at once when there is neither a
// temporary container nor a text being edited, one microtask after the unselect when a text was
// being edited, or on the canvas's ready event when the container has to be dissolved. Callers
// must therefore expect next to run either before or after this method returns.
void ZVPlumettaRecordEditor::withSelectionDissolved(std::function<void()> next)
{
    // A multiple selection lives in a temporary container: stored as it is, its elements would leave the PDF.
    if (!m_bus || !m_canvas->model() || !m_canvas->model()->modelById(QStringLiteral("container"))) {
        // A text being edited keeps what was typed to itself until its editing ends: it ends before the design is
        // read, or Save stored and printed the text from before.
        if (m_bus && m_canvas->model() && m_canvas->model()->isEditing()) {
            m_bus->fire(UnselectAllAction());
            Microtasks::schedule(this, std::move(next));
            return;
        }
        next();
        return;
    }
    // Subscribed before the unselect is fired, for the ready event may come while the action is
    // handled.
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [next](const CanvasLoadReadyEvent&) { next(); });
    m_bus->fire(UnselectAllAction());
}

JsonValue ZVPlumettaRecordEditor::documentValue() const
{
    // Save, Validate and the unsaved-work comparison all read the design through here. Another
    // form of the map in just one of them would make an untouched design look edited, or store
    // something other than what was checked.
    return JsonValue(m_canvas->toMap(false));
}

void ZVPlumettaRecordEditor::setBusy(bool busy)
{
    // Only the step from idle to busy looks for the widget that holds the keys, so a repeated
    // setBusy(true) leaves the one remembered first in place.
    const bool starts = busy && !m_busy;
    m_busy = busy;
    // A flow that ends without closing the editor ends any save with it.
    if (!busy)
        UnsavedWork::savingEnded(this);
    if (starts) {
        // Disabled under the keys, a control would hand them to the next one in the window, and a message opened
        // meanwhile would give them back there.
        QWidget* focus = zvKeysHolder(this);
        if (focus && isAncestorOf(focus)) {
            m_focusBeforeBusy = focus;
            // The editor itself holds the keys while the controls are off. The test at the end of
            // this method relies on that: if the window's focus is still here, nobody has moved it
            // meanwhile and it can be given back.
            setFocus(Qt::OtherFocusReason);
        }
    }
    // The canvas reads its enabled flag only at set-up: input is held off at the widget.
    m_canvas->setEnabled(!busy);
    m_fab->setDisabled(busy);
    m_panels->setDisabled(busy);
    m_validate->setDisabledState(busy);
    m_cancel->setDisabledState(busy);
    m_save->setDisabledState(!canSave());
    m_busyRing->setVisible(busy);
    // With a message open the keys come back when it goes.
    if (!busy && window()->focusWidget() == this)
        restoreFocus();
}

void ZVPlumettaRecordEditor::restoreFocus()
{
    // Tries the widget that had the keys first and then walks the focus chain to one inside the
    // editor that is enabled, visible and reachable by Tab. After a refused save, for instance,
    // Save may still be off because of the findings, so the keys go to the next control that can
    // take them.
    QWidget* target = m_focusBeforeBusy.data();
    for (QWidget* widget = target; widget && widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && widget->isEnabled() && widget->isVisible()
            && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::OtherFocusReason);
            // A message that holds the keys takes them back at once; they come here again when it goes.
            if (window()->focusWidget() == widget)
                m_focusBeforeBusy.clear();
            return;
        }
        // The focus chain is a ring: coming round to the start means that no widget qualified, and
        // without this test the walk could go on for ever.
        if (widget->nextInFocusChain() == target)
            break;
    }
    m_focusBeforeBusy.clear();
}

void ZVPlumettaRecordEditor::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The second chance for restoreFocus(). When a message held the keys at the end of a flow,
    // m_focusBeforeBusy is still set; once the message gives the focus back to the editor, it is
    // passed on from here.
    if (!m_busy && m_focusBeforeBusy)
        restoreFocus();
}

void ZVPlumettaRecordEditor::fail(const std::exception_ptr& error)
{
    // The shared ending for failures that leave the editor open: the reason is reported and the
    // controls are unlocked, so the user can try again with the design and the fields as they
    // were.
    static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
    setBusy(false);
}

void ZVPlumettaRecordEditor::_ON_SaveClick()
{
    qCInfo(lcZVPlumettaRecordEditor) << "_ON_SaveClick";
    if (m_busy || !findForm())
        return;
    // canSave() holds the same rule for the button, but the button shows the canvas as of its last
    // update; this looks at the canvas as it is at the click.
    if (m_unreadable && m_canvas->isEmpty()) {
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
            bus->ErrorEventHandling.FireError(isDutch() ? QStringLiteral("Het ontwerp kan niet worden gelezen en wordt niet overschreven.")
                                                        : QStringLiteral("The design cannot be read and is not saved over."));
        return;
    }
    if (!m_unreadable) {
        save();
        return;
    }
    // The stored design is lost once this one is saved over it: the user says so first.
    const bool dutch = isDutch();
    guarded(this,
        ZVYesNoDialog::open(this,
            { .header = [dutch] { return dutch ? QStringLiteral("Opslaan") : QStringLiteral("Save"); },
                .question =
                    [dutch] {
                        return dutch ? QStringLiteral("Het opgeslagen ontwerp kan niet worden gelezen. Vervangen door "
                                                      "dit ontwerp")
                                     : QStringLiteral("The stored design cannot be read. Replace it with this design");
                    },
                .icon = ZVIcons::save }))
        .then([this](const QString& answer) {
            // The answer arrives later, when another flow may have locked the editor, so m_busy is
            // tested again. An answer other than yes leaves the stored design alone.
            if (answer == QLatin1String("yes") && !m_busy)
                save();
        });
}

void ZVPlumettaRecordEditor::save()
{
    // Balanced by savingEnded() in setBusy(false) or in _close(), whichever the chain reaches
    // first; a path that reached neither would leave the save counted as running.
    UnsavedWork::savingStarted(this);
    startChain([this](const Form& form, ZVDatabaseObjectModel&, const DatabaseObject& values,
                   const std::optional<DatabaseObject>& stored) {
        // The stored record is the one the files store holds under the model's record id. If it
        // has one the file is updated; if not, a new file is created.
        if (stored)
            saveExisting(*stored, values, form);
        else
            saveNew(values);
    });
}

void ZVPlumettaRecordEditor::startChain(Chain chain)
{
    // The lock comes first, so that a second click cannot start another flow while the selection
    // is being dissolved. Form, model and stored record are fetched after that wait, as they may
    // have changed or gone in the meantime.
    setBusy(true);
    withSelectionDissolved([this, chain = std::move(chain)] {
        const auto form = findForm();
        auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
        if (!form || !model) {
            setBusy(false);
            return;
        }
        auto* files = ServiceRegistry::find<FilesStore>();
        std::optional<DatabaseObject> stored = files ? files->fetch(model->record().recordId()) : std::nullopt;
        chain(*form, *model, form->container->fetchData(), stored);
    });
}

DatabaseObject ZVPlumettaRecordEditor::mergedWithStored(DatabaseObject stored, const DatabaseObject& values)
{
    // The form's keys are taken out of a copy and put in anew, so its values stand for those keys
    // and the stored ones for the rest: a stored name A and active true with a form value of name
    // B gives name B and active true.
    DatabaseObject record = stored.clone();
    for (const QString& key : values.keys())
        record.remove(key);
    record.addAll(values.toMap());
    return ZVFileRecordEditorSlideout::doTransformRecord(ZVFileRecordEditorSlideout::doUnTransformRecord(record));
}

void ZVPlumettaRecordEditor::validateThen(DatabaseObject record, std::function<void()> next)
{
    // Runs next only when the server accepts the record and, if a validation provider is
    // registered, that one does too. On success the editor stays locked, so next has to carry the
    // flow to its end; the failure handlers unlock it themselves.
    guarded(this, requestValidation(record))
        .then([this, record, next](const FilePersisterValidateResult&) {
            auto* providers = ServiceRegistry::find<MelvaneProviders>();
            if (!providers || !providers->validationProvider) {
                next();
                return;
            }
            // The record this check returns is not taken over; what counts is whether it fails.
            guarded(this, providers->validationProvider->doValidate(record))
                .then([next](const std::optional<DatabaseObject>&) { next(); })
                .onFailed([this] { fail(std::current_exception()); });
        })
        .onFailed([this](const ErrorResult& error) {
            _KT_Validation(error);
            setBusy(false);
        })
        .onFailed([this] { fail(std::current_exception()); });
}

void ZVPlumettaRecordEditor::saveExisting(DatabaseObject stored, const DatabaseObject& values, const Form& form)
{
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    DatabaseObject record = mergedWithStored(stored, values);
    // This field, the user groups and the design are put in after the merge, so the two transforms
    // in mergedWithStored() do not touch them.
    record.put(QStringLiteral("metadataDefinitions"), textListValue(model->record().metadataDefinitions()));
    // Present only when groups were chosen in this form; otherwise the value from the merge stays.
    if (const auto& groups = form.form->userGroupSelection())
        record.put(QStringLiteral("userGroups"), textListValue(*groups));
    record.put(QStringLiteral("_plumettaDefinition"), documentValue());
    validateThen(record, [this, record] {
        guarded(this,
            Melvane::_singleton().FilePersister().Save(
                FilePersisterSaveParameters::fromJson(DatabaseObject(record).toJson())))
            .then([this](const FilePersisterSaveResult& saved) {
                // The record is stored from here on, so the form and the canvas stop counting as
                // edited before the PDF is asked for. A PDF that fails does not bring the unsaved
                // state back.
                m_formEdited = false;
                takeSavedDocument();
                requestPdf(saved.json().getString(QStringLiteral("file")));
            })
            .onFailed([this] { fail(std::current_exception()); });
    });
}

void ZVPlumettaRecordEditor::requestPdf(const QString& fileId)
{
    // Every outcome ends here: the record is saved, so the editor closes; a failure is shown with its reason first.
    const auto failed = [this](const std::exception_ptr& error) {
        const ServerReason reason = reasonOf(error, isDutch());
        qCCritical(lcZVPlumettaRecordEditor).noquote()
            << QStringLiteral("PDF request failed: ") + reason.serverText.value_or(reason.message);
        ZVFailureReport::tell(ZVFailureReport::pdfNotMade(isDutch()), reason);
        setBusy(false);
        _close();
    };
    // Two waits follow each other: the canvas builds the print job from the loaded fonts, then the
    // server turns that job into the PDF of the given file. The editor stays locked and open
    // through both.
    guarded(this, m_canvas->pdfJob(ZVPlumettaImageProvider::loadedFontFiles()))
        .then([this, fileId, failed](const QString& job) {
            // Nothing of the text is left out for a missing font, but the print differs from the canvas.
            if (const QString substituted
                = ZVPlumettaImageProvider::fontSubstitutesMessage(m_canvas->fontSubstitutes(), isDutch());
                !substituted.isEmpty()) {
                if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                    bus->ErrorEventHandling.FireWarning(substituted);
            }
            const auto* user = ServiceRegistry::find<ZVUserModel>();
            PlumettaToPdfParameters parameters;
            parameters.customer(user ? user->customerId() : QString());
            parameters.file(fileId);
            parameters.payload(job);
            QFuture<PlumettaToPdfResult> call;
            // A throw from the call itself leaves no future to attach a handler to, so it is led
            // to the same ending here.
            try {
                call = Melvane::_singleton().Plumetta().ToPdf(parameters);
            } catch (...) {
                failed(std::current_exception());
                return;
            }
            guarded(this, call).then([this](const PlumettaToPdfResult&) { _close(); }).onFailed([failed] {
                failed(std::current_exception());
            });
        })
        .onFailed([failed] { failed(std::current_exception()); });
}

void ZVPlumettaRecordEditor::saveNew(const DatabaseObject& values)
{
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    // With no stored record to merge into, the model's record is the base and the form's values go
    // over it. The customer is put in between the two transforms and so passes through the second
    // with the other fields, while the definitions and the design are added after it, as in
    // saveExisting().
    DatabaseObject record = model->record().clone();
    record.addAll(values.toMap());
    record = ZVFileRecordEditorSlideout::doUnTransformRecord(record);
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    record.put(QStringLiteral("customer"), user ? user->customerId() : QString());
    record = ZVFileRecordEditorSlideout::doTransformRecord(record);
    record.put(QStringLiteral("metadataDefinitions"), textListValue(model->record().metadataDefinitions()));
    record.put(QStringLiteral("_plumettaDefinition"), documentValue());
    validateThen(record, [this, record] {
        guarded(this,
            Melvane::_singleton().FilePersister().Create(
                FilePersisterCreateParameters::fromJson(DatabaseObject(record).toJson())))
            .then([this](const FilePersisterCreateResult& created) {
                // The id the server gives the new file is what the second save, with the default
                // definitions, needs to find it.
                _addDefaultsAndClose(created.json().getString(QStringLiteral("file")));
            })
            .onFailed([this] { fail(std::current_exception()); });
    });
}

void ZVPlumettaRecordEditor::_addDefaultsAndClose(const QString& fileId)
{
    guarded(this, _addDefaultsToFile(fileId)).then([this] { _close(); }).onFailed([this] {
        fail(std::current_exception());
    });
}

QFuture<void> ZVPlumettaRecordEditor::_addDefaultsToFile(const QString& fileId)
{
    // Reads the new file back, fetches the metadata definitions of its customer, adds the system
    // ones and saves the file a second time. A failure on the way skips the remaining steps and
    // reaches the caller's handler through the returned future.
    FilePersisterGetFileByIdParameters byId;
    byId.file(fileId);
    // Tested in the last step: without the editor the file is saved with its definitions but no
    // form values are read.
    QPointer<ZVPlumettaRecordEditor> self(this);
    return guarded(this, Melvane::_singleton().FilePersister().GetFileById(byId))
        .then(
            [](const FilePersisterGetFileByIdResult& file) {
                MetadataDefinitionPersisterGetMetadataDefinitionsParameters parameters;
                parameters.customer(file.customer());
                // The handler returns a future of its own. unwrap() flattens the two, so the next
                // step waits for both answers and gets them as a pair.
                return Melvane::_singleton()
                    .MetadataDefinitionPersister()
                    .GetMetadataDefinitions(parameters)
                    .then([file](const MetadataDefinitionPersisterGetMetadataDefinitionsResult& definitions) {
                        return std::make_pair(file.json(), definitions.objects());
                    });
            })
        .unwrap()
        .then(
            [self](const std::pair<JsonObjectV2, QList<JsonObjectV2>>& answers) {
                DatabaseObject file = DatabaseObject::fromMap(answers.first);
                // The system definitions join the ones the new file has, in the server's order.
                QStringList ids = file.metadataDefinitions();
                static const QSet<QString> system { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey") };
                for (const JsonObjectV2& definition : answers.second) {
                    const QString id = definition.getString(QStringLiteral("@rid"));
                    // With ids a and b, and system definitions name = b and sortKey = c, the list
                    // becomes a, b, c: b is already there and is not added twice. Definitions with
                    // other names are passed over.
                    if (system.contains(definition.getString(QStringLiteral("name"))) && !ids.contains(id))
                        ids << id;
                }
                file.put(QStringLiteral("metadataDefinitions"), textListValue(ids));
                if (self) {
                    if (const auto form = self->findForm()) {
                        // The values as the form holds them now go over those the server sent
                        // back; a field whose editor is not found keeps the server's value.
                        for (const QString& field : form->container->getEditors()) {
                            if (IMetadataEditorState* editor = form->container->getEditor(field))
                                file.put(field, editor->getValue());
                        }
                    }
                }
                return Melvane::_singleton()
                    .FilePersister()
                    .Save(FilePersisterSaveParameters::fromJson(file.toJson()))
                    .then([](const FilePersisterSaveResult&) { });
            })
        .unwrap();
}

void ZVPlumettaRecordEditor::_ON_ValidateClick()
{
    qCInfo(lcZVPlumettaRecordEditor) << "_ON_ValidateClick";
    if (m_busy || !findForm())
        return;
    // Takes the same way in as Save but stores nothing on the server. For a file the store does
    // not know, the record is made of the form's values and the customer alone, not of the model's
    // record as in saveNew().
    startChain([this](const Form& form, ZVDatabaseObjectModel& model, const DatabaseObject& values,
                   const std::optional<DatabaseObject>& stored) {
        DatabaseObject edited = model.record();
        DatabaseObject record;
        if (stored) {
            record = mergedWithStored(*stored, values);
        } else {
            record = DatabaseObject::fromMap(values.toMap());
            const auto* user = ServiceRegistry::find<ZVUserModel>();
            record.put(QStringLiteral("customer"), user ? user->customerId() : QString());
        }
        record.put(QStringLiteral("metadataDefinitions"), textListValue(edited.metadataDefinitions()));
        if (const auto& groups = form.form->userGroupSelection())
            record.put(QStringLiteral("userGroups"), textListValue(*groups));
        record.put(QStringLiteral("_plumettaDefinition"), documentValue());
        // The checked record goes back into the model: its values replace the model's for the keys
        // it has, and fields that only the model holds are kept.
        DatabaseObject merged = edited.clone();
        for (const QString& key : record.keys())
            merged.remove(key);
        merged.addAll(record.toMap());
        model.setRecord(merged);

        guarded(this, requestValidation(record))
            .then([this, record](const FilePersisterValidateResult&) {
                // An empty report takes the old findings off the form. Save comes back on with
                // setBusy(false) below, since canSave() also wants the editor idle.
                _validationReport = JsonObjectV2();
                _updateValidationReport();
                if (auto* providers = ServiceRegistry::find<MelvaneProviders>();
                    providers && providers->validationProvider)
                    guarded(this, providers->validationProvider->doValidate(record))
                        .onFailed([](const std::exception&) {
                            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                            return std::optional<DatabaseObject>();
                        });
                if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                    bus->ErrorEventHandling.FireOk(validationMessage(0, isDutch()));
                setBusy(false);
            })
            .onFailed([this](const ErrorResult& error) {
                _KT_Validation(error);
                setBusy(false);
            })
            .onFailed([this] { fail(std::current_exception()); });
    });
}

QString ZVPlumettaRecordEditor::validationMessage(qsizetype n, bool dutch)
{
    return ZVServerValidation::message(n, dutch);
}

// A report that names fields goes to the form; a refusal that names none is an error, never "valid".
void ZVPlumettaRecordEditor::_KT_Validation(const ErrorResult& error)
{
    (void)ZVServerValidation::_KT_Validation(std::make_exception_ptr(error), isDutch(), [this](const JsonObjectV2& report) {
        _validationReport = report;
        _updateValidationReport();
    });
}

void ZVPlumettaRecordEditor::_updateValidationReport()
{
    // The form gets the report when there is one to give it to; Save is set either way, because
    // canSave() reads the same report.
    if (const auto form = findForm())
        form->form->takeValidationReport(_validationReport);
    m_save->setDisabledState(!canSave());
}

void ZVPlumettaRecordEditor::_close()
{
    // Cancel and the end of a save can both lead here; the flag makes sure the host is told once.
    if (m_closed)
        return;
    m_closed = true;
    // Saved, or given up by Cancel.
    UnsavedWork::withdraw(this);
    // m_onClose may delete the editor. The guard shows whether it did, and no member is touched
    // after the call unless the editor is still there.
    const QPointer<ZVPlumettaRecordEditor> self(this);
    if (m_onClose)
        m_onClose();
    // What waits for the save comes after the editor has gone.
    if (self)
        UnsavedWork::savingEnded(this);
}

QString ZVPlumettaRecordEditor::documentText() const
{
    try {
        return JsonObjectV2(documentValue()).toString();
    } catch (const std::exception&) {
        // A design that cannot be written is not one that was saved.
        return QString();
    }
}

void ZVPlumettaRecordEditor::takeSavedDocument()
{
    // m_formEdited is left as it is, so a caller that has also stored the form's values clears it
    // first, as saveExisting() does.
    m_savedDocument = documentText();
    m_canvasEdited = false;
    updateUnsavedWork();
}

void ZVPlumettaRecordEditor::checkCanvasSoon()
{
    // A burst of messages in one event-loop turn costs one check: ten messages queue a single
    // timer and the design is written out once. Before the first saved document is taken there is
    // nothing to compare with.
    if (m_canvasCheckQueued || !m_savedDocument)
        return;
    m_canvasCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_canvasCheckQueued = false;
        // Compared by content, not by counting changes: a design brought back to the saved text
        // stops counting as edited.
        const bool edited = documentText() != *m_savedDocument;
        if (edited == m_canvasEdited)
            return;
        m_canvasEdited = edited;
        updateUnsavedWork();
    });
}

void ZVPlumettaRecordEditor::updateUnsavedWork()
{
    // A check queued before _close() can still run after it; the m_closed test keeps it from
    // announcing a finished editor again.
    if (m_closed || !hasUnsavedChanges()) {
        UnsavedWork::withdraw(this);
        return;
    }
    // Named in the language of the moment it is asked, as the caption reads then.
    UnsavedWork::announce(this, [this] {
        const auto* providers = ServiceRegistry::find<MelvaneProviders>();
        // Without a caption provider the record's plain name is used.
        return providers && providers->captionProviderForFiles
            ? providers->captionProviderForFiles(this, m_captionRecord)
            : m_captionRecord.name();
    });
}

void ZVPlumettaRecordEditor::_ON_Load()
{
    qCInfo(lcZVPlumettaRecordEditor) << "_ON_Load";
    if (!m_bus)
        return;
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(
        this, [](const CanvasLoadReadyEvent&) { qCInfo(lcZVPlumettaRecordEditor) << "load ready"; });
    // The unselect goes before the load, so that no selection in the old design is open when the
    // demo replaces it. m_savedDocument is not renewed, so a demo that differs from the saved
    // design counts as unsaved work.
    m_bus->fire(CloseFabAction());
    m_bus->fire(UnselectAllAction());
    m_bus->fire(LoadAction(demoDocument()));
}

void ZVPlumettaRecordEditor::_ON_PropertiesHeaderTap()
{
    m_alignment = m_alignment == PropertiesAlignment::topRight ? PropertiesAlignment::topLeft : PropertiesAlignment::topRight;
    placeOverlays(true);
}

QFuture<std::optional<QColor>> ZVPlumettaRecordEditor::_ON_ColorSelection(std::optional<QColor> color)
{
    QPointer<ZVPlumettaRecordEditor> self(this);
    // Guarded by the application: the menu or panel that asked still gets its answer when the editor is gone.
    return guarded(qApp, ZVPlumettaColorToolbar::chooseInSheet(this, color, m_usedColors))
        .then([self](const std::optional<QColor>& result) {
            // A sheet left without a choice gives no colour: nothing is remembered or fired, and
            // the empty result still goes to whoever asked. A picked colour is remembered at once,
            // so the next sheet is opened with it in the list.
            if (self && result) {
                const QString text = ColorExtension::toHtmlHex(*result);
                if (!self->m_usedColors.contains(text))
                    self->m_usedColors << text;
                if (self->m_bus)
                    self->m_bus->fire(ColorSelectedEvent(text));
            }
            return result;
        })
        .future();
}

void ZVPlumettaRecordEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The parent is the column with the form and the button bar. Tied to the editor's height, it
    // makes the form scroll instead of pushing the bar out of view: at a height of 700 the bar
    // keeps 56 and the scroll area gets 644.
    m_scroll->parentWidget()->setFixedHeight(std::max(0, height()));
    placeOverlays(false);
}

void ZVPlumettaRecordEditor::placeOverlays(bool animate)
{
    const QRect area = m_canvasArea->rect();
    placeFab();
    // Sized first, because the right-hand position depends on the width. In an area 800 wide,
    // right() is 799, so a panel of 300 goes to x = 799 - 15 - 300 = 484 and y = 15.
    m_properties->adjustSize();
    const QPoint target = m_alignment == PropertiesAlignment::topRight
        ? QPoint(area.right() - overlayInset - m_properties->width(), overlayInset)
        : QPoint(overlayInset, overlayInset);
    m_properties->raise();
    if (!animate) {
        // A slide still running would overwrite the new position with its next step.
        m_propertiesMove.stop();
        m_properties->move(target);
        return;
    }
    m_propertiesMove.stop();
    // Starts from where the panel is now, so a second tap during a slide turns it round without a
    // jump.
    m_propertiesMove.setStartValue(m_properties->pos());
    m_propertiesMove.setEndValue(target);
    m_propertiesMove.start();
}

void ZVPlumettaRecordEditor::placeFab()
{
    const QRect area = m_canvasArea->rect();
    // Its rows of buttons unfold to the left and upwards from its main button in the bottom right corner.
    const QSize size = m_fab->sizeHint().expandedTo(QSize(80, 80)).boundedTo(area.size() - QSize(20, 20));
    // In an area of 800 by 600, a size hint of 60 by 200 is widened to 80 by 200, which is within
    // the limit of 780 by 580. It goes to x = 799 - 10 - 80 = 709 and y = 599 - 10 - 200 = 389, so
    // the bottom right corner stays put while the size changes.
    m_fab->setGeometry(area.right() - 10 - size.width(), area.bottom() - 10 - size.height(), size.width(), size.height());
    m_fab->raise();
}
