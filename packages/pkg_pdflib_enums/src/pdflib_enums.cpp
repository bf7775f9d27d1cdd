/*
 * Turns enum values into the words that a PDF job carries. Each overload of name hands its own
 * table to nameOf, which uses the enumerator's numeric value as the index, so a table has to list
 * its words in the order of its enum.
 */
#include "pkg_pdflib_enums/image_fit.h"
#include "pkg_pdflib_enums/line_cap.h"
#include "pkg_pdflib_enums/line_join.h"
#include "pkg_pdflib_enums/token_type.h"

#include <array>

namespace {

template <typename E, size_t N> QString nameOf(const std::array<const char*, N>& names, E value)
{
    // A number outside the enum gives a null QString instead of a read past the table; a negative
    // one wraps to a huge size_t and ends the same way.
    const auto index = static_cast<size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

constexpr std::array tokenTypeNames { "Annotation", "Arc", "Blocks", "Border", "Circle", "Colors", "Document",
    "Ellipse", "Fill", "Fonts", "Graphicsstate", "Graphicsstates", "Image", "Imageblock", "Infoblock", "Layer",
    "Layers", "Line", "Loadfont", "Loadmasterpage", "Loadtemplate", "Makegraphicsstate", "Makelayer", "Makespotcolor",
    "Masterpages", "Mergepdf", "Page", "Path", "Pdf", "Pdfblock", "Pdflib", "Polygon", "Polyline", "Rectangle",
    "Rotate", "Save", "Scale", "Shape", "Skew", "Stroke", "Strokefillcontext", "Stylesheet", "Svg", "Templateblock",
    "Templateimage", "Templatepage", "Templatepdf", "Templates", "Templatetext", "Textblock", "Textflow", "Textframe",
    "Translate", "Triangle", "CDATA" };
// Compares the count only, and relies on CDATA staying the last enumerator; two swapped words
// would still compile.
static_assert(tokenTypeNames.size() == size_t(TokenType::CDATA) + 1);

// A new enumerator needs its word at the same position: LineCap::projecting has the value 2 and
// picks the third word.
constexpr std::array lineCapNames { "butt", "round", "projecting" };
constexpr std::array lineJoinNames { "miter", "round", "bevel" };
constexpr std::array imageFitNames { "fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown" };

} // namespace

namespace PdflibEnums {

QString name(TokenType value)
{
    return nameOf(tokenTypeNames, value);
}

QString name(LineCap value)
{
    return nameOf(lineCapNames, value);
}

QString name(LineJoin value)
{
    return nameOf(lineJoinNames, value);
}

QString name(ImageFit value)
{
    return nameOf(imageFitNames, value);
}

} // namespace PdflibEnums
