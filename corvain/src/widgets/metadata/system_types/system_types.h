#pragma once

#include "core/metadata/metadata_contract.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The descriptor of one system field ("_fileType" and the like); the tags are those of its editor and viewer.
class SystemType : public IMetadataType
{
public:
    SystemType(QString inputType, QString fieldName, QString inputTag, QString viewerTag, QString valueType,
        QStringList classes);

    [[nodiscard]] QString inputType() const override { return m_inputType; }
    [[nodiscard]] QString inputTagName() const override { return m_inputTag; }
    [[nodiscard]] QString viewerTagName() const override { return m_viewerTag; }
    [[nodiscard]] QString valueType() const override { return m_valueType; }
    [[nodiscard]] QStringList onlyAllowedOnTheseClasses() const override { return m_classes; }
    [[nodiscard]] const QString& fieldName() const { return m_fieldName; }

private:
    QString m_inputType;
    QString m_fieldName;
    QString m_inputTag;
    QString m_viewerTag;
    QString m_valueType;
    QStringList m_classes;
};

// The registry of the five system types, by type name and by system field name, in this order: SystemDummy,
// FileDrop, FileType, LoginTime, PersistTime.
class SystemTypes
{
public:
    [[nodiscard]] static const SystemTypes& instance();

    [[nodiscard]] const SystemType* byTypeName(const QString& typeName) const;
    [[nodiscard]] const SystemType* byFieldName(const QString& fieldName) const;
    [[nodiscard]] QStringList fieldNames() const;

private:
    SystemTypes();

    std::vector<std::unique_ptr<SystemType>> m_types;
};
