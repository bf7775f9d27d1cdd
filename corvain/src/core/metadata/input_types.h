#pragma once

#include "core/metadata/metadata_contract.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The input-type registry: input-type name -> descriptor, filled once and iterated in registration order.
class InputTypes
{
public:
    [[nodiscard]] static const InputTypes& instance();

    // The descriptor of the type; null when the name is not registered.
    [[nodiscard]] const IMetadataType* find(const QString& inputType) const;
    [[nodiscard]] bool contains(const QString& inputType) const { return m_byName.contains(inputType); }
    [[nodiscard]] QStringList keys() const;
    // Every descriptor in registration order.
    [[nodiscard]] const std::vector<std::unique_ptr<IMetadataType>>& values() const { return m_types; }

private:
    InputTypes();
    void add(std::unique_ptr<IMetadataType> type);

    std::vector<std::unique_ptr<IMetadataType>> m_types;
    QHash<QString, const IMetadataType*> m_byName;
};
