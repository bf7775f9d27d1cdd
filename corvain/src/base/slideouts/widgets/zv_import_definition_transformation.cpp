/*
 * Shows one transformation as a card and writes edits into its "params" list. The lower-cased
 * "function" text decides what the card holds: a fixed sentence, a form with one input, the search
 * and replace pairs, or the raw object for a function it does not know. The constructor prepares
 * the parameters before it draws; later, adding or removing a pair or a change in the definitions
 * store makes build() replace the whole card. Typing only changes the parameters and calls
 * onChanged.
 */
#include "base/slideouts/widgets/zv_import_definition_transformation.h"

#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/metadata/metadata_contract.h"
#include "l10n/melvane_text.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_widgets/input/zv_text_input.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString paramsKey = QStringLiteral("params");

// Plain text format keeps markup in a document's text visible as typed; QLabel would otherwise
// detect and render it.
QLabel* transformationPlainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ZVImportDefinitionTransformation::ZVImportDefinitionTransformation(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("ZVImportDefinitionTransformation"));
    // The layout comes first because build() adds the card to it, also when the store listener set
    // up in initState() calls it. initState() runs before build() so that an empty "replace"
    // already has a pair to draw.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    initState();
    build();
}

ZVImportDefinitionTransformation::~ZVImportDefinitionTransformation()
{
    // The listener captures this, so it must not outlive the widget.
    m_storeWatch.cancel();
}

// Lower-casing makes "Replace" and "replace" the same kind, so the names compared with it have to
// be in small letters.
QString ZVImportDefinitionTransformation::kind() const
{
    return m_parameters.transformation.getString(QStringLiteral("function")).toLower();
}

QString ZVImportDefinitionTransformation::text(const QString& english, const QString& dutch) const
{
    return MelvaneText::of(this).isDutch() ? dutch : english;
}

QList<JsonObjectV2> ZVImportDefinitionTransformation::params() const
{
    return m_parameters.transformation[paramsKey].isList() ? m_parameters.transformation.getObjects(paramsKey)
                                                            : QList<JsonObjectV2>();
}

// Replaces the whole list without reporting it. A user's edit therefore calls changed()
// afterwards, while initState() leaves that out so that its preparation is not taken for an edit.
void ZVImportDefinitionTransformation::setParams(const QList<JsonObjectV2>& list)
{
    m_parameters.transformation.put(paramsKey, ZVImportDefinitionDocument::objectList(list));
}

void ZVImportDefinitionTransformation::initState()
{
    // A pair list is what the replace inputs and their add button work on.
    if (kind() == QLatin1String("replace") && params().isEmpty())
        setParams({ ZVImportDefinitionDocument::newReplacePair() });
    // Runs after the first pair has been put in, so that one gets an id too. The ids are new for
    // each card and go into the object names of a pair's inputs, as "search" followed by the id.
    for (JsonObjectV2 parameter : params())
        parameter.put(QStringLiteral("id"), ZVImportDefinitionDocument::newId());
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>())
        m_storeWatch = definitions->listen([this](ZVStore*) { build(); });
}

QList<ZVTextInput*> ZVImportDefinitionTransformation::pairInputs() const
{
    QList<ZVTextInput*> inputs;
    for (const QPointer<ZVTextInput>& input : m_pairInputs) {
        if (input)
            inputs << input;
    }
    return inputs;
}

void ZVImportDefinitionTransformation::build()
{
    // The old card is deleted later, not at once, because _ON_AddPair() gets here from a click on
    // a button inside it.
    if (m_content)
        m_content->deleteLater();
    // Cleared by hand, since the old card lives on until its deferred deletion and the guarded
    // pointers would still lead to its widgets. It has to happen before _renderForFunction(),
    // which fills them again.
    m_form = nullptr;
    m_pairInputs.clear();
    const bool edit = m_parameters.mode == ZVMetadataContainerMode::edit;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("transformationCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, edit ? 20 : 0, 8, 10);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch(1);
    if (QWidget* buttons = _renderButtonForFunction())
        top->addWidget(buttons);
    column->addLayout(top);
    column->addWidget(_renderForFunction());
    m_content = card;
    m_layout->addWidget(card);
}

// Gives null in view mode or when disabled, and build() then adds no buttons. The add button is
// for "replace" alone, the one kind whose list the user can extend.
QWidget* ZVImportDefinitionTransformation::_renderButtonForFunction()
{
    if (m_parameters.mode != ZVMetadataContainerMode::edit || m_parameters.disabled)
        return nullptr;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (kind() == QLatin1String("replace")) {
        auto* add = new ZVCircularAddButton([this] { _ON_AddPair(); },
            [this] { return text(QStringLiteral("Add"), QStringLiteral("Toevoegen")); });
        add->setObjectName(QStringLiteral("addPairButton"));
        layout->addWidget(add);
    }
    auto* remove = new ZVCircularRemoveButton(
        [this] {
            if (m_parameters.onRemove)
                m_parameters.onRemove();
        },
        [this] { return text(QStringLiteral("Remove"), QStringLiteral("Verwijderen")); });
    remove->setObjectName(QStringLiteral("removeTransformationButton"));
    layout->addWidget(remove);
    return row;
}

QWidget* ZVImportDefinitionTransformation::sentence(const QString& english, const QString& dutch)
{
    QLabel* label = transformationPlainLabel(text(english, dutch));
    label->setObjectName(QStringLiteral("sentence"));
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    label->setEnabled(!m_parameters.disabled);
    return label;
}

// In the calls of oneFieldForm() the first string names the form's field and the second is the key
// in the parameter object: padding uses "padding" and "template", while prefix and suffix both use
// "text" and differ in their labels.
QWidget* ZVImportDefinitionTransformation::_renderForFunction()
{
    const QString k = kind();
    if (k == QLatin1String("isempty"))
        return sentence(QStringLiteral("Set boolean 'true' if empty, 'false' when not empty"),
            QStringLiteral("Zet boolean 'true' wanneer leeg, 'false' wanneer niet leeg"));
    if (k == QLatin1String("isnotempty"))
        return sentence(QStringLiteral("Set boolean 'true' if not empty, 'false' when empty"),
            QStringLiteral("Zet boolean 'true' wanneer niet leeg, 'false' wanneer leeg"));
    if (k == QLatin1String("lowercase"))
        return sentence(QStringLiteral("Make text lowercase"), QStringLiteral("maak tekst kleine letters"));
    if (k == QLatin1String("uppercase"))
        return sentence(QStringLiteral("Make text uppercase"), QStringLiteral("Maak tekst hoofdletters"));
    if (k == QLatin1String("padding"))
        return oneFieldForm(QStringLiteral("padding"), QStringLiteral("template"), QStringLiteral("Padding"),
            QStringLiteral("Opvulling"), [this](auto* c, auto* s) { _ON_PaddingChanged(c, s); });
    if (k == QLatin1String("prefix"))
        return oneFieldForm(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("Prefix"),
            QStringLiteral("Voorvoegsel"), [this](auto* c, auto* s) { _ON_PrefixChanged(c, s); });
    if (k == QLatin1String("suffix"))
        return oneFieldForm(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("Suffix"),
            QStringLiteral("Achtervoegsel"), [this](auto* c, auto* s) { _ON_SuffixChanged(c, s); });
    if (k == QLatin1String("replace"))
        return replacePairs();
    // An unknown function is shown as raw text without an input, so its parameters can be read but
    // not changed here.
    QLabel* raw = transformationPlainLabel(m_parameters.transformation.toString());
    raw->setObjectName(QStringLiteral("rawTransformation"));
    return raw;
}

// Makes a form with one text input for the first parameter object. The value lies inside "params"
// and not at the top level of the entity, so it is passed as the default: a first object with
// "text" set to "A-" gives the default "A-".
QWidget* ZVImportDefinitionTransformation::oneFieldForm(const QString& name, const QString& parameterKey,
    const QString& english, const QString& dutch, const MetadataEditorValueChanged& changed)
{
    // Missing or empty parameters show an empty input; the first edit writes the one-object list.
    const QList<JsonObjectV2> list = params();
    const QString current = list.isEmpty() ? QString() : list.constFirst()[parameterKey].textForm();
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.put(QStringLiteral("sortKey"), QStringLiteral("Z01"));
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:1"));
    definition.put(QStringLiteral("name"), name);
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    definition.put(QStringLiteral("inputType"), QStringLiteral("TextInput"));
    JsonObjectV2 settings;
    settings.put(QStringLiteral("defaultValue"), current);
    definition.put(QStringLiteral("settings"), JsonValue(settings));
    DatabaseObject entity = DatabaseObject::fromMap(JsonObjectV2(JsonValue(m_parameters.transformation)));
    entity.put(QStringLiteral("active"), 1);
    ZVMetadataContainer::Parameters p;
    p.entity = entity;
    p.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
    p.mode = m_parameters.mode;
    p.viewtype = ViewType::form;
    p.disabled = m_parameters.disabled;
    p.fakeMetadataDefinitions = { definition };
    p.onValueChanged = changed;
    auto* form = new ZVMetadataContainer(std::move(p));
    form->setObjectName(QStringLiteral("parameterForm"));
    m_form = form;
    return form;
}

// Replaces the list by one new object with just this key, so whatever else the list held is gone
// after the first edit. Typing "A-" as a prefix leaves one object with "text" set to "A-"; a null
// state or value is stored as an empty text.
void ZVImportDefinitionTransformation::writeSingleParameter(const QString& parameterKey, IMetadataEditorState* state)
{
    JsonObjectV2 parameter;
    const JsonValue value = state ? state->getValue() : JsonValue();
    parameter.put(parameterKey, value.isNull() ? QString() : value.textForm());
    setParams({ parameter });
    changed();
}

void ZVImportDefinitionTransformation::changed() const
{
    if (m_parameters.onChanged)
        m_parameters.onChanged();
}

// The key has to be the one _renderForFunction() passes to oneFieldForm(), or the next build()
// would not show what was typed.
void ZVImportDefinitionTransformation::_ON_PaddingChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    writeSingleParameter(QStringLiteral("template"), state);
}

void ZVImportDefinitionTransformation::_ON_PrefixChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    writeSingleParameter(QStringLiteral("text"), state);
}

void ZVImportDefinitionTransformation::_ON_SuffixChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    writeSingleParameter(QStringLiteral("text"), state);
}

// Uses three columns: label, value and remove button. A pair takes two rows and each pair after
// the first has a line above it, so the first uses rows 0 and 1, the line row 2 and the second
// pair rows 3 and 4.
QWidget* ZVImportDefinitionTransformation::replacePairs()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("replacePairs"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const bool edit = m_parameters.mode == ZVMetadataContainerMode::edit;
    int row = 0;
    const QList<JsonObjectV2> pairs = params();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        JsonObjectV2 pair = pairs.at(i);
        if (i > 0) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            grid->addWidget(line, row++, 0, 1, 3);
        }
        const auto addRow = [&](const QString& key, const QString& english, const QString& dutch) {
            grid->addWidget(transformationPlainLabel(text(english, dutch)), row, 0);
            if (edit) {
                // Typed text goes into the pair at once, so a rebuild shows it again.
                auto* input = new ZVTextInput([] { return QString(); }, [] { return QString(); },
                    { .value = pair[key].isNull() ? QString() : pair[key].textForm(),
                        .onChanged =
                            [this, pair, key](const QString& typed) mutable {
                                // The captured copy shares its map with the pair in "params", so
                                // no setParams() is needed. It is captured by value because the
                                // lambda runs after the loop variable is gone.
                                pair.put(key, typed);
                                changed();
                            },
                        .showBorder = false });
                input->setObjectName(key + pair.getString(QStringLiteral("id")));
                m_pairInputs << input;
                grid->addWidget(input, row, 1);
            } else {
                QLabel* value = transformationPlainLabel(pair[key].isNull() ? QString() : pair[key].textForm());
                value->setObjectName(key + QStringLiteral("Text"));
                grid->addWidget(value, row, 1);
            }
        };
        // Kept from before row moves on, so that the remove button can span both rows of its pair.
        const int pairRow = row;
        addRow(QStringLiteral("search"), QStringLiteral("Search"), QStringLiteral("Zoeken"));
        ++row;
        addRow(QStringLiteral("replace"), QStringLiteral("Replace"), QStringLiteral("Vervangen"));
        ++row;
        if (edit && !m_parameters.disabled) {
            auto* remove = new ZVCircularRemoveButton([this, pair] { _ON_RemovePair(pair); },
                [this] { return text(QStringLiteral("Remove"), QStringLiteral("Verwijderen")); });
            remove->setObjectName(QStringLiteral("removePairButton"));
            grid->addWidget(remove, pairRow, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    grid->setColumnStretch(1, 1);
    return box;
}

void ZVImportDefinitionTransformation::_ON_AddPair()
{
    QList<JsonObjectV2> list = params();
    list << ZVImportDefinitionDocument::newReplacePair();
    setParams(list);
    changed();
    build();
}

void ZVImportDefinitionTransformation::_ON_RemovePair(const JsonObjectV2& pair)
{
    QList<JsonObjectV2> list = params();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Compares the maps the pairs hold and not their search texts, so of two pairs with equal
        // texts the one whose button was pressed goes.
        if (list.at(i).heldMap() == pair.heldMap()) {
            list.removeAt(i);
            break;
        }
    }
    // Removing the last pair puts a fresh one in its place, so there is still a pair to type into,
    // as initState() ensures at the start.
    if (list.isEmpty())
        list << ZVImportDefinitionDocument::newReplacePair();
    setParams(list);
    changed();
    // Queued: the pressed button goes with the rebuild.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}
