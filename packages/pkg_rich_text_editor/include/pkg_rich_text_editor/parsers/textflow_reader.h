#pragma once

#include <QString>
#include <QStringList>

// Reads the PDF textflow form of a styled text back into markup, for texts that were stored with their textflow
// only: font family and face, size, leading, colours, underline, overline, strike-through, raised and lowered runs,
// save and restore groups and character references. Pieces are the text's lines as stored: a soft break between
// two of them stands for the blank the writer drops there, unless the line before ends in a blank or a hyphen; a
// carriage return or line feed inside a piece is a line break of the text. Options it does not know are passed
// over.
namespace TextflowReader {

[[nodiscard]] QString toMarkup(const QStringList& pieces);

} // namespace TextflowReader
