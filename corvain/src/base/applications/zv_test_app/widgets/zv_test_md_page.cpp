/*
 * Carries the work that the test pages share. A page calls makeModel, fills the model, describes
 * its rows and calls build, which puts a provider around each block and a consumer around each
 * component so that it is made from the current model. Edits and form changes come back through
 * takeEditorValue and takeFormSettings, which write the model. A row with a key keeps its
 * component over rebuilds as long as the key stays equal; a row without one gets a new component
 * each time.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

#include "core/models/zv_shared_models.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/zv_form_field.h"

#include "pkg_state_management/zv_consumer.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

// The box around the settings form, framed in the theme's primary colour.
class SettingsPanel : public QWidget
{
public:
    explicit SettingsPanel(QWidget* content)
    {
        setObjectName(QStringLiteral("settingsPanel"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(content);
        // QWidget::update has several overloads, and the empty qOverload picks the one without
        // arguments. The panel is the receiver, so the connection ends with it.
        connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset keeps a one-pixel line inside the widget: a width of 100 is framed
        // from 0.5 to 99.5.
        ZVBorderDecoration::all({ .borderColor = ZVActiveTheme::theme().colorScheme.primary, .borderRadius = 8 })
            .paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The form row puts its value this far into the value column.
constexpr int valuePadding = 20;

// The component a keyed row keeps, with the records it was made on.
struct KeptComponent
{
    // Turns null when the widget is deleted, so makeRow builds a new one instead of returning a
    // dangling pointer.
    QPointer<QWidget> widget;
    QString key;
    DatabaseObject record;
    DatabaseObject definition;
};

// Overwrites entry by entry in the object the component already works on. Keys found only in
// target stay.
void copyInto(DatabaseObject& target, const DatabaseObject& source)
{
    for (const QString& key : JsonObjectV2(JsonValue(source.toMap())).keys())
        target.put(key, source[key]);
}

} // namespace

ZVTestMdPage::ZVTestMdPage(Category logger, QWidget* parent)
    : QWidget(parent)
    , m_logger(logger)
{ }

ZVTestMdPage::~ZVTestMdPage()
{
    // Has to come first: from here on the handlers find their weak pointer expired, while
    // disposing the models and later deleting the child widgets may still set them off.
    m_alive.reset();
    // The block models first, the page model last.
    for (qsizetype i = m_models.size() - 1; i > 0; --i)
        m_models[i]->dispose();
    if (m_model)
        m_model->dispose();
}

IMetadataFormState* ZVTestMdPage::formState() const
{
    // Null when there is no form, when it has been deleted, or when it does not implement the
    // interface.
    return dynamic_cast<IMetadataFormState*>(m_form.data());
}

QList<QWidget*> ZVTestMdPage::rowComponents(const QString& label) const
{
    QList<QWidget*> shown;
    // Searches by the object name that makeRow sets, so a label used in several blocks gives
    // several fields. A consumer is looked through to the component it shows.
    for (ZVFormField* field : findChildren<ZVFormField*>(QStringLiteral("row:") + label)) {
        auto* consumer = qobject_cast<ZVConsumerBase*>(field->child());
        shown << (consumer ? consumer->content() : field->child());
    }
    return shown;
}

std::optional<QString> ZVTestMdPage::settingsKey(const ZVTestSettingsModel& model)
{
    return QString::number(model.settings().hashCode());
}

std::optional<QString> ZVTestMdPage::settingsAndValueKey(const ZVTestSettingsModel& model)
{
    // A settings hash of 10 and a value hash of 7 give the key "24". A row with this key is made
    // anew after a value change, so it suits editors that nobody types in.
    return QString::number(model.settings().hashCode() + 2 * qHash(model.value()));
}

std::optional<QString> ZVTestMdPage::valueKey(const ZVTestSettingsModel& model)
{
    // The value's kind and JSON text, so that 1, 1.0 and "1" are different keys.
    JsonObjectV2 holder;
    holder.put(QStringLiteral("v"), model.value());
    return QString::number(int(model.value().kind())) + u':' + holder.toString();
}

// Callers rely on this order: 0 and 2 are the editors, 1 and 3 the viewers, and the last two are
// disabled. Keys and handlers stay empty for the page to set. With fewer than four labels the rest
// are empty, as value() accepts an index past the end.
QList<ZVTestMdPage::Row> ZVTestMdPage::frameRows(const Maker& editor, const Maker& viewer, const QStringList& labels)
{
    QList<Row> rows;
    rows << Row { .label = labels.value(0), .make = editor, .editor = true, .active = 1,
        .dividerLines = ZVFormFieldDividerLines::both };
    rows << Row { .label = labels.value(1), .make = viewer, .active = 1 };
    rows << Row { .label = labels.value(2), .make = editor, .editor = true, .active = 0 };
    rows << Row { .label = labels.value(3), .make = viewer, .active = 0 };
    return rows;
}

// Call it before build, which falls back on the page model for blocks without their own and reads
// the form's settings from it.
ZVTestSettingsModel* ZVTestMdPage::makeModel()
{
    auto* model = new ZVTestSettingsModel(this);
    m_models << model;
    if (!m_model)
        m_model = model;
    return model;
}

void ZVTestMdPage::build(
    const QList<Block>& blocks, const Maker& form, const MetadataFormValueChanged& onFormChanged, bool formScrolls)
{
    // As high as its rows need: a scroll container around it does not squeeze them to their least height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("rows"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Block& block : blocks) {
        if (block.gapBefore > 0)
            column->addSpacing(block.gapBefore);
        auto* host = new QWidget(left);
        host->setObjectName(QStringLiteral("block"));
        ZVTestSettingsModel* model = block.model ? block.model : m_model;
        // The page owns its models: the provider only hands them out.
        new ZVProvider<ZVTestSettingsModel>(host, [model](QObject*) { return model; }, false);
        auto* rows = new QVBoxLayout(host);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const Row& row : block.rows)
            rows->addWidget(makeRow(row, host));
        column->addWidget(host);
    }
    column->addStretch(1);
    layout->addWidget(left, 0, Qt::AlignTop);

    // Stored before the early return, so formChangedHandler gives it even on a page without a
    // form.
    m_onFormChanged = onFormChanged;
    if (!form)
        return;
    MetadataFormParameters parameters;
    parameters.setDebug(true);
    parameters.setFormLabelWidth(130.0);
    parameters.setFormDataWidth(410.0);
    // The form gets the settings as they are at this moment, so a page fills its model before it
    // calls build.
    parameters.setSettings(m_model->settings());
    parameters.setOnValueChanged(onFormChanged);
    m_form = form(QStringLiteral("form"), MetadataComponents::asParameters(parameters.toMap()));
    QWidget* content = m_form;
    if (formScrolls) {
        auto* scroll = new ZVScrollContainer(m_form);
        scroll->setObjectName(QStringLiteral("formScroll"));
        scroll->setMinimumWidth(m_form->sizeHint().width() + 30);
        scroll->setFixedHeight(600);
        content = scroll;
    }
    layout->addWidget(new SettingsPanel(content), 0, Qt::AlignTop);
    layout->addStretch(1);
}

QWidget* ZVTestMdPage::makeRow(const Row& row, QWidget* block)
{
    QWidget* child = nullptr;
    if (!row.make) {
        const QString text = row.fixedText;
        child = new ZVLabel([text] { return text; }, ViewType::form);
    } else {
        // One per row and shared by the copies of the builder, so it lasts from one rebuild to the
        // next.
        auto kept = std::make_shared<KeptComponent>();
        child = new ZVConsumer<ZVTestSettingsModel>(
            block, [row, kept, block](QWidget*, ZVTestSettingsModel& model) -> QWidget* {
                DatabaseObject record;
                record.put(QStringLiteral("active"), row.active);
                record.put(row.field, model.value());
                DatabaseObject definition;
                definition.put(QStringLiteral("active"), row.active);
                definition.put(QStringLiteral("name"), row.field);
                definition.put(QStringLiteral("settings"), model.settings());
                // Runs after the defaults are set and can replace them. The key is taken from the
                // model alone and does not reflect these changes.
                if (row.adjust)
                    row.adjust(record, definition);

                const std::optional<QString> key = row.key ? row.key(model) : std::nullopt;
                if (key && kept->widget && kept->key == *key) {
                    // The same key keeps the component and what its inputs hold; it only sees the new records. An
                    // editor draws itself again when they change whether it is read-only, and a read-only one when
                    // they change its value: its label holds nothing of its own.
                    auto* editor = qobject_cast<ZVMetadataEditor*>(kept->widget);
                    // Both are read before copyInto, since the editor's answers depend on the
                    // records that it overwrites.
                    const bool wasDisabled = editor && editor->_shouldRenderDisabled();
                    const QString wasShown = editor ? editor->displayText() : QString();
                    copyInto(kept->record, record);
                    copyInto(kept->definition, definition);
                    if (editor
                        && (editor->_shouldRenderDisabled() != wasDisabled
                            || (wasDisabled && editor->displayText() != wasShown)))
                        editor->redraw();
                    return kept->widget;
                }

                MetadataEditorParameters parameters;
                parameters.setEntity(record);
                parameters.setMetadataDefinition(definition);
                if (row.viewtype)
                    parameters.setViewtype(*row.viewtype);
                // A viewer row gets no handler, even when one is set on it.
                if (row.editor && row.onValueChanged)
                    parameters.setOnValueChanged(row.onValueChanged);
                // Comes last, so a page can override the parameters set above.
                if (row.extraParameters)
                    row.extraParameters(parameters);
                QWidget* made = row.make(key.value_or(QString()), MetadataComponents::asParameters(parameters.toMap()));
                if (row.viewtype && *row.viewtype != ViewType::form) {
                    // Laid out as a table cell, which takes the width it is given; here it takes the value column.
                    const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(block);
                    // A column of 410 gives 390; where no width is provided, the fallback of 450
                    // gives 430.
                    made->setMinimumWidth(int(info ? info->dataWidth : 450.0) - valuePadding);
                }
                if (key) {
                    kept->widget = made;
                    kept->key = *key;
                    // These are the records the component was made on, as the next rebuild with an
                    // equal key writes into them.
                    kept->record = record;
                    kept->definition = definition;
                }
                return made;
            });
    }
    ZVFormFieldOptions options;
    options.dividerLines = row.dividerLines;
    const QString label = row.label;
    auto* field = new ZVFormField([label] { return label; }, child, options, block);
    field->setObjectName(QStringLiteral("row:") + label);
    return field;
}

void ZVTestMdPage::takeFormSettings(
    IMetadataFormState* state, const std::function<JsonValue(const JsonObjectV2&)>& read, bool print)
{
    const JsonObjectV2 settings = state->getSettings();
    m_model->setSettings(settings);
    // Read from the settings just stored, so that settings and value belong to the same state of
    // the form.
    m_model->setValue(read(settings));
    // noquote prints the indented JSON with its line breaks and quotes as they are instead of
    // escaped.
    if (print)
        qCDebug(logger()).noquote() << settings.toString(2);
}

// A filter, when given, changes the value before it is stored; without one the editor's value goes
// in as it is.
void ZVTestMdPage::takeEditorValue(
    IMetadataEditorState* state, ZVTestSettingsModel* model, const std::function<JsonValue(const JsonValue&)>& filter)
{
    const JsonValue value = state->getValue();
    (model ? model : m_model)->setValue(filter ? filter(value) : value);
}
