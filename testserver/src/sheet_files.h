#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The spreadsheet files the server writes and reads, one sheet each, the first row naming the columns: "tsv" text
// (tabs and line breaks inside a cell become spaces), an OpenDocument "ods" and an Office Open XML "xlsx" workbook of
// inline texts, numbers written as numbers.
namespace SheetFiles {

[[nodiscard]] bool writes(const QString& extension);
// Nothing for a format the server does not write.
[[nodiscard]] std::optional<QByteArray> write(const QList<QStringList>& rows, const QString& extension);
// The cells of such a file, or of "csv" and "txt" text (";" or "," between cells), as texts.
[[nodiscard]] std::optional<QList<QStringList>> read(const QString& extension, const QByteArray& bytes);

} // namespace SheetFiles
