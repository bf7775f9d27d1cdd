#pragma once

#include "job_colors.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace PoDoFo {
class PdfFont;
class PdfPainter;
}

// Lays a textflow text (text with inline option lists) out into its box and draws it: fonts and sizes, fixed
// leading, colours, fake bold and slant, under-, over- and strike-through lines, rise, match-box backgrounds,
// save/restore groups, character references and explicit line breaks. Lines that do not fit are broken at blanks.
// Unknown options are logged and skipped; an unknown colour or font throws std::runtime_error.
struct TextflowJob
{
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
