#include "core/util/file_types.h"

#include "core/vo/database_object.h"

#include <QHash>

QStringList& FileTypes::customerFileTypes()
{
    static QStringList types;
    return types;
}

QStringList FileTypes::toList()
{
    QStringList types { QStringLiteral("--"), QStringLiteral("imposition"), QStringLiteral("pdf-template"),
        QStringLiteral("with-preview") };
    for (const QString& type : customerFileTypes()) {
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

bool FileTypes::hasSlideoutApp(const QString& fileType)
{
    return fileType == QLatin1String("pdf-template");
}

bool FileTypes::hasEditorApp(const QString& fileType)
{
    return fileType == QLatin1String("imposition");
}

bool FileTypes::mustAskForEditor(const QString& fileType)
{
    return fileType != QLatin1String("imposition") && fileType != QLatin1String("with-preview")
        && fileType != QLatin1String("pdf-template");
}

bool FileTypes::hasValidFileType(const DatabaseObject& record)
{
    const QString key = QStringLiteral("_fileType");
    return record.isKlass(QStringLiteral("File")) && record.containsKey(key) && record.isNotNullOrEmpty(key)
        && toList().contains(record.getString(key));
}

QString ZVFilesWithPreview::getMappedType(const QString& extension)
{
    static const QHash<QString, QString> kinds = [] {
        QHash<QString, QString> map;
        const auto add = [&map](const char* kind, std::initializer_list<const char*> extensions) {
            for (const char* extension : extensions)
                map.insert(QLatin1String(extension), QLatin1String(kind));
        };
        add("pdf", { ".pdf" });
        add("image", { ".jpg", ".jpeg", ".png", ".gif", ".svg" });
        add("spreadsheet", { ".csv", ".tsv", ".ods", ".xls", ".xlsx", ".xlsm" });
        add("video", { ".mp4", ".mov" });
        add("html", { ".htm", ".html" });
        add("json", { ".json" });
        add("markdown", { ".md" });
        add("txt", { ".txt" });
        add("xml", { ".xml" });
        return map;
    }();
    return kinds.value(extension);
}
