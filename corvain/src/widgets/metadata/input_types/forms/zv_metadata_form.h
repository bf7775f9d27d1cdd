#pragma once

#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_state_management/zv_change_notifier.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class MetadataDefinitionsStore;
class QVBoxLayout;
class RecordStore;
class ZVMetadataContainerState;

// The working copy of a definition's settings in a settings form and the input validation last derived from it.
// Setting either stores the object as given (no copy) and notifies.
class ZVMetadataFormModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVMetadataFormModel(QObject* parent = nullptr)
        : ZVChangeNotifier(parent)
    { }

    [[nodiscard]] const JsonObjectV2& settings() const { return m_settings; }
    void setSettings(const JsonObjectV2& settings)
    {
        m_settings = settings;
        notifyListeners();
    }
    [[nodiscard]] const JsonObjectV2& validation() const { return m_validation; }
    void setValidation(const JsonObjectV2& validation)
    {
        m_validation = validation;
        notifyListeners();
    }

private:
    JsonObjectV2 m_settings;
    JsonObjectV2 m_validation;
};

// One settings key as a field of the form's inner container.
struct ZVMetadataFormField
{
    QString name;
    QString inputType;
    QString english;
    QString dutch;
    // The field editor's own settings.
    std::optional<JsonObjectV2> settings {};
};

namespace ZVMetadataForms {

// The field of a settings key with its usual label; flags are CheckBox fields.
[[nodiscard]] ZVMetadataFormField field(const QString& name, const QString& inputType = QStringLiteral("CheckBox"),
    std::optional<JsonObjectV2> settings = std::nullopt);
// "zv-metadata-form-" and the input type in dash case.
[[nodiscard]] QString tagOf(const QString& inputType);
// The local definitions of fields: "active" 1, sort keys "Z01"... and ids "#0:1"... in list order unless a field's
// position says otherwise (positions start at 1).
[[nodiscard]] QList<DatabaseObject> definitionsOf(const QList<ZVMetadataFormField>& fields, const QList<int>& positions = {});
// A deep copy through JSON text.
[[nodiscard]] JsonObjectV2 deepCopy(const JsonObjectV2& object);
// A validation finding at a settings key.
[[nodiscard]] JsonObjectV2 finding(const QString& key, const QString& message);
// The shortest text of a real with a decimal point ("5.0", "2.5").
[[nodiscard]] QString realText(double value);
// A value read as a whole number through its text; unreadable gives 0.
[[nodiscard]] qint64 wholeOf(const JsonValue& value);
// A value read as a decimal number through its text; unreadable gives 0.0.
[[nodiscard]] double decimalOf(const JsonValue& value);
// A flag counts only when it is exactly true.
[[nodiscard]] bool flagOf(const JsonValue& value);

// T made by its constructor (key, parameters), under the form tag of the input type.
template <typename T> bool registerFormOf(const QString& inputType)
{
    return MetadataComponents::registerTag(
        tagOf(inputType), [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return new T(key, parameters);
        });
}

} // namespace ZVMetadataForms

// The base of the definition-settings forms: the settings of one definition are edited field by field in an inner
// metadata container over local definitions, kept in a form model, and handed back with getSettings() and
// getInputValidation(). The component and its state are one object here; the owner reaches both through the widget.
class ZVMetadataForm : public QWidget, public IMetadataFormComponent, public IMetadataFormState
{
    Q_OBJECT

public:
    ZVMetadataForm(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVMetadataForm() override;

    [[nodiscard]] const MetadataFormParameters& formParameters() const { return m_parameters; }
    [[nodiscard]] ZVMetadataContainerMode mode() const { return m_mode; }
    [[nodiscard]] bool isEditing() const { return m_mode == ZVMetadataContainerMode::edit; }
    // Never null: a callback that does nothing when none was given.
    [[nodiscard]] MetadataFormValueChanged onValueChanged() const;
    // Null in the forms without fields and in the stock-item-viewer form.
    [[nodiscard]] ZVMetadataFormModel* model() const { return m_model; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // The findings of the form's own checks shown at the fields; empty in forms without checks.
    [[nodiscard]] const JsonObjectV2& validationReport() const { return m_validationReport; }
    // The widgets of the debug panels, empty unless "debug" is set.
    [[nodiscard]] QList<QWidget*> debugPanels() const;

    [[nodiscard]] JsonObjectV2 getSettings() const override;
    [[nodiscard]] JsonObjectV2 getInputValidation() const override = 0;

protected:
    // The fields of the form in display order.
    [[nodiscard]] virtual QList<DatabaseObject> pseudoDefinitions() const = 0;
    // The loaded settings before they are shown (bounds made numbers and the like); the copy is the form's own.
    virtual void normalise(JsonObjectV2& copy) const { Q_UNUSED(copy); }
    // The container's values turned into the stored form (bounds made texts and the like).
    virtual void handBack(JsonObjectV2& settings) const { Q_UNUSED(settings); }
    // The form's own checks on settings; nothing for forms without.
    [[nodiscard]] virtual std::optional<JsonObjectV2> check(const JsonObjectV2& settings, bool dutch) const;
    // The column under the container: option rows, lists, buttons.
    virtual void addRowsBelow(QVBoxLayout* column) { Q_UNUSED(column); }
    // The rows after the container's fields, which it takes over.
    [[nodiscard]] virtual QList<QPointer<QWidget>> suffixItems() { return {}; }
    [[nodiscard]] virtual const QLoggingCategory& logger() const = 0;

    // Loads the settings parameter into a new model and builds; subclasses call it once at the end of their
    // constructor.
    void start();
    // The record the container edits: the model's settings with "active" 1.
    [[nodiscard]] DatabaseObject settingsRecord() const;
    // A new configuration from the model's settings for the container in place.
    void showModelSettings();
    // A new container in place of the old one.
    void recreateContainer();
    // What the fields hold now: the container's values in mode edit, the model's settings otherwise.
    [[nodiscard]] JsonObjectV2 collected() const;
    // Keys of the loaded settings that no field shows, after the form's own keys.
    void carryUnshownKeys(JsonObjectV2& settings) const;
    // The container's change callback.
    virtual void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    // Runs the check on the hand-back and shows its findings at the fields.
    void runCheck(const JsonObjectV2& settings);
    void showReport(const JsonObjectV2& report);
    void tellOwner();
    [[nodiscard]] bool isDutch() const;
    void changeEvent(QEvent* event) override;

    ZVMetadataFormModel* m_model = nullptr;
    JsonObjectV2 m_validationReport;
    // The settings as loaded, before any edit.
    JsonObjectV2 m_loaded;
    QVBoxLayout* m_column = nullptr;

private:
    [[nodiscard]] ZVMetadataContainer::Parameters containerParameters() const;

    MetadataFormParameters m_parameters;
    ZVMetadataContainerMode m_mode = ZVMetadataContainerMode::edit;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    QPointer<ZVMetadataContainer> m_container;
    QWidget* m_containerHost = nullptr;
    QList<QWidget*> m_debugPanels;
};

// A form of an input type with nothing to configure: one line of text.
class ZVMetadataFormWithoutFields : public QWidget, public IMetadataFormComponent, public IMetadataFormState
{
    Q_OBJECT

public:
    ZVMetadataFormWithoutFields(const QString& key, const std::optional<JsonObjectV2>& parameters,
        JsonObjectV2 validation, QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getSettings() const override { return {}; }
    [[nodiscard]] JsonObjectV2 getInputValidation() const override { return ZVMetadataForms::deepCopy(m_validation); }
    // "This input type has no configurable fields." in the context's language.
    [[nodiscard]] static QString noFieldsText(bool dutch);

protected:
    void changeEvent(QEvent* event) override;

private:
    JsonObjectV2 m_validation;
    class QLabel* m_text = nullptr;
};
