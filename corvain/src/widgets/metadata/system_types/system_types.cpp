/*
 * Holds the fixed table of system field types and finds entries by type name or by field name. The
 * table is filled once, when instance() is first called, and handed out as const, so the pointers
 * from the lookups stay valid for as long as the registry lives. Both lookups are linear scans,
 * which is enough for five entries.
 */
#include "widgets/metadata/system_types/system_types.h"

SystemType::SystemType(
    QString inputType, QString fieldName, QString inputTag, QString viewerTag, QString valueType, QStringList classes)
    : m_inputType(std::move(inputType))
    , m_fieldName(std::move(fieldName))
    , m_inputTag(std::move(inputTag))
    , m_viewerTag(std::move(viewerTag))
    , m_valueType(std::move(valueType))
    , m_classes(std::move(classes))
{ }

SystemTypes::SystemTypes()
{
    // The first five arguments share one type, so the compiler does not notice two that are
    // swapped; keep to the order type, field, input tag, viewer tag, value type.
    const auto add = [this](const char* type, const char* field, const char* inputTag, const char* viewerTag,
                         const char* valueType, QStringList classes) {
        m_types.push_back(std::make_unique<SystemType>(QString::fromLatin1(type), QString::fromLatin1(field),
            QString::fromLatin1(inputTag), QString::fromLatin1(viewerTag), QString::fromLatin1(valueType),
            std::move(classes)));
    };
    // The empty third argument leaves this type without an editor tag, as for LoginTime and
    // PersistTime below.
    add("SystemDummy", "_systemDummy", "", "zv-metadata-viewer-system-dummy", "String", { QStringLiteral("File") });
    add("FileDrop", "_fileDrop", "zv-metadata-editor-file-drop", "zv-metadata-viewer-file-drop", "JsonObject", {});
    add("FileType", "_fileType", "zv-metadata-editor-file-type", "zv-metadata-viewer-file-type", "", {});
    add("LoginTime", "_loginTime", "", "zv-metadata-viewer-login-time", "", { QStringLiteral("User") });
    add("PersistTime", "_persistTime", "", "zv-metadata-viewer-persist-time", "Long",
        { QStringLiteral("Customer"), QStringLiteral("File"), QStringLiteral("Folder"),
            QStringLiteral("MetadataDefinition"), QStringLiteral("ShopCartItem"), QStringLiteral("UserGroup"),
            QStringLiteral("User") });
}

const SystemTypes& SystemTypes::instance()
{
    // A local static is built on first use, and C++ guarantees that this happens once even with
    // several threads.
    static const SystemTypes registry;
    return registry;
}

const SystemType* SystemTypes::byTypeName(const QString& typeName) const
{
    // The comparison is exact and case-sensitive: "FileType" is found, "fileType" is not. Callers
    // must be ready for a null pointer.
    for (const auto& type : m_types) {
        if (type->inputType() == typeName)
            return type.get();
    }
    return nullptr;
}

const SystemType* SystemTypes::byFieldName(const QString& fieldName) const
{
    for (const auto& type : m_types) {
        if (type->fieldName() == fieldName)
            return type.get();
    }
    return nullptr;
}

QStringList SystemTypes::fieldNames() const
{
    QStringList names;
    // The names come out in the order of the add calls, so moving an entry there changes this list
    // too.
    for (const auto& type : m_types)
        names << type->fieldName();
    return names;
}
