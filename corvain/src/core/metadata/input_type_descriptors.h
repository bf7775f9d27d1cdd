/*
 * Generates one small class per input type from a single macro line, each answering the
 * IMetadataType questions with fixed texts. The class name is turned into the text that
 * inputType() returns, and InputTypes registers and finds the descriptor under that text, so
 * renaming a class also changes its lookup key. Arguments after the value type become the list
 * from onlyAllowedOnTheseClasses(); with none, the list is empty. The macro is undefined at the
 * end, so it cannot leak into files that include this one. A line here only defines a class: it
 * can be found once the InputTypes constructor adds it.
 */
#pragma once

#include "core/metadata/metadata_contract.h"

// One descriptor per input type of metadata definitions, named like the type; none holds state.

#define ZV_INPUT_TYPE(Name, inputTag, viewerTag, value, ...)                                                           \
    class Name : public IMetadataType                                                                                  \
    {                                                                                                                  \
    public:                                                                                                            \
        [[nodiscard]] QString inputType() const override { return QStringLiteral(#Name); }                             \
        [[nodiscard]] QString inputTagName() const override { return QStringLiteral(inputTag); }                       \
        [[nodiscard]] QString viewerTagName() const override { return QStringLiteral(viewerTag); }                     \
        [[nodiscard]] QString valueType() const override { return QStringLiteral(value); }                             \
        [[nodiscard]] QStringList onlyAllowedOnTheseClasses() const override { return QStringList { __VA_ARGS__ }; }   \
    };

// CardStep, for example, yields inputType() "CardStep", the two card-step tags and the class list
// { "Card" }, while ShopOrderAmountLimitInput yields { "File", "Folder" }. The tags and the value
// type are plain literals because the macro wraps them in QStringLiteral itself; the class names
// go into the list as written and bring their own. Tags cannot be derived from the class name:
// CheckBox uses "check-box", but ReadOnlyCheckBox uses "readonly-checkbox", and StockItem has the
// viewer tag "zv-metadata-viewer-dummy". Write each one out in full.
ZV_INPUT_TYPE(CardFlow, "zv-metadata-editor-card-flow", "zv-metadata-viewer-card-flow", "")
ZV_INPUT_TYPE(CardStep, "zv-metadata-editor-card-step", "zv-metadata-viewer-card-step", "", QStringLiteral("Card"))
ZV_INPUT_TYPE(CheckBox, "zv-metadata-editor-check-box", "zv-metadata-viewer-check-box", "")
ZV_INPUT_TYPE(CheckBoxGroup, "zv-metadata-editor-check-box-group", "zv-metadata-viewer-check-box-group", "")
ZV_INPUT_TYPE(ColorInput, "zv-metadata-editor-color-input", "zv-metadata-viewer-color-input", "")
ZV_INPUT_TYPE(ComboBox, "zv-metadata-editor-combo-box", "zv-metadata-viewer-combo-box", "")
ZV_INPUT_TYPE(CronSchedule, "zv-metadata-editor-cron-schedule", "zv-metadata-viewer-cron-schedule", "")
ZV_INPUT_TYPE(CurrencyInput, "zv-metadata-editor-currency-input", "zv-metadata-viewer-currency-input", "")
ZV_INPUT_TYPE(DateInput, "zv-metadata-editor-date-input", "zv-metadata-viewer-date-input", "")
ZV_INPUT_TYPE(DnaLink, "zv-metadata-editor-dna-link", "zv-metadata-viewer-dna-link", "")
ZV_INPUT_TYPE(Dummy, "zv-metadata-editor-dummy", "", "")
ZV_INPUT_TYPE(EMailInput, "zv-metadata-editor-e-mail-input", "zv-metadata-viewer-e-mail-input", "")
ZV_INPUT_TYPE(
    FabricDesignerRights, "zv-metadata-editor-fabric-designer-rights", "zv-metadata-viewer-fabric-designer-rights", "")
ZV_INPUT_TYPE(FileLink, "zv-metadata-editor-file-link", "zv-metadata-viewer-file-link", "")
ZV_INPUT_TYPE(FileUpload, "zv-metadata-editor-file-upload", "", "")
ZV_INPUT_TYPE(FloatInput, "zv-metadata-editor-float-input", "zv-metadata-viewer-float-input", "Float")
ZV_INPUT_TYPE(FolderLink, "zv-metadata-editor-folder-link", "zv-metadata-viewer-folder-link", "")
ZV_INPUT_TYPE(IntegerCheckBox, "zv-metadata-editor-integer-check-box", "zv-metadata-viewer-integer-check-box", "")
ZV_INPUT_TYPE(IntegerInput, "zv-metadata-editor-integer-input", "zv-metadata-viewer-integer-input", "")
ZV_INPUT_TYPE(JsonProperty, "zv-metadata-editor-json-property", "zv-metadata-viewer-json-property", "")
ZV_INPUT_TYPE(
    LocaleMarkdownInput, "zv-metadata-editor-locale-markdown-input", "zv-metadata-viewer-locale-markdown-input", "")
ZV_INPUT_TYPE(
    LocaleTextAreaInput, "zv-metadata-editor-locale-text-area-input", "zv-metadata-viewer-locale-text-area-input", "")
ZV_INPUT_TYPE(LocaleTextInput, "zv-metadata-editor-locale-text-input", "zv-metadata-viewer-locale-text-input", "")
ZV_INPUT_TYPE(LockedByApprovalCheckBox, "zv-metadata-editor-locked-by-approval-checkbox",
    "zv-metadata-viewer-locked-by-approval-checkbox", "", QStringLiteral("Folder"))
ZV_INPUT_TYPE(RadioButtonGroup, "zv-metadata-editor-radiobutton-group", "zv-metadata-viewer-radiobutton-group", "")
ZV_INPUT_TYPE(
    ReadOnlyCheckBox, "zv-metadata-editor-readonly-checkbox", "zv-metadata-viewer-readonly-checkbox", "Boolean")
ZV_INPUT_TYPE(ReadOnlyJsonProperty, "zv-metadata-editor-read-only-json-property",
    "zv-metadata-viewer-read-only-json-property", "")
ZV_INPUT_TYPE(Selection, "zv-metadata-editor-selection", "zv-metadata-viewer-selection", "")
ZV_INPUT_TYPE(
    ShopItemOrderButton, "zv-metadata-editor-shop-item-order-button", "zv-metadata-viewer-shop-item-order-button", "")
ZV_INPUT_TYPE(ShopOrderAmountLimitInput, "zv-metadata-editor-shop-order-amount-limit-input",
    "zv-metadata-viewer-shop-order-amount-limit-input", "", QStringLiteral("File"), QStringLiteral("Folder"))
ZV_INPUT_TYPE(ShopMetadataFieldComboBox, "", "zv-metadata-viewer-shop-metadata-field-combobox", "")
ZV_INPUT_TYPE(ShopTrunkOrderButton, "zv-metadata-editor-shop-trunk-order-button",
    "zv-metadata-viewer-shop-trunk-order-button", "")
ZV_INPUT_TYPE(ShopUserItemOrderButton, "zv-metadata-editor-shop-user-item-order-button",
    "zv-metadata-viewer-shop-user-item-order-button", "Integer")
ZV_INPUT_TYPE(StockItem, "zv-metadata-editor-stock-item", "zv-metadata-viewer-dummy", "")
ZV_INPUT_TYPE(StockItemViewer, "", "zv-metadata-viewer-stock-item-viewer", "")
ZV_INPUT_TYPE(TextArea, "zv-metadata-editor-text-area", "zv-metadata-viewer-text-area", "")
ZV_INPUT_TYPE(TextInput, "zv-metadata-editor-text-input", "zv-metadata-viewer-text-input", "")
ZV_INPUT_TYPE(WorkflowSelect, "zv-metadata-editor-workflow-select", "zv-metadata-viewer-workflow-select", "")
ZV_INPUT_TYPE(UserLink, "", "zv-metadata-viewer-user-link", "", QStringLiteral("LogEntry"))

#undef ZV_INPUT_TYPE
