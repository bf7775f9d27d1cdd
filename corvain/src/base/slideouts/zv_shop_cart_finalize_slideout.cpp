/*
 * Turns a shopping cart into an order: the user gives a reference, a shop and a delivery address,
 * ticks the confirmation and places the order. A shop, chosen by hand or found in the user's own
 * record at opening, is loaded from the server and becomes the address text. Placing runs Exists,
 * GetShopCartById and Save one after the other, and a lost answer to Save leads to reading the
 * cart back, not to a second Save. _isProcessing, _isConfirmed, m_readingBack and m_outcomeUnknown
 * hold the state between these steps, and redraw() translates them into enabled and disabled
 * controls.
 */
#include "base/slideouts/zv_shop_cart_finalize_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "base/slideouts/first_field_keys.h"
#include "core/application/unsaved_work.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_user_model.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_dna_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVShopCartFinalizeSlideout, "ZVShopCartFinalizeSlideout", QtWarningMsg)

namespace {

// The initializer does the work: it registers the panel under its tag while the program loads, so
// the factory can create it without naming the class.
const bool zvShopCartFinalizeSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopCartFinalizeSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVShopCartFinalizeSlideout::create(key, parameters);
        });

// A field that reads as the text "null" counts as empty, so that the word does not end up in the
// delivery address.
QString part(const JsonObjectV2& shop, const char* key)
{
    const QString text = shop.getString(QString::fromLatin1(key));
    return text == QLatin1String("null") ? QString() : text;
}

} // namespace

// The link definition is sought before build(), which leaves out the shop field when there is
// none. The address of the user's shop is asked for last, when the input it fills exists.
ZVShopCartFinalizeSlideout::ZVShopCartFinalizeSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVShopCartFinalizeSlideout"));
    qCInfo(lcZVShopCartFinalizeSlideout) << "initState";
    _dnaLinkEntity = DatabaseObject();
    _dnaLinkEntity.put(QStringLiteral("active"), 1);
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : definitions->fetchAll()) {
            // The first definition of this input type wins. With none, _dnaLinkMetadataDefinition
            // stays empty.
            if (definition.inputType() == QLatin1String("DnaLink")) {
                _dnaLinkMetadataDefinition = definition;
                break;
            }
        }
    }
    // The header's caption is the panel's own answer.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        m_captionSubscription = bus->ApplicationEventHandling.OnApplicationCaptionRequest(this, "finalize-caption",
            [this](const ZVApplicationCaptionRequestEvent& event) {
                // The second test matters for a panel opened without an id: its empty id would
                // otherwise match a request that names no component.
                if (event.componentId != id() || id().isEmpty())
                    return;
                // The caption function may be called after the panel is gone; the QPointer then
                // gives null instead of a dangling pointer.
                QPointer<ZVShopCartFinalizeSlideout> self(this);
                if (auto* events = ServiceRegistry::find<LocalEventBus>())
                    events->ApplicationEventHandling.FireApplicationCaptionResponse(
                        id(), [self] { return ZVPlaceOrderButton::placeOrderText(self.data()); });
            });
    }
    build();
    _updateShopAddressFromUser();
}

// The unlock sits here and not in _close(), so it also happens when the panel is removed without
// Cancel or a placed order.
ZVShopCartFinalizeSlideout::~ZVShopCartFinalizeSlideout()
{
    m_captionSubscription.cancel();
    const DatabaseObject record = payload();
    RecordPanels::unlock(record.klass(), record.recordId());
}

ZVShopCartFinalizeSlideout* ZVShopCartFinalizeSlideout::create(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVShopCartFinalizeSlideout(parameters);
}

QString ZVShopCartFinalizeSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

// The payload comes in two forms. A record id is looked up in the record store, and other text is
// read as a record in itself. No parameters, an empty text or an id that is not cached all give an
// empty record marked active, so a caller need not test for a missing one.
DatabaseObject ZVShopCartFinalizeSlideout::payload() const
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
    if (text.isEmpty())
        return empty;
    return RecordReads::fromText(text);
}

bool ZVShopCartFinalizeSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// For customer "Klant" and a shop with name "12", filiaalnaam "Centrum", street "Dorpsstraat",
// number "5", postcode "1234 AB" and town "Utrecht" this gives "Klant Filiaal 12, Centrum",
// "Dorpsstraat 5", "1234 AB Utrecht" and the telephone number, each on its own line. Empty fields
// leave their separators standing, so a shop without names starts with "Klant Filiaal , ".
QString ZVShopCartFinalizeSlideout::_makeAddress(const QString& customer, const JsonObjectV2& shop)
{
    const QString made = customer + QStringLiteral(" ") + QStringLiteral("Filiaal ") + part(shop, "name")
        + QStringLiteral(", ") + part(shop, "filiaalnaam") + QStringLiteral("<br>") + part(shop, "dna_n_a_w_adres")
        + QStringLiteral(" ") + part(shop, "dna_n_a_w_huisnummer") + QStringLiteral("<br>")
        + part(shop, "dna_n_a_w_postcode") + QStringLiteral(" ") + part(shop, "dna_n_a_w_plaats")
        + QStringLiteral("<br>") + part(shop, "dna_n_a_w_telefoonnummer");
    // The breaks become newlines for the plain text input. A break inside a field's own value is
    // converted too.
    return QString(made).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

std::function<QString()> ZVShopCartFinalizeSlideout::text(const QString& english, const QString& dutch) const
{
    // Read when shown, so that a change of language reaches the open panel.
    return MelvaneText::picked(this, english, dutch);
}

// Creates every control once; later changes go through redraw() and showConfirmText(). The shop
// field depends on the link definition, so m_shopEditor has to be tested before use, while the
// reference and address inputs are always there.
void ZVShopCartFinalizeSlideout::build()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    const auto referenceLabel = text(QStringLiteral("Reference"), QStringLiteral("Referentienummer"));
    // The form field names the input; the input itself shows only its hint.
    m_reference = new ZVTextInput([] { return QString(); }, [referenceLabel] { return referenceLabel().toLower(); },
        { .onChanged = [this](const QString& text) { _ON_ReferentieNummerChanged(text); } });
    m_reference->setObjectName(QStringLiteral("referenceInput"));
    column->addWidget(
        new ZVFormField(referenceLabel, m_reference, { .dividerLines = ZVFormFieldDividerLines::topOnly }));

    if (_dnaLinkMetadataDefinition.isNotEmpty()) {
        const auto shopLabel = text(QStringLiteral("Shop"), QStringLiteral("Filiaal"));
        MetadataEditorParameters parameters;
        parameters.setEntity(_dnaLinkEntity);
        parameters.setMetadataDefinition(_dnaLinkMetadataDefinition);
        parameters.setDisabled(false);
        parameters.setOnValueChanged([this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
            _ON_DnaLinkValueChanged(component, state);
        });
        m_shopEditor = ZVMetadataEditorDnaLink::fromMap(
            QStringLiteral("dnaLinkEditor"), MetadataComponents::asParameters(parameters.toMap()));
        m_shopEditor->setObjectName(QStringLiteral("shopEditor"));
        m_shop = new ZVFormField(shopLabel, m_shopEditor, { .dividerLines = ZVFormFieldDividerLines::both });
        m_shop->setObjectName(QStringLiteral("shopField"));
        column->addWidget(m_shop);
    }

    const auto addressLabel = text(QStringLiteral("Delivery address"), QStringLiteral("Afleveradres"));
    // The handler ignores the text it is given because updateUnsavedWork() reads the input itself.
    // Five lines leave one to spare for the four that _makeAddress() produces.
    m_address = new ZVTextInput([] { return QString(); }, [addressLabel] { return addressLabel().toLower(); },
        { .value = _afleverAdres, .onChanged = [this](const QString&) { updateUnsavedWork(); }, .maxLines = 5 });
    m_address->setObjectName(QStringLiteral("addressInput"));
    column->addWidget(
        new ZVFormField(addressLabel, m_address, { .dividerLines = ZVFormFieldDividerLines::bottomOnly }));
    column->addStretch(1);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_confirmLabel = new QLabel;
    m_confirmLabel->setObjectName(QStringLiteral("confirmLabel"));
    // Plain text, so that the label does not guess at markup in what it shows.
    m_confirmLabel->setTextFormat(Qt::PlainText);
    QFont italic = m_confirmLabel->font();
    italic.setItalic(true);
    m_confirmLabel->setFont(italic);
    showConfirmText();
    m_confirm = new ZVCheckBox(_isConfirmed, { .onChanged = [this](bool value) { _ON_ConfirmChanged(value); } });
    m_confirm->setObjectName(QStringLiteral("confirmBox"));
    m_placeOrder = new ZVPlaceOrderButton([this] { _ON_PlaceOrderClick(); }, true);
    // Each call makes a new spacer widget. Its Expanding policy is also the mark by which the loop
    // further down finds it.
    const auto gap = [] {
        auto* widget = new QWidget;
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return widget;
    };
    // Without parameters both flags are false. The footer order puts Cancel at the left, the
    // confirmation in the middle and Place order at the right, with a gap on either side of the
    // middle.
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = m_parameters && m_parameters->getBoolean(QStringLiteral("modal")),
        .fullWidth = m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth")),
        .scrollable = true,
        .padded = true,
        .content = content,
        .footer = { m_cancel, gap(), m_confirmLabel, m_confirm, gap(), m_placeOrder } });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    FirstFieldKeys::install(m_frame);
    // The footer ends in a stretch of its own; the gaps take the room so that the buttons stand apart.
    if (QWidget* bar = m_frame->footerBar()) {
        for (auto* row : bar->findChildren<QHBoxLayout*>()) {
            for (int i = 0; i < row->count(); ++i) {
                // Stretches and nested layouts in the row have no widget, hence the null test.
                QWidget* item = row->itemAt(i)->widget();
                // Goes by size policy alone, so a footer control that is given an Expanding policy
                // would be widened like the gaps.
                if (item && item->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
                    row->setStretch(i, 1000);
            }
        }
    }
    // Comes last because redraw() uses the inputs and buttons without testing most of them for
    // null.
    redraw();
}

// Sets a fixed text, unlike the field labels, which are functions read when shown. It therefore
// has to be called again when the language changes.
void ZVShopCartFinalizeSlideout::showConfirmText()
{
    m_confirmLabel->setText(
        isDutch() ? QStringLiteral("Ja, ik bevestig deze bestelling") : QStringLiteral("Yes, I confirm this order"));
}

void ZVShopCartFinalizeSlideout::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The test for the label covers a language change that arrives before build() has made it.
    if (event->type() == QEvent::LanguageChange && m_confirmLabel)
        showConfirmText();
}

// The one place that derives the state of the controls from the flags. It can be called at any
// time after build() has made the controls, and calling it twice changes nothing more.
void ZVShopCartFinalizeSlideout::redraw()
{
    m_reference->setEnabled(!_isProcessing);
    if (m_shopEditor)
        m_shopEditor->setEnabled(!_isProcessing);
    m_address->setEnabled(!_isProcessing);
    // While the order is being sent, _isProcessing alone is set and Cancel is off. While the cart
    // is read back, or once the outcome is unknown, one of the other two flags is set as well, and
    // Cancel is on although processing still is.
    m_cancel->setDisabledState(_isProcessing && !m_outcomeUnknown && !m_readingBack);
    m_confirm->setEnabled(!_isProcessing);
    m_confirm->setValue(_isConfirmed);
    QPalette palette = m_confirmLabel->palette();
    // A default-constructed palette brings back the application's text colour after the grey.
    palette.setColor(QPalette::WindowText, _isProcessing ? QColor(Qt::gray) : QPalette().color(QPalette::WindowText));
    m_confirmLabel->setPalette(palette);
    // An unknown outcome leaves _isProcessing set, so this button stays off and the same panel
    // cannot send the order a second time.
    m_placeOrder->button()->setDisabledState(!_isConfirmed || _isProcessing);
}

// Fills in the address of the shop linked to the user. This is a convenience: a failure is logged
// and the user can still choose a shop or type an address.
void ZVShopCartFinalizeSlideout::_updateShopAddressFromUser()
{
    try {
        UserPersisterGetUserByIdParameters parameters;
        parameters.user(SessionIds::userId());
        guarded(this, Melvane::_singleton().UserPersister().GetUserById(parameters))
            .then([this](const UserPersisterGetUserByIdResult& user) {
                auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
                // The name of the first link definition is the key under which the user's record
                // holds the id of the shop file. With a definition named "shop", the id is read
                // from the field "shop".
                const QList<DatabaseObject> links
                    = definitions ? definitions->fetchAllByInputType(QStringLiteral("DnaLink")) : QList<DatabaseObject>();
                if (links.isEmpty())
                    return;
                // A null value is sorted out before the field is read as text, so a user without a
                // shop starts no file request.
                const JsonValue shop = user.json()[links.first().getString(QStringLiteral("name"))];
                const QString fileId = shop.isNull() ? QString() : user.json().getString(links.first().getString(QStringLiteral("name")));
                if (!fileId.isEmpty())
                    _updateShopAddress(fileId);
            })
            .onFailed([] { qCInfo(lcZVShopCartFinalizeSlideout) << "The user record could not be read"; });
    } catch (...) {
        // Reached when putting the request together throws; a failure of the answer arrives in
        // onFailed() above.
        qCInfo(lcZVShopCartFinalizeSlideout) << "The user record could not be asked for";
    }
}

// A missing state and a null value both mean that no shop is chosen, and are passed on as an empty
// id, which clears the address.
void ZVShopCartFinalizeSlideout::_ON_DnaLinkValueChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    qCInfo(lcZVShopCartFinalizeSlideout) << "_ON_DnaLinkValueChanged";
    const JsonValue value = state ? state->getValue() : JsonValue();
    _updateShopAddress(value.isNull() ? QString() : value.toText());
}

// Loads the shop file and makes the address from it. Each call takes a new request number, so an
// answer still under way for an earlier shop is out of date from then on, also when the choice was
// cleared.
void ZVShopCartFinalizeSlideout::_updateShopAddress(const QString& fileId)
{
    if (fileId.isEmpty() && m_address)
        m_address->setText(QString());
    // Only the answer for the latest choice may fill the address.
    const quint64 request = ++m_addressRequest;
    try {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(fileId);
        parameters.withFingerprint(false);
        guarded(this, Melvane::_singleton().FilePersister().GetFileById(parameters))
            .then([this, request](const FilePersisterGetFileByIdResult& answer) {
                // If shop A was request 1 and shop B request 2, a late answer for A finds 1
                // against 2 and is dropped, whatever order the answers arrive in.
                if (request != m_addressRequest)
                    return;
                const JsonObjectV2 shop = answer.json();
                // Stored before the input is filled: a change reported by setText() then finds the
                // text equal to _afleverAdres and does not count it as typed by hand.
                _afleverAdres = _makeAddress(loggedInCustomerName(), shop);
                // A new active record that holds just the link to the shop, by its "@rid",
                // replaces the old one.
                DatabaseObject entity;
                entity.put(QStringLiteral("active"), 1);
                entity.put(_dnaLinkMetadataDefinition.getString(QStringLiteral("name")), shop.getString(QStringLiteral("@rid")));
                _dnaLinkEntity = entity;
                if (m_address)
                    m_address->setText(_afleverAdres);
                updateUnsavedWork();
                redraw();
            })
            .onFailed([] { qCInfo(lcZVShopCartFinalizeSlideout) << "The shop file could not be read"; });
    } catch (...) {
        qCInfo(lcZVShopCartFinalizeSlideout) << "The shop file could not be asked for";
    }
}

void ZVShopCartFinalizeSlideout::_ON_ReferentieNummerChanged(const QString& text)
{
    _referentieNummer = text;
    updateUnsavedWork();
    redraw();
}

// A reference typed or an address changed by hand is work to lose; the address the shop filled in is not.
void ZVShopCartFinalizeSlideout::updateUnsavedWork()
{
    // Spaces alone are not work, in either input. If the shop filled in "Dorpsstraat 5" and the
    // user makes it "Dorpsstraat 7", the text differs from _afleverAdres and is announced; an
    // emptied address is not.
    const bool typed = !_referentieNummer.trimmed().isEmpty()
        || (m_address && !m_address->text().trimmed().isEmpty() && m_address->text() != _afleverAdres);
    // A placed order withdraws the announcement whatever the inputs still hold.
    if (m_placed || !typed) {
        UnsavedWork::withdraw(this);
        return;
    }
    // The caption is made later and may outlive the panel, hence the QPointer instead of this.
    UnsavedWork::announce(this, [self = QPointer(this)] { return ZVPlaceOrderButton::placeOrderText(self.data()); });
}

void ZVShopCartFinalizeSlideout::_ON_ConfirmChanged(bool value)
{
    _isConfirmed = value;
    redraw();
}

void ZVShopCartFinalizeSlideout::_ON_CancelClick()
{
    _close();
}

// Sends the stop request for this component; the widget is not deleted here, and without a bus the
// panel stays.
void ZVShopCartFinalizeSlideout::_close()
{
    qCInfo(lcZVShopCartFinalizeSlideout).noquote() << QStringLiteral("_close ") + id();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

// Runs the whole order as a chain: find the cart, read it, save it as finalized. _isProcessing is
// set before the first request, so a second click during the chain returns at the first test. It
// is cleared on a known failure and stays set after success.
void ZVShopCartFinalizeSlideout::_ON_PlaceOrderClick()
{
    if (_isProcessing || !_isConfirmed)
        return;
    // The text on screen counts, so a correction by hand goes into the order in place of the
    // shop's own address.
    if (m_address)
        _afleverAdres = m_address->text();
    qCDebug(lcZVShopCartFinalizeSlideout).noquote() << QStringLiteral("ZVShopCartFinalizeSlideout Referentienummer: ") + _referentieNummer;
    qCDebug(lcZVShopCartFinalizeSlideout).noquote() << QStringLiteral("ZVShopCartFinalizeSlideout Afleveradres: ") + _afleverAdres;
    _isProcessing = true;
    redraw();
    // Copies of what was on screen at the click. An answer for a shop can still arrive and change
    // _afleverAdres during the chain; the order keeps these values.
    const QString reference = _referentieNummer;
    const QString address = _afleverAdres;
    const bool dutch = isDutch();
    try {
        ShopCartPersisterExistsParameters exists;
        exists.customer(SessionIds::customerId());
        exists.user(SessionIds::userId());
        guarded(this, Melvane::_singleton().ShopCartPersister().Exists(exists))
            .then([this, reference, address, dutch](const ShopCartPersisterExistsResult& found) {
                ShopCartPersisterGetShopCartByIdParameters byId;
                byId.customer(SessionIds::customerId());
                byId.user(SessionIds::userId());
                byId.shopCart(found.shopCart());
                // Kept for the failure of Save alone. The two steps before it call failed()
                // without a cart, because a lost answer there cannot have placed an order.
                const QString rid = found.shopCart();
                // The inner requests are not returned to the outer chain, so a failure in them
                // does not reach its onFailed(). That is why every level has a handler of its own;
                // without one the panel would stay in processing.
                guarded(this, Melvane::_singleton().ShopCartPersister().GetShopCartById(byId))
                    .then([this, reference, address, dutch, rid](const ShopCartPersisterGetShopCartByIdResult& cart) {
                        // What the server adds to the cart it answers ("__username") is not the cart's own.
                        JsonObjectV2 own = cart.json().clone();
                        // A cart with the keys "items", "__username" and "reference" keeps the
                        // first and the last.
                        for (const QString& key : own.keys()) {
                            if (key.startsWith(QLatin1String("__")))
                                own.remove(key);
                        }
                        // A cart the office set back after processing is still marked processed; what is placed
                        // now is a new order that the office has yet to process.
                        own.put(QStringLiteral("processed"), JsonValue(false));
                        // The save starts from the cart's own content. The setters come after it
                        // so that finalized, the reference and the address of this order replace
                        // what the cart already held.
                        ShopCartPersisterSaveParameters save = ShopCartPersisterSaveParameters::fromJson(own);
                        save.customer(SessionIds::customerId());
                        save.user(SessionIds::userId());
                        save.finalized(true);
                        save.reference(reference);
                        save.address(address);
                        guarded(this, Melvane::_singleton().ShopCartPersister().Save(save))
                            .then([this, dutch](const ShopCartPersisterSaveResult&) { placed(dutch); })
                            .onFailed([this, rid] { failed(std::current_exception(), rid); });
                    })
                    .onFailed([this] { failed(std::current_exception()); });
            })
            .onFailed([this] { failed(std::current_exception()); });
    } catch (...) {
        // An exception thrown before the first request is under way comes here. The controls are
        // already off by then, and failed() turns them on again.
        failed(std::current_exception());
    }
}

// Ends a successful order, reached from the answer to Save or from the cart read back.
// _isProcessing is left set, so nothing can be ordered again in the time before the panel closes.
void ZVShopCartFinalizeSlideout::placed(bool dutch)
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(dutch
                ? QStringLiteral("Bedankt voor uw bestelling. U ontvangt een bevestigingsmail "
                                 "en uw bestelling wordt z.s.m. verwerkt.")
                : QStringLiteral("Thank you for your order. You will receive a confirmation "
                                 "email and your order will be processed a.s.a.p."));
    // Set before updateUnsavedWork(), which reads it and would otherwise go on announcing the
    // typed reference.
    m_placed = true;
    updateUnsavedWork();
    emit orderPlaced();
    // The delay leaves the panel open for a moment after the alert. With this as its context, the
    // timer does not fire once the panel is destroyed.
    QTimer::singleShot(closeDelayMs, this, [this] { _close(); });
}

// Sorts failures into three cases. A lost answer to Save, recognised by the cart id, is checked
// with the server. A lost answer in an earlier step is reported as a loss. Any other error is told
// with its reason. In the last two cases the controls come back and the user can try again.
void ZVShopCartFinalizeSlideout::failed(const std::exception_ptr& error, const QString& cart)
{
    qCWarning(lcZVShopCartFinalizeSlideout) << "Placing the order failed";
    // The order may have been placed all the same: ordering again could place it twice.
    if (!cart.isEmpty() && ZVErrorHandlingMixin::isLost(error)) {
        checkPlaced(cart);
        return;
    }
    // Cleared after the branch above, which needs the panel to stay in processing while the cart
    // is read back.
    _isProcessing = false;
    redraw();
    // One message, with the server's reason, and the panel stays usable. An answer the connection lost says nothing
    // of whether the order was placed.
    if (ZVErrorHandlingMixin::isLost(error))
        ZVErrorHandlingMixin::doReportErrorResultOrLoss(error);
    else
        ZVFailureReport::tellWithin(isDutch() ? QStringLiteral("De bestelling kon niet worden geplaatst")
                                              : QStringLiteral("The order could not be placed"),
            error, isDutch());
    emit orderFailed();
}

// Reads the cart again to learn whether the lost Save took effect. There are three ends: finalized
// counts as placed, not finalized gives the panel back for another try, and no answer leaves the
// outcome unknown.
void ZVShopCartFinalizeSlideout::checkPlaced(const QString& cart)
{
    const bool dutch = isDutch();
    // The panel stays processing until the cart read back tells; a server that keeps that answer must not keep the
    // user in the panel, so Cancel stays on meanwhile.
    m_readingBack = true;
    redraw();
    // Shared by the failed answer and by an exception while asking. _isProcessing is not cleared,
    // so Place order stays off; m_outcomeUnknown takes over from m_readingBack in keeping Cancel
    // on.
    const auto unknown = [this, dutch] {
        qCWarning(lcZVShopCartFinalizeSlideout) << "Whether the order was placed is not known";
        m_readingBack = false;
        m_outcomeUnknown = true;
        redraw();
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError(dutch
                    ? QStringLiteral("Het is niet bekend of de bestelling is geplaatst: kijk bij de orders voordat u "
                                     "opnieuw bestelt.")
                    : QStringLiteral("It is not known whether the order was placed: look in the orders before you "
                                     "order again."));
        emit orderFailed();
    };
    try {
        ShopCartPersisterGetShopCartByIdParameters byId;
        byId.customer(SessionIds::customerId());
        byId.user(SessionIds::userId());
        byId.shopCart(cart);
        guarded(this, Melvane::_singleton().ShopCartPersister().GetShopCartById(byId))
            .then([this, dutch](const ShopCartPersisterGetShopCartByIdResult& answer) {
                m_readingBack = false;
                // The pushes of the outage are lost: the cart is read anew either way.
                if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                    bus->ShopCartEventHandling.FireShopCartRefresh();
                // The finalized mark was set by Save, so finding it means that the order arrived
                // and just its answer was lost. The user then gets the same thanks as after an
                // ordinary order.
                if (answer.json().getBoolean(QStringLiteral("finalized"))) {
                    placed(dutch);
                    return;
                }
                // The cart is known not to be finalized, so ordering again cannot place it twice
                // and the controls may come back.
                _isProcessing = false;
                redraw();
                if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                    bus->ErrorEventHandling.FireError(dutch
                            ? QStringLiteral("De bestelling heeft de server niet bereikt: ze is niet geplaatst en "
                                             "kan opnieuw worden geplaatst.")
                            : QStringLiteral("The order did not reach the server: it has not been placed, and can "
                                             "be placed again."));
                emit orderFailed();
            })
            .onFailed(unknown);
    } catch (...) {
        // The request could not even be started, which tells as little about the order as a failed
        // answer does.
        unknown();
    }
}
