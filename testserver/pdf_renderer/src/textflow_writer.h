#pragma once

#include "job_colors.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace PoDoFo {
class PdfFont;
class PdfPainter;
} // namespace PoDoFo

// Lays a textflow text (text with inline option lists) out into its box and draws it: fonts and sizes, fixed
// leading, colours, fake bold and slant, under-, over- and strike-through lines, rise, match-box backgrounds,
// save/restore groups, character references and explicit line breaks. Lines that do not fit are broken at blanks;
// alignment left, right, centre or justify (blanks stretched up to maxspacing, a paragraph's last line flush left).
// The fitting options place the lines: firstlinedist from the top of the box to the first baseline, lastlinedist
// from the last baseline to the bottom, verticalalign top, center, bottom or justify. Lines below the box are not
// set, as a full box leaves them, and the log says so. Unknown options are logged and skipped; an unknown colour or
// font throws std::runtime_error.
struct TextflowJob
{
    // Ends a line within its paragraph; a carriage return or line feed ends the paragraph.
    static constexpr QChar lineSeparator = QChar(0x2028);

    QString text;
    QString textoptions;
    QString options;
    double llx = 0;
    double lly = 0;
    double urx = 0;
    double ury = 0;
    // The document's stylesheet defaults, an option list.
    QString defaults;
};

struct TextflowServices
{
    std::function<PoDoFo::PdfFont*(const QString& name)> font;
    const JobColors* colors = nullptr;
    std::function<void(PoDoFo::PdfPainter&, const JobColor&, bool stroking)> setColor;
    QStringList* log = nullptr;
};

void drawTextflow(PoDoFo::PdfPainter& painter, const TextflowJob& job, const TextflowServices& services);
