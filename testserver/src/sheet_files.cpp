/*
 * Writes rows of text cells as tab-separated text, an xlsx workbook or an OpenDocument sheet, and
 * reads such files back, along with csv and txt. write() and read() choose the format by the
 * extension alone. The two zipped formats are built as XML strings and packed with ZipArchive;
 * reading finds the sheet entry by name and picks the cells out with patterns instead of an XML
 * parser. Markup, entry names and patterns therefore belong together: a change in what is written
 * needs the matching change in read().
 */
#include "sheet_files.h"

#include "testserver/zip_archive.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& numberPattern()
{
    // Takes "12" and "-3.5", but not "1,5", ".5", "1e3" or an empty cell, which are written as
    // text. What matches has no character that XML needs escaped, so the writers put it in
    // unescaped.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number;
}

QString xmlEscaped(QString text)
{
    // The ampersand must go first: done later, it would also hit the entities just made and turn
    // "<" into "&amp;lt;".
    return text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"))
        .replace(u'"', QLatin1String("&quot;"));
}

QString xmlUnescaped(QString text)
{
    // The reverse of xmlEscaped(), with the ampersand last: "&amp;lt;" must end as the text
    // "&lt;", and done first it would go on to become "<".
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString columnName(qsizetype index)
{
    QString name;
    // Column letters have no zero digit, hence the n - 1 in each step. Index 0 gives A, 25 gives Z
    // and 26 gives AA. For index 27, n is 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A in
    // front, so AB.
    for (qsizetype n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return name;
}

QByteArray tabSeparated(const QList<QStringList>& rows)
{
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    QByteArray text;
    for (const QStringList& row : rows) {
        QStringList cells;
        // A tab or line break inside a cell would shift the columns or rows, and the format
        // written here has no escape for it. Each one becomes a space, so "\r\n" gives two and the
        // original text does not come back on reading.
        for (const QString& cell : row)
            cells << QString(cell).replace(breaks, QStringLiteral(" "));
        text += cells.join(u'\t').toUtf8() + '\n';
    }
    return text;
}

QByteArray workbook(const QList<QStringList>& rows)
{
    QString sheet = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                   "<sheetData>");
    // r and c count from 0, while the references in the sheet count from 1: the cell at r 0, c 1
    // is B1.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QString cell = rows.at(r).at(c);
            const QString ref = columnName(c) + QString::number(r + 1);
            // Both values go into one arg() call, which fills the places in a single pass, so a
            // "%1" or "%2" in a cell's text stays as it is. Texts are written inline in the cell,
            // so the package needs no shared string table.
            if (numberPattern().match(cell).hasMatch())
                sheet += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, cell);
            else
                sheet
                    += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, xmlEscaped(cell));
        }
        sheet += QStringLiteral("</row>");
    }
    sheet += QStringLiteral("</sheetData></worksheet>");
    // The parts refer to each other by name: the package relationships lead to the workbook, its
    // rId1 leads through the workbook's relationships to the sheet, and the content types list
    // both. Renaming a part means changing all of these.
    ZipArchive zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "</Types>");
    zip.add(QStringLiteral("_rels/.rels"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>");
    zip.add(QStringLiteral("xl/workbook.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // The target is relative to the folder of the workbook, so it means xl/worksheets/sheet1.xml,
    // the name read() looks for.
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet.toUtf8());
    return zip.bytes();
}

// The "mimetype" entry comes first and stored, as readers of the format look for it there.
QByteArray openDocument(const QList<QStringList>& rows)
{
    QString table = QStringLiteral("<table:table table:name=\"Blad1\">");
    for (const QStringList& row : rows) {
        table += QStringLiteral("<table:table-row>");
        for (const QString& cell : row) {
            // Cells carry no reference here: their place follows from their order, so an empty
            // cell must be written too. A number stands twice, as the value and as the text shown,
            // and the one arg() fills both.
            if (numberPattern().match(cell).hasMatch())
                table += QStringLiteral(
                    "<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1</text:p>"
                    "</table:table-cell>")
                             .arg(cell);
            else
                table += QStringLiteral(
                    "<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
                             .arg(xmlEscaped(cell));
        }
        table += QStringLiteral("</table:table-row>");
    }
    table += QStringLiteral("</table:table>");
    // The table is joined with + and not through arg(), so percent signs in the cells cannot be
    // taken for places to fill.
    const QString content
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<office:document-content "
                         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                         "<office:body><office:spreadsheet>")
        + table + QStringLiteral("</office:spreadsheet></office:body></office:document-content>");
    ZipArchive zip;
    zip.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    // The manifest names content.xml with its type, so a new entry in the archive belongs here
    // too.
    zip.add(QStringLiteral("META-INF/manifest.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>");
    zip.add(QStringLiteral("content.xml"), content.toUtf8());
    return zip.bytes();
}

// The rows of the one sheet entry of a workbook that write() made; row and cell patterns pick out the texts.
std::optional<QList<QStringList>> zippedRows(
    const QByteArray& bytes, const QString& sheetEntry, const QRegularExpression& row, const QRegularExpression& cell)
{
    // Bytes that cannot be read as an archive, or an archive without the sheet entry, give
    // nullopt; a sheet in which no row matches gives an empty list.
    const auto entries = ZipArchive::read(bytes);
    if (!entries)
        return std::nullopt;
    for (const ZipArchive::Entry& entry : *entries) {
        if (entry.name != sheetEntry)
            continue;
        QList<QStringList> rows;
        const QString sheet = QString::fromUtf8(entry.content);
        for (auto r = row.globalMatch(sheet); r.hasNext();) {
            QStringList cells;
            const QString inner = r.next().captured(1);
            for (auto c = cell.globalMatch(inner); c.hasNext();) {
                const auto match = c.next();
                // In the xlsx pattern group 1 is a number and group 2 an inline text, and the one
                // that took no part is empty. The OpenDocument pattern has group 1 only, so for an
                // empty cell captured(2) is an empty string as well.
                cells << xmlUnescaped(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
            }
            rows << cells;
        }
        return rows;
    }
    return std::nullopt;
}

} // namespace

namespace SheetFiles {

bool writes(const QString& extension)
{
    // Must name the same extensions as write(). The comparison is case-sensitive, so "XLSX" is not
    // among them.
    return extension == QLatin1String("tsv") || extension == QLatin1String("xlsx") || extension == QLatin1String("ods");
}

std::optional<QByteArray> write(const QList<QStringList>& rows, const QString& extension)
{
    if (extension == QLatin1String("tsv"))
        return tabSeparated(rows);
    if (extension == QLatin1String("xlsx"))
        return workbook(rows);
    if (extension == QLatin1String("ods"))
        return openDocument(rows);
    return std::nullopt;
}

std::optional<QList<QStringList>> read(const QString& extension, const QByteArray& bytes)
{
    if (extension == QLatin1String("xlsx")) {
        static const QRegularExpression row(QStringLiteral("<row[^>]*>(.*?)</row>"));
        // The lazy groups stop at the first closing tag; a greedy one would run on to the last
        // cell of the row. The two alternatives are the number and text cells that workbook()
        // writes.
        static const QRegularExpression cell(QStringLiteral("<c [^>]*>(?:<v>(.*?)</v>|<is><t>(.*?)</t></is>)</c>"));
        return zippedRows(bytes, QStringLiteral("xl/worksheets/sheet1.xml"), row, cell);
    }
    if (extension == QLatin1String("ods")) {
        // The row tag is matched without attributes, just as openDocument() writes it.
        static const QRegularExpression row(QStringLiteral("<table:table-row>(.*?)</table:table-row>"));
        static const QRegularExpression cell(
            QStringLiteral("<table:table-cell [^>]*><text:p>(.*?)</text:p></table:table-cell>"));
        return zippedRows(bytes, QStringLiteral("content.xml"), row, cell);
    }
    if (extension != QLatin1String("csv") && extension != QLatin1String("tsv") && extension != QLatin1String("txt"))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes);
    // One separator holds for the whole text. For csv and txt a semicolon anywhere wins over the
    // comma, so the line "a;1,5" gives "a" and "1,5".
    const QChar separator = extension == QLatin1String("tsv") ? u'\t' : (text.contains(u';') ? u';' : u',');
    QList<QStringList> rows;
    // Skipping empty parts drops the piece after the last line break, which would otherwise add a
    // row, and blank lines with it. Removing "\r" keeps Windows line ends out of the last cell.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        rows << QString(line).remove(u'\r').split(separator);
    // Text without a single row counts as unreadable, unlike a zipped sheet without rows.
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace SheetFiles
