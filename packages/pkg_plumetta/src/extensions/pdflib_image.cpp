/*
 * Converts an image element into tokens: an optional outline, the children, then the image or PDF
 * page itself. pdflibImage() computes the box inside the stroke and hands it to _pdflibImage(),
 * which gets the placement from imageRect() and the fit options from _pdflibImageOptions(). Model
 * sizes are in millimetres and are multiplied by k to get points; the box passed between these
 * functions is already in points.
 */
#include "pkg_plumetta/extensions/pdflib_primitives.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_pdflib_tokens/content_tokens.h"
#include "pkg_pdflib_tokens/graphics_tokens.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_pdflib_tokens/shape_tokens.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_state_management/zv_provider.h"
#include "extensions/pdflib_frame.h"

using namespace PdflibFrame;

namespace {

// In points. p is both the left and the bottom edge, since the inset is the same in both
// directions.
struct ImageRect
{
    double p;
    double width;
    double height;
};

// The box less the spacing on every side, from the frame's origin.
ImageRect imageRect(const ElementProperties& props, const QSizeF& box)
{
    const double k = PdflibPrimitives::k;
    // The frame's origin lies on the middle of the stroke, so half a stroke leads to its inner
    // edge and the spacing follows. With size 100, stroke 4 and spacing 3 (before k), the frame is
    // 96 wide and the box 92; the image starts at 5 and is 86 wide, which leaves 5 on the far
    // side.
    return { P((props.strokeWidth / 2 + props.spacing) * k), box.width() - 2 * props.spacing * k,
        box.height() - 2 * props.spacing * k };
}

double ratio(double width, double height)
{
    // Two decimals make nearly equal shapes compare as equal: 1.503 and 1.498 both become 1.5.
    return DoubleExtension::toPrecision(width / height, 2);
}

QString boxed(const QString& prefix, double bw, double bh, double factor)
{
    // Multiplies both sides of the box by one factor, so its proportions stay the same.
    return prefix + QStringLiteral("boxsize={") + PdflibJson::number(bw * factor) + QLatin1Char(' ')
        + PdflibJson::number(bh * factor) + QStringLiteral("} fitmethod=slice");
}

} // namespace

namespace PdflibPrimitives {

QString _pdflibImageOptions(const ElementModel& model, const QSizeF& box, const QSizeF& imageSize)
{
    const ElementProperties& p = *model.properties();
    const double bw = box.width();
    const double bh = box.height();
    const double iw = imageSize.width();
    const double ih = imageSize.height();
    const double a = p.imageScale;
    // The sizes and the scale are divisors below. The negated test also turns away a scale that is
    // not a number.
    if (iw == 0 || ih == 0 || !(a > 0))
        return {};
    const QString prefix = QStringLiteral("showborder=false position={center} ");
    QString options;
    switch (p.imageFit) {
    case BoxFit::fill:
        options = prefix + QStringLiteral("fitmethod=entire");
        break;
    case BoxFit::cover:
        options = prefix + QStringLiteral("fitmethod=slice");
        break;
    case BoxFit::fitWidth:
        // For a box of 200 by 100 and an image of 100 by 100, the ratio 2 exceeds 1 and the factor
        // is 200 / 100, so the box size becomes 400 by 200. Equal ratios take the automatic
        // method.
        options = ratio(bw, bh) > ratio(iw, ih) ? boxed(prefix, bw, bh, bw / iw)
                                                : prefix + QStringLiteral("fitmethod=auto");
        break;
    case BoxFit::fitHeight: {
        const double boxRatio = ratio(bw, bh);
        const double imageRatio = ratio(iw, ih);
        // The mirror of fitWidth, using heights for the factor. The negation sends equal ratios,
        // and any that is not a number, to the automatic method.
        options = !(boxRatio < imageRatio) ? prefix + QStringLiteral("fitmethod=auto")
                                           : boxed(prefix, bw, bh, bh / ih);
        break;
    }
    case BoxFit::none: {
        const double ox = p.imageOffset.x() * k;
        const double oy = p.imageOffset.y() * k;
        // A window in the image's own coordinates, with y counted from the bottom while the offset
        // counts from the top. For an image 200 high, a box of 100 by 100, scale 2 and offsets 10
        // and 20, all in points, it runs from (10, 130) to (60, 180): 50 by 50, which fills the
        // box at scale 2.
        options = QStringLiteral("matchbox={clipping={") + PdflibJson::number(ox) + QLatin1Char(' ')
            + PdflibJson::number(ih - bh / a - oy) + QLatin1Char(' ') + PdflibJson::number(bw / a + ox)
            + QLatin1Char(' ') + PdflibJson::number(ih - oy) + QStringLiteral("}}");
        break;
    }
    case BoxFit::contain:
    case BoxFit::scaleDown:
        options = prefix + QStringLiteral("fitmethod=auto");
        break;
    }
    // A fit outside the enum matches no case and leaves the options empty.
    return options.trimmed();
}

std::shared_ptr<const ITokenWithBorder> _pdflibImage(
    const ElementModel& model, const QSizeF& box, PlumettaImageProvider& provider)
{
    const ElementProperties& p = *model.properties();
    const QString filename = provider.getImagePath(p.imageId);
    const QSizeF imageSize(P(p.imageSize.width() * k), P(p.imageSize.height() * k));
    const QString options = _pdflibImageOptions(model, box, imageSize);
    const ImageRect r = imageRect(p, box);
    const double alpha = p.imageAlpha / 255.0;
    if (p.imageIsPdf) {
        // The page index goes out plus one, so 0 becomes page 1; it is widened to qint64 before
        // the addition.
        return std::make_shared<const Pdf>(filename, qint64(p.pageIndex) + 1, r.p, r.p, r.width, r.height, options,
            p.useTrimbox ? QStringLiteral("trim") : QString(), alpha, p.imageScale);
    }
    return std::make_shared<const Image>(filename, r.p, r.p, r.width, r.height, alpha, p.imageScale, options);
}

ITokenPtr pdflibImage(const ElementModel& model, QObject* context)
{
    PlumettaImageProvider& provider = ReadContext::read<PlumettaImageProvider>(context);
    const ElementProperties& p = *model.properties();
    const double s = p.strokeWidth;
    const QSizeF d = insetBox(p);
    // Already in points, unlike d, which stays in millimetres until each use multiplies it by k.
    const QSizeF box(P((p.size.width() - 2 * s) * k), P((p.size.height() - 2 * s) * k));
    const bool round = p.imageClipMode == ImageClipMode::round;

    QList<ITokenPtr> content;
    QList<ITokenPtr> children = childTokens(model, context);
    if (hasStroke(p) || hasFill(p)) {
        // Just one branch of the conditional runs, so the children are moved once. They sit inside
        // the outline and therefore come before the image.
        ITokenPtr outline = round
            ? token<Ellipse>(P(d.width() / 2 * k), P(d.height() / 2 * k), P(d.width() / 2 * k),
                P(d.height() / 2 * k), false, std::move(children))
            : token<Rectangle>(0.0, 0.0, P(d.width() * k), P(d.height() * k), std::move(children), false,
                std::nullopt, P(p.radius * k));
        content.append(paintingContext(p, round ? lineCapOf(p) : LineCap::butt, { outline }));
    } else {
        content.append(std::move(children));
    }
    ITokenPtr image = _pdflibImage(model, box, provider);
    if (round) {
        // The clip is centred on the image rectangle, so that the print shows what the canvas shows.
        const ImageRect r = imageRect(p, box);
        // The inner Save confines the clip to the image; the ellipse must precede the image to
        // clip it.
        content.append(token<Save>(QList<ITokenPtr> { token<Ellipse>(P(r.p + r.width / 2), P(r.p + r.height / 2),
                                                          P(r.width / 2), P(r.height / 2), true),
            image }));
    } else {
        content.append(image);
    }
    return saved(frame(model, d, true), content);
}

} // namespace PdflibPrimitives
