/*
 * Shows one field entry of an import definition as a card with a form, its transformations and, in
 * edit mode, buttons. The entry in m_parameters.field is what the card works on: build() draws
 * everything from it, and the handlers write to it before they call changed(), which tells the
 * owner. The constructor, a change of the definitions store and the removal of a transformation
 * each lead to build(), which replaces the whole card. Duplicating, removing the card and adding a
 * transformation are left to the owner's callbacks.
 */
#include "base/slideouts/widgets/zv_import_definition_field.h"

#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "base/slideouts/widgets/zv_import_definition_transformation.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_form_field.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/misc/zv_delayed_builder.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString transformationsKey = QStringLiteral("transformations");
constexpr int cardWidth = 600;
constexpr int cardMargin = 8;
// The three numbers belong together: 600 - 2 * 8 - 150 leaves 434 pixels beside the label in the
// rows build() sets up.
constexpr int cardLabelWidth = 150;

// Builds a definition in memory, without the definitions store. Index 2 gives the sort key "Z02"
// and the "@rid" "#0:2"; the padding keeps text order equal to number order up to 99. The index
// must be unique among the card's definitions, or two would share an "@rid".
DatabaseObject cardDefinition(int index, const QString& name, const QString& inputType, const QString& english,
    const QString& dutch)
{
    DatabaseObject d;
    d.put(QStringLiteral("active"), 1);
    d.put(QStringLiteral("sortKey"), QStringLiteral("Z%1").arg(index, 2, 10, QLatin1Char('0')));
    d.put(QStringLiteral("@rid"), QStringLiteral("#0:%1").arg(index));
    d.put(QStringLiteral("name"), name);
    d.put(QStringLiteral("inputType"), inputType);
    d.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return d;
}

// The stored value serves as the Dutch label too, and the English label is null.
JsonValue typeOption(const QString& sortKey, const QString& value)
{
    JsonObjectV2 label;
    label.put(QStringLiteral("nl_NL"), value);
    label.put(QStringLiteral("en_US"), JsonValue());
    JsonObjectV2 o;
    o.put(QStringLiteral("sortKey"), sortKey);
    o.put(QStringLiteral("active"), true);
    o.put(QStringLiteral("label"), JsonValue(label));
    o.put(QStringLiteral("value"), value);
    o.put(QStringLiteral("selected"), false);
    o.put(QStringLiteral("key"), QString());
    return JsonValue(o);
}

} // namespace

// The names given here are the keys of the field entry, since _ON_ValueChanged() stores each value
// under its definition's name. The type options have to match the names _transformFieldType() can
// return, because normalise() puts one of those into the entry before the form shows it.
QList<DatabaseObject> ZVImportDefinitionField::fieldDefinitions()
{
    DatabaseObject fieldname = cardDefinition(2, QStringLiteral("fieldname"), QStringLiteral("TextInput"),
        QStringLiteral("Database field name"), QStringLiteral("Database veldnaam"));
    fieldname.setSuggestionsCallback(&ZVImportDefinitionField::_CB_Suggestions);
    DatabaseObject type = cardDefinition(3, QStringLiteral("type"), QStringLiteral("ComboBox"),
        QStringLiteral("Database field type"), QStringLiteral("Database veld type"));
    auto options = std::make_shared<JsonList>();
    options->append(typeOption(QStringLiteral("0"), QStringLiteral("string")));
    options->append(typeOption(QStringLiteral("1"), QStringLiteral("boolean")));
    options->append(typeOption(QStringLiteral("2"), QStringLiteral("float")));
    options->append(typeOption(QStringLiteral("3"), QStringLiteral("integer")));
    JsonObjectV2 settings;
    settings.put(QStringLiteral("batchEditable"), true);
    settings.put(QStringLiteral("emptyAllowed"), false);
    settings.put(QStringLiteral("defaultValue"), QStringLiteral("string"));
    settings.put(QStringLiteral("objects"), JsonValue(options));
    type.put(QStringLiteral("settings"), JsonValue(settings));
    JsonObjectV2 validation;
    validation.put(QStringLiteral("type"), QStringLiteral("string"));
    validation.put(QStringLiteral("additionalProperties"), false);
    type.put(QStringLiteral("inputValidation"), JsonValue(validation));
    return { cardDefinition(1, QStringLiteral("column"), QStringLiteral("TextInput"),
                 QStringLiteral("Spreadsheet column"), QStringLiteral("Spreadsheet kolom")),
        fieldname, type,
        cardDefinition(4, QStringLiteral("value"), QStringLiteral("TextInput"), QStringLiteral("Value"),
            QStringLiteral("Waarde")),
        cardDefinition(5, QStringLiteral("use"), QStringLiteral("CheckBox"), QStringLiteral("Enabled"),
            QStringLiteral("Ingeschakeld")),
        cardDefinition(6, QStringLiteral("mandatory"), QStringLiteral("CheckBox"), QStringLiteral("Mandatory"),
            QStringLiteral("Moet aanwezig zijn")) };
}

// Returns a builder that makes the cards later and shows a progress indicator until then; an empty
// list gets no placeholder. The functions are moved into the lambda, so whatever they refer to
// must still exist when it runs.
ZVDelayedBuilder* ZVImportDefinitionField::delayedList(QList<JsonObjectV2> fields,
    std::function<ZVImportDefinitionField*(const JsonObjectV2&)> card, std::function<QWidget*()> trailer,
    std::optional<int> spacing)
{
    QWidget* placeholder = nullptr;
    if (!fields.isEmpty()) {
        placeholder = new QWidget;
        placeholder->setFixedWidth(cardWidth);
        auto* centre = new QHBoxLayout(placeholder);
        centre->addWidget(new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4), 0, Qt::AlignCenter);
    }
    // Shown card by card, every card laid the whole list out again; made while the column is not shown, the
    // cards are laid out once, together.
    return new ZVDelayedBuilder(
        [fields = std::move(fields), card = std::move(card), trailer = std::move(trailer), spacing]() -> QWidget* {
            auto* cards = new QWidget;
            auto* column = new QVBoxLayout(cards);
            column->setContentsMargins(0, 0, 0, 0);
            // Without a given spacing the layout keeps the default of the style.
            if (spacing)
                column->setSpacing(*spacing);
            for (const JsonObjectV2& field : fields)
                column->addWidget(card(field));
            // The trailer is optional, and it may also return null to add nothing.
            if (QWidget* below = trailer ? trailer() : nullptr)
                column->addWidget(below, 0, Qt::AlignLeft);
            column->addStretch(1);
            return cards;
        },
        100, placeholder);
}

// Gives an empty list when there is no builder or nothing is built yet, so a caller cannot take an
// empty result to mean that the definition has no fields.
QList<ZVImportDefinitionField*> ZVImportDefinitionField::cardsOf(const ZVDelayedBuilder* list)
{
    QList<ZVImportDefinitionField*> cards;
    const QWidget* column = list ? list->built() : nullptr;
    for (int i = 0; column && i < column->layout()->count(); ++i) {
        // The trailer fails the cast, and the stretch at the end has no widget, which the cast
        // turns into null; both are skipped.
        if (auto* card = qobject_cast<ZVImportDefinitionField*>(column->layout()->itemAt(i)->widget()))
            cards << card;
    }
    return cards;
}

ZVImportDefinitionField::ZVImportDefinitionField(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("ZVImportDefinitionField"));
    // Has to come before build(), which fills the form from this entry.
    ZVImportDefinitionDocument::normalise(m_parameters.field);
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>())
        m_storeWatch = definitions->listen([this](ZVStore*) { build(); });
    // The layout must exist before build() is called, as the new card is added to it.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, m_parameters.mode == ZVMetadataContainerMode::edit ? 20 : 0, 0, 0);
    build();
}

ZVImportDefinitionField::~ZVImportDefinitionField()
{
    // Ends the store's calls to build(), which would otherwise reach a destroyed card.
    m_storeWatch.cancel();
}

QString ZVImportDefinitionField::text(const QString& english, const QString& dutch) const
{
    // Looked up at each call. The buttons and the transformations' caption are given lambdas that
    // call this, not finished texts.
    return MelvaneText::of(this).isDutch() ? dutch : english;
}

QString ZVImportDefinitionField::_transformFieldType(const JsonValue& type)
{
    return ZVImportDefinitionDocument::_transformFieldType(type);
}

// Offers the names of definitions without a parent that contain the typed text, case included; an
// empty text matches them all. If the only match is the typed text itself, nothing is offered:
// typing "name" gives no list when only "name" matches, but gives both when "surname" exists too.
// The search is done before the future is returned.
QFuture<QStringList> ZVImportDefinitionField::_CB_Suggestions(const QString& typed)
{
    QStringList names;
    if (const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : definitions->fetchAll()) {
            if (definition.parent().value_or(QString()).isEmpty()) {
                const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
                if (name.contains(typed, Qt::CaseSensitive))
                    names << name;
            }
        }
    }
    if (names.size() == 1 && names.constFirst() == typed)
        names.clear();
    return QtFuture::makeReadyFuture(names);
}

QList<ZVImportDefinitionTransformation*> ZVImportDefinitionField::transformations() const
{
    QList<ZVImportDefinitionTransformation*> shown;
    // Entries that have become null are left out.
    for (const auto& editor : m_transformations) {
        if (editor)
            shown << editor;
    }
    return shown;
}

// Draws the card anew from m_parameters.field, so a change must be in the entry before this runs.
// The old card is deleted later by the event loop, as one of its widgets may still be handling an
// event. The editors and the transform button belong to the old card, so the members that refer to
// them are reset first.
void ZVImportDefinitionField::build()
{
    if (m_content)
        m_content->deleteLater();
    m_transformations.clear();
    m_transform = nullptr;
    const bool edit = m_parameters.mode == ZVMetadataContainerMode::edit;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("fieldCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setFixedWidth(cardWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(cardMargin, 4, cardMargin, 8);
    // The rows fit inside the card's margins: a row of the usual width would run under its right edge.
    new ZVProvider<ZVFormFieldInfoModel>(card,
        [](QObject*) { return new ZVFormFieldInfoModel(cardWidth - 2 * cardMargin - cardLabelWidth, cardLabelWidth); });

    if (edit && !m_parameters.disabled) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        const QList<JsonObjectV2> steps = m_parameters.field.getObjects(transformationsKey);
        // With each kind already in use there is nothing to add, so the button is not made;
        // m_transform then stays null, which _ON_TransformClick() checks.
        if (m_parameters.onTransform && !ZVImportDefinitionDocument::unusedKinds(steps).isEmpty()) {
            m_transform = new ZVCircularTransformButton([this] { _ON_TransformClick(); },
                [this] { return text(QStringLiteral("Transform"), QStringLiteral("Transformeren")); });
            m_transform->setObjectName(QStringLiteral("transformButton"));
            buttons->addWidget(m_transform);
        }
        if (m_parameters.onDuplicate) {
            // The callback is checked when the card is built and called from m_parameters on the
            // click; without one the button is left out.
            auto* duplicate = new ZVCircularAddButton([this] { m_parameters.onDuplicate(); },
                [this] { return text(QStringLiteral("Duplicate"), QStringLiteral("Dupliceren")); });
            duplicate->setObjectName(QStringLiteral("duplicateButton"));
            buttons->addWidget(duplicate);
        }
        if (m_parameters.onRemove) {
            auto* remove = new ZVCircularRemoveButton([this] { m_parameters.onRemove(); },
                [this] { return text(QStringLiteral("Remove"), QStringLiteral("Verwijderen")); });
            remove->setObjectName(QStringLiteral("removeButton"));
            buttons->addWidget(remove);
        }
        column->addLayout(buttons);
    }

    ZVMetadataContainer::Parameters p;
    p.entity = DatabaseObject::fromMap(JsonObjectV2(JsonValue(m_parameters.field)));
    p.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
    p.mode = m_parameters.mode;
    p.viewtype = ViewType::form;
    p.disabled = m_parameters.disabled;
    // The form is described by the fixed definitions above and not by a record's own.
    p.fakeMetadataDefinitions = fieldDefinitions();
    p.onValueChanged = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        _ON_ValueChanged(component, state);
    };
    m_form = new ZVMetadataContainer(std::move(p));
    m_form->setObjectName(QStringLiteral("fieldForm"));
    column->addWidget(m_form);

    const QList<JsonObjectV2> steps = m_parameters.field.getObjects(transformationsKey);
    if (!steps.isEmpty()) {
        auto* list = new QWidget;
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        for (const JsonObjectV2& step : steps) {
            // The step is captured by value, so the remove handler still has it after this loop
            // has ended.
            auto* editor = new ZVImportDefinitionTransformation({ .transformation = step,
                .onRemove = [this, step] { _ON_RemoveTransformation(step); },
                .onChanged = [this] { changed(); },
                .mode = m_parameters.mode,
                .disabled = m_parameters.disabled });
            m_transformations << editor;
            listLayout->addWidget(editor);
        }
        auto* field = new ZVFormField([this] { return text(QStringLiteral("Data transformations"), QStringLiteral("Data transformaties")); },
            list, { .dividerLines = ZVFormFieldDividerLines::none, .disabled = m_parameters.disabled });
        field->setObjectName(QStringLiteral("transformationsField"));
        column->addWidget(field);
    }
    m_content = card;
    m_layout->addWidget(card);
}

void ZVImportDefinitionField::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    // Stores the new value under the definition's name, so typing "B" as the column puts "column":
    // "B" into the entry. The card is not rebuilt, which leaves the editor in use where it is.
    if (!component || !state)
        return;
    const QString name = component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--"));
    m_parameters.field.put(name, state->getValue());
    changed();
}

void ZVImportDefinitionField::changed() const
{
    // The owner may leave this callback out; the entry has already been updated by then.
    if (m_parameters.onChanged)
        m_parameters.onChanged();
}

// Removes the step from the entry, tells the owner and then rebuilds the card. The owner thus
// hears of the change while the old card is still shown.
void ZVImportDefinitionField::_ON_RemoveTransformation(const JsonObjectV2& transformation)
{
    QList<JsonObjectV2> steps = m_parameters.field.getObjects(transformationsKey);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Only the first match goes, and the loop must stop there because the indexes have
        // shifted.
        if (steps.at(i).heldMap() == transformation.heldMap()) {
            steps.removeAt(i);
            break;
        }
    }
    m_parameters.field.put(transformationsKey, ZVImportDefinitionDocument::objectList(steps));
    changed();
    // Queued: the pressed button belongs to what the rebuild replaces.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

void ZVImportDefinitionField::_ON_TransformClick()
{
    // A rebuild may have left the card without this button, and its position is needed below.
    if (!m_transform || !m_transform->isVisible() || !m_parameters.onTransform)
        return;
    // Passes the button's top left corner in screen coordinates, for the owner to place what it
    // opens.
    m_parameters.onTransform(m_transform->mapToGlobal(QPoint(0, 0)));
}
