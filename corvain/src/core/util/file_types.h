#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class DatabaseObject;

// The kinds of "File" records ("_fileType") and which applications each kind opens with.
namespace FileTypes {

// Kinds added for one customer; none by default.
[[nodiscard]] QStringList& customerFileTypes();
// "--", "imposition", "pdf-template", "with-preview", then the customer kinds, without duplicates.
[[nodiscard]] QStringList toList();
[[nodiscard]] bool hasSlideoutApp(const QString& fileType);
[[nodiscard]] bool hasEditorApp(const QString& fileType);
[[nodiscard]] bool mustAskForEditor(const QString& fileType);
[[nodiscard]] bool hasValidFileType(const DatabaseObject& record);

} // namespace FileTypes

// Content viewers by file extension.
namespace ZVFilesWithPreview {
// The content kind of an extension written with its dot, matched exactly: "pdf", "image", ...; "" for none.
[[nodiscard]] QString getMappedType(const QString& extension);
} // namespace ZVFilesWithPreview
