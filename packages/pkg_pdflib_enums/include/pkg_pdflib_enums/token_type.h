#pragma once

#include <QString>

// The kind of a PDF job token, written on the wire by its name. Only some kinds have a token class; the others are
// names reserved by the renderer's format.
enum class TokenType
{
    Annotation,
    Arc,
    Blocks,
    Border,
    Circle,
    Colors,
    Document,
    Ellipse,
    Fill,
    Fonts,
    Graphicsstate,
    Graphicsstates,
    Image,
    Imageblock,
    Infoblock,
    Layer,
    Layers,
    Line,
    Loadfont,
    Loadmasterpage,
    Loadtemplate,
    Makegraphicsstate,
    Makelayer,
    Makespotcolor,
    Masterpages,
    Mergepdf,
    Page,
    Path,
    Pdf,
    Pdfblock,
    Pdflib,
    Polygon,
    Polyline,
    Rectangle,
    Rotate,
    Save,
    Scale,
    Shape,
    Skew,
    Stroke,
    Strokefillcontext,
    Stylesheet,
    Svg,
    Templateblock,
    Templateimage,
    Templatepage,
    Templatepdf,
    Templates,
    Templatetext,
    Textblock,
    Textflow,
    Textframe,
    Translate,
    Triangle,
    CDATA
};

namespace PdflibEnums {

[[nodiscard]] QString name(TokenType value);

} // namespace PdflibEnums
