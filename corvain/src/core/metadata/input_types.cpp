/*
 * Fills the registry of input types once and answers lookups from it. The vector owns the
 * descriptors and keeps their order, while the hash points into the same objects for lookup by
 * name; add() is the one place that fills both.
 */
#include "core/metadata/input_types.h"

#include "core/metadata/input_type_descriptors.h"

// The order of these calls is the order that keys() and values() give, starting with CardFlow and
// ending with UserLink.
InputTypes::InputTypes()
{
    add(std::make_unique<CardFlow>());
    add(std::make_unique<CardStep>());
    add(std::make_unique<CheckBox>());
    add(std::make_unique<CheckBoxGroup>());
    add(std::make_unique<ColorInput>());
    add(std::make_unique<ComboBox>());
    add(std::make_unique<CronSchedule>());
    add(std::make_unique<CurrencyInput>());
    add(std::make_unique<DateInput>());
    add(std::make_unique<DnaLink>());
    add(std::make_unique<Dummy>());
    add(std::make_unique<EMailInput>());
    add(std::make_unique<FabricDesignerRights>());
    add(std::make_unique<FileLink>());
    add(std::make_unique<FileUpload>());
    add(std::make_unique<FloatInput>());
    add(std::make_unique<FolderLink>());
    add(std::make_unique<IntegerCheckBox>());
    add(std::make_unique<IntegerInput>());
    add(std::make_unique<JsonProperty>());
    add(std::make_unique<LocaleMarkdownInput>());
    add(std::make_unique<LocaleTextAreaInput>());
    add(std::make_unique<LocaleTextInput>());
    add(std::make_unique<LockedByApprovalCheckBox>());
    add(std::make_unique<RadioButtonGroup>());
    add(std::make_unique<ReadOnlyCheckBox>());
    add(std::make_unique<ReadOnlyJsonProperty>());
    add(std::make_unique<Selection>());
    add(std::make_unique<ShopItemOrderButton>());
    add(std::make_unique<ShopOrderAmountLimitInput>());
    add(std::make_unique<ShopMetadataFieldComboBox>());
    add(std::make_unique<ShopTrunkOrderButton>());
    add(std::make_unique<ShopUserItemOrderButton>());
    add(std::make_unique<StockItem>());
    add(std::make_unique<StockItemViewer>());
    add(std::make_unique<TextArea>());
    add(std::make_unique<TextInput>());
    add(std::make_unique<WorkflowSelect>());
    add(std::make_unique<UserLink>());
}

const InputTypes& InputTypes::instance()
{
    // Built on the first call, which C++ makes thread-safe, and const from then on.
    static const InputTypes registry;
    return registry;
}

void InputTypes::add(std::unique_ptr<IMetadataType> type)
{
    // Must come before the move, which leaves type null. The stored pointer stays valid when the
    // vector grows, because only the unique_ptr moves, not the descriptor.
    m_byName.insert(type->inputType(), type.get());
    m_types.push_back(std::move(type));
}

// The name must match exactly, including case. The registry keeps ownership, so callers must not
// delete the result.
const IMetadataType* InputTypes::find(const QString& inputType) const
{
    return m_byName.value(inputType, nullptr);
}

QStringList InputTypes::keys() const
{
    QStringList names;
    names.reserve(qsizetype(m_types.size()));
    // Walks the vector because a QHash has no defined order.
    for (const auto& type : m_types)
        names.append(type->inputType());
    return names;
}
