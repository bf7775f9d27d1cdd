#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_core/vo/pdf_rect.h"
#include "pkg_plumetta/enums/element_type.h"
#include "pkg_plumetta/enums/plumetta_enums.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ElementModel;
class ElementProperties;
using ElementPropertiesPtr = std::shared_ptr<ElementProperties>;

// The mutable property record of one canvas element, shared by its widget and its ElementModel. Lengths are
// millimetres, angles degrees. Every field starts at the document default.
class ElementProperties
{
public:
    // Elements nested deeper than this (the root counting as 1) are a format error when read or written.
    static constexpr int MaxDepth = 64;

    ElementType type = ElementType::none;
    QString id;
    QString name;
    double angle = 0;
    double endAngle = 360;
    QList<QColor> fillColors { QColor(0x9E, 0x9E, 0x9E) };
    QList<int> fillTints { 255 };
    ImageClipMode imageClipMode = ImageClipMode::square;
    BoxFit imageFit = BoxFit::contain;
    bool imageIsPdf = false;
    QString imageId = QStringLiteral("default");
    QSizeF imageSize { 0, 0 };
    QPointF imageOffset { 0, 0 };
    double imageScale = 1;
    int imageAlpha = 255;
    LineMode lineMode = LineMode::east;
    bool locked = false;
    bool lockMovementX = false;
    bool lockMovementY = false;
    bool lockRotation = false;
    bool lockScaling = false;
    bool lockSizing = false;
    QPointF offset { 0, 0 };
    int pageCount = 1;
    int pageIndex = 0;
    int positioningDuration = 0;
    int rotationDuration = 0;
    QSizeF size { 50, 50 };
    double spacing = 0;
    double startAngle = 0;
    double radius = 0;
    double scale = 1;
    int scaleDuration = 0;
    StrokeCap strokeCap = StrokeCap::butt;
    QColor strokeColor { 0, 0, 0 };
    int strokeTint = 255;
    double strokeWidth = 0;
    QString text;
    TextAlign textAlign = TextAlign::left;
    QList<double> textAscents;
    QList<double> textDescents;
    QString textInterpolated;
    QStringList textPdflib;
    QString textStatic;
    QList<double> textOffsetsX;
    QList<double> textOffsetsY;
    QList<int> textPositions;
    QList<double> textWidths;
    double textComputedOffsetTop = 0.0;
    double textComputedOffsetBottom = 0.0;
    PdfRect trimbox { 0, 0, 0, 0 };
    PdfRect mediabox { 0, 0, 0, 0 };
    // insertion-ordered sets
    QStringList usedColors;
    QStringList usedFonts;
    bool useTrimbox = true;
    VerticalAlignment verticalAlignment = VerticalAlignment::top;
    bool withAspectRatio = false;
    bool withMove = true;
    bool withRotate = true;
    bool withSelect = true;
    bool withSize = true;
    // The child records built from the document, in stacking order (the widgets of #children are built from them).
    QList<ElementPropertiesPtr> children;
    QStringList childOrder;

    // Reads one element object; absent and null keys take the default. depth is the element's nesting level.
    // Throws PlumettaFormatError.
    [[nodiscard]] static ElementPropertiesPtr fromMap(const JsonMapPtr& map, int depth = 1);
    // Reads one legacy object by the generic rules that every kind starts from, its "objects" included. Throws
    // PlumettaFormatError.
    [[nodiscard]] static ElementPropertiesPtr fromFabric(const JsonMapPtr& object, int depth = 2);
    // The styled-text markup of a legacy text object; characters and the font name are escaped.
    [[nodiscard]] static QString parseFabricText(const QString& text, const JsonMap& object);

    // The full element object, every key in document order; "children" from the given models, each written
    // sparsely. Throws PlumettaFormatError past MaxDepth.
    [[nodiscard]] JsonMapPtr toMap(const QList<ElementModel*>& childModels, int depth = 1) const;

    // The full object's keys and written values, in document order; with skipDefaults without the fields that hold
    // exactly their default ("children" is always there).
    [[nodiscard]] std::vector<JsonMap::Entry> writtenEntries(
        const QList<ElementModel*>& childModels, int depth = 1, bool skipDefaults = false) const;
    // The entries of a default record without children: what the sparse writer leaves out.
    [[nodiscard]] static const std::vector<JsonMap::Entry>& defaultEntries();
};
