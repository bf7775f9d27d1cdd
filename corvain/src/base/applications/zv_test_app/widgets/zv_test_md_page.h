#pragma once

#include "base/applications/zv_test_app/models/zv_test_settings_model.h"
#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"
#include "widgets/decorations/zv_form_field_decoration.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

// The frame that every metadata input test page shares: rows of editors and viewers on the left, each row a consumer
// of a settings model that rebuilds its component from the model, and the input type's definition-settings form on
// the right. A page subclass says what its rows, keys, handlers and demo data are and keeps its own handlers.
class ZVTestMdPage : public QWidget, public ZVTracerMixin
{
    Q_OBJECT

public:
    // Makes a metadata component from its key and parameter map.
    using Maker = std::function<QWidget*(const QString& key, const std::optional<JsonObjectV2>& parameters)>;
    // The key of an editor from its model; none makes the editor anew at every rebuild.
    using KeyOf = std::function<std::optional<QString>(const ZVTestSettingsModel& model)>;

    struct Row
    {
        QString label;
        // Null for a row that shows a fixed text.
        Maker make {};
        bool editor = false;
        int active = 1;
        KeyOf key {};
        MetadataEditorValueChanged onValueChanged {};
        ZVFormFieldDividerLines dividerLines = ZVFormFieldDividerLines::bottomOnly;
        std::optional<ViewType> viewtype {};
        // Field of the demo record and name of the demo definition.
        QString field = QStringLiteral("test");
        // Further parameters (mode, suggestions).
        std::function<void(MetadataEditorParameters& parameters)> extraParameters {};
        // Changes to the demo record and definition after the frame made them.
        std::function<void(DatabaseObject& record, DatabaseObject& definition)> adjust {};
        // The text of a row without component.
        QString fixedText {};
    };

    // Rows that share one model, and the vertical gap before them.
    struct Block
    {
        ZVTestSettingsModel* model = nullptr;
        QList<Row> rows;
        int gapBefore = 0;
    };

    ~ZVTestMdPage() override;

    // The page model (the one the form edits).
    [[nodiscard]] ZVTestSettingsModel* model() const { return m_model; }
    [[nodiscard]] QWidget* form() const { return m_form; }
    [[nodiscard]] IMetadataFormState* formState() const;
    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger(); }
    // The handler the settings form was given.
    [[nodiscard]] const MetadataFormValueChanged& formChangedHandler() const { return m_onFormChanged; }
    // What the rows with this label show now, top to bottom.
    [[nodiscard]] QList<QWidget*> rowComponents(const QString& label) const;

    // The frame's keys: the settings' hash code, and that plus twice the test value's hash code.
    [[nodiscard]] static std::optional<QString> settingsKey(const ZVTestSettingsModel& model);
    [[nodiscard]] static std::optional<QString> settingsAndValueKey(const ZVTestSettingsModel& model);
    [[nodiscard]] static std::optional<QString> valueKey(const ZVTestSettingsModel& model);

    // The four rows of the frame ("plain input", viewer, and both disabled) with the given labels.
    [[nodiscard]] static QList<Row> frameRows(const Maker& editor, const Maker& viewer,
        const QStringList& labels = { QStringLiteral("plain input"), QStringLiteral("viewer"),
            QStringLiteral("plain input (disabled)"), QStringLiteral("viewer (disabled)") });

protected:
    using Category = const QLoggingCategory& (*)();

    ZVTestMdPage(Category logger, QWidget* parent);

    // A new model owned and disposed by the page; the first one made is the page model.
    ZVTestSettingsModel* makeModel();
    // Lays out the page; form makes the settings form (null for none).
    void build(const QList<Block>& blocks, const Maker& form, const MetadataFormValueChanged& onFormChanged,
        bool formScrolls = false);

    // The form's change as the frame takes it: the settings, then the test value read from them; print writes the
    // settings indented by 2 to the debug output.
    void takeFormSettings(IMetadataFormState* state, const std::function<JsonValue(const JsonObjectV2&)>& read,
        bool print = true);
    // The editor's value as the test value of model (the page model when null).
    void takeEditorValue(IMetadataEditorState* state, ZVTestSettingsModel* model = nullptr,
        const std::function<JsonValue(const JsonValue&)>& filter = {});

    // A page's own handler as the callback of its editors and form; it does nothing once the page is being
    // destroyed (its children may still report while they go).
    template <typename P>
    [[nodiscard]] MetadataEditorValueChanged editorHandler(void (P::*handler)(IMetadataEditorComponent*, IMetadataEditorState*))
    {
        P* self = static_cast<P*>(this);
        return [self, alive = std::weak_ptr<bool>(m_alive), handler](
                   IMetadataEditorComponent* editor, IMetadataEditorState* state) {
            if (!alive.expired())
                (self->*handler)(editor, state);
        };
    }
    template <typename P>
    [[nodiscard]] MetadataFormValueChanged formHandler(void (P::*handler)(IMetadataFormComponent*, IMetadataFormState*))
    {
        P* self = static_cast<P*>(this);
        return [self, alive = std::weak_ptr<bool>(m_alive), handler](IMetadataFormComponent* form, IMetadataFormState* state) {
            if (!alive.expired())
                (self->*handler)(form, state);
        };
    }

private:
    [[nodiscard]] QWidget* makeRow(const Row& row, QWidget* block);

    Category m_logger;
    QList<ZVTestSettingsModel*> m_models;
    ZVTestSettingsModel* m_model = nullptr;
    QPointer<QWidget> m_form;
    MetadataFormValueChanged m_onFormChanged;
    // Released first thing in the destructor; the handlers hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Makes T from a key and parameter map.
template <typename T> ZVTestMdPage::Maker zvTestMdMaker()
{
    return [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return new T(key, parameters);
    };
}
