#pragma once

#include "pkg_rich_text_editor/models/rich_text_span.h"

#include <QFont>
#include <QStringList>

#include <functional>

class QPaintDevice;

// Fonts of the styled text. Sizes are logical pixels with fractions: fonts are resolved on a 72-dpi device, where a
// point is a pixel. Line metrics come from the font's own ascender and descender, as the PDF side reads them.
namespace RichTextFonts {

struct VerticalMetrics
{
    // Per unit of font size.
    double ascent = 0.9;
    double descent = 0.25;
};

[[nodiscard]] QFont font(const RichTextStyle& style, double scale = 1);

// Bold and italic as a family's text is drawn. The application may draw a style that its fonts do not hold in the
// face that prints it, so that the text wraps on the screen as it does on paper; without a provider, as asked.
struct Face
{
    bool bold = false;
    bool italic = false;
};
void setFaceProvider(std::function<Face(const QString& family, Face wanted)> provider);
[[nodiscard]] QPaintDevice* device();
[[nodiscard]] VerticalMetrics metrics(const QString& family);

// A forced strut's ascent and descent: the font's, with the spare height split evenly.
struct StrutMetrics
{
    double height = 0;
    double ascent = 0;
    double descent = 0;
};
[[nodiscard]] StrutMetrics strutMetrics(const RichTextStrut& strut, double scale = 1);

// The families the toolbar offers: the application registers its font registry here; without one, the families
// the system knows.
void setFamilyProvider(std::function<QStringList()> provider);
[[nodiscard]] QStringList families();

} // namespace RichTextFonts
