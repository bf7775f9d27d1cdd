#pragma once

#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

#include <functional>

class MetadataDefinitionsStore;
class RecordStore;
class ZVCircularRemoveButton;

// One option of a choice list in a card: sort key, active flag, label and value edited by the ordinary field editors,
// each edit written into the option object itself. An inactive option stays editable, so it can be made active
// again. In mode edit a round button removes the option.
class ZVMetadataFormComboBoxOption : public QWidget
{
    Q_OBJECT

public:
    ZVMetadataFormComboBoxOption(JsonObjectV2 option, std::function<void()> onChanged, std::function<void()> onRemove,
        ZVMetadataContainerMode mode, QWidget* parent = nullptr);
    ~ZVMetadataFormComboBoxOption() override;

    [[nodiscard]] const JsonObjectV2& option() const { return m_option; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // Null in mode view.
    [[nodiscard]] ZVCircularRemoveButton* removeButton() const { return m_remove; }

private:
    void _ON_ValueChanged();

    JsonObjectV2 m_option;
    std::function<void()> m_onChanged;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    ZVMetadataContainer* m_container = nullptr;
    ZVCircularRemoveButton* m_remove = nullptr;
};

namespace ZVMetadataForms {

// Ordered by the lower-cased sort key, ".", and the label in the current language.
[[nodiscard]] QList<JsonObjectV2> sortedOptions(QList<JsonObjectV2> options);
// A new option at position count: sort key count in three digits, active, new id and key, empty value.
[[nodiscard]] JsonObjectV2 newOption(qsizetype count);
// Every option without a non-empty "id" gets one.
void giveIds(const JsonObjectV2& settings);

} // namespace ZVMetadataForms

// What the combo-box and stock-item forms share: option rows under the container, a refresh button and an add
// button in mode edit.
class ZVMetadataFormWithOptions : public ZVMetadataForm
{
    Q_OBJECT

public:
    [[nodiscard]] QList<ZVMetadataFormComboBoxOption*> optionRows() const;
    // Null in mode view.
    [[nodiscard]] QWidget* refreshButton() const { return m_refresh; }
    [[nodiscard]] QWidget* addButton() const { return m_add; }

    [[nodiscard]] JsonObjectV2 getInputValidation() const override;

    virtual void _ON_AddItem() = 0;
    virtual void _ON_OptionRemove(const JsonObjectV2& option) = 0;
    virtual void _ON_Refresh() = 0;
    virtual void _ON_OptionChanged() = 0;

protected:
    ZVMetadataFormWithOptions(
        QString valueType, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    void addRowsBelow(QVBoxLayout* column) override;
    // The options the rows show, sorted; subclasses keep them where they keep them.
    [[nodiscard]] virtual QList<JsonObjectV2> options() const = 0;
    virtual void storeSorted(const QList<JsonObjectV2>& sorted) = 0;
    // The option rows made anew once the current event is handled (a row may be asking).
    void _renderOptions();
    [[nodiscard]] JsonObjectV2 defaultValueSettings() const;

private:
    void renderNow();

    QString m_valueType;
    QWidget* m_refresh = nullptr;
    QWidget* m_add = nullptr;
    QWidget* m_rowsHost = nullptr;
    QList<QPointer<ZVMetadataFormComboBoxOption>> m_rows;
    bool m_renderQueued = false;
};

// The settings of combo-box fields: the default value among the options, two flags, and the option list, whose
// rows edit the options themselves; added, edited and removed options are in the hand-back at once.
class ZVMetadataFormComboBox : public ZVMetadataFormWithOptions
{
    Q_OBJECT

public:
    ZVMetadataFormComboBox(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getSettings() const override;
    void _ON_AddItem() override;
    void _ON_OptionRemove(const JsonObjectV2& option) override;
    void _ON_Refresh() override;
    void _ON_OptionChanged() override;

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void normalise(JsonObjectV2& copy) const override;
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state) override;
    [[nodiscard]] QList<JsonObjectV2> options() const override { return m_options; }
    void storeSorted(const QList<JsonObjectV2>& sorted) override { m_options = sorted; }
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    mutable QList<JsonObjectV2> m_options;
};

// The settings of stock-item fields: the packing units as options, a default among them and three flags. The
// options live in the form model's settings; every row edit changes them there.
class ZVMetadataFormStockItem : public ZVMetadataFormWithOptions
{
    Q_OBJECT

public:
    ZVMetadataFormStockItem(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getSettings() const override;
    void _ON_AddItem() override;
    void _ON_OptionRemove(const JsonObjectV2& option) override;
    void _ON_Refresh() override;
    void _ON_OptionChanged() override;

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void normalise(JsonObjectV2& copy) const override;
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state) override;
    [[nodiscard]] QList<JsonObjectV2> options() const override;
    void storeSorted(const QList<JsonObjectV2>& sorted) override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void takeSettings(const JsonObjectV2& settings);
};
