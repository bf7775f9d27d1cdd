/*
 * Builds the fonts and the vertical metrics that the text layout works with, measured on a shared
 * one-pixel image so that results don't depend on the screen. Two replaceable functions, kept in
 * statics, decide which families are offered and which face stands for a requested bold or italic.
 * Metrics are cached per family for the life of the process, so a face provider should be set
 * before the first text is measured.
 */
#include "pkg_rich_text_editor/painters/rich_text_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QtEndian>

namespace RichTextFonts {
namespace {

// An empty function means that none was set, and families() then asks the font database.
std::function<QStringList()>& provider()
{
    static std::function<QStringList()> p;
    return p;
}

std::function<Face(const QString&, Face)>& faceProvider()
{
    static std::function<Face(const QString&, Face)> p;
    return p;
}

} // namespace

QPaintDevice* device()
{
    // Created on the first call and kept, so the pointer stays valid for the fonts and layouts
    // that refer to it. At 72 dpi one point is one pixel, which makes layout coordinates points.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 2835 dots per metre reads as 72 dpi.
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return &image;
}

QFont font(const RichTextStyle& style, double scale)
{
    const QString family = style.fontFamily.value_or(QStringLiteral("Roboto"));
    Face face { style.bold.value_or(false), style.italic.value_or(false) };
    // The provider gets the wanted face and answers with the one to use, for instance regular
    // where a family has no bold.
    if (faceProvider())
        face = faceProvider()(family, face);
    QFont f(family);
    // QFont refuses sizes of zero or less, so an empty or zero scale ends at 0.01.
    f.setPointSizeF(std::max(0.01, style.fontSize.value_or(14) * scale));
    f.setWeight(face.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(face.italic);
    f.setUnderline(style.underline);
    f.setOverline(style.overline);
    f.setStrikeOut(style.lineThrough);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return QFont(f, device());
}

// Ascent and descent are returned as fractions of the font size, so callers multiply them by the
// size they use.
VerticalMetrics metrics(const QString& family)
{
    static QHash<QString, VerticalMetrics> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    RichTextStyle style;
    style.fontFamily = family;
    style.fontSize = 100;
    const QFont f = font(style);
    VerticalMetrics m;
    const QRawFont raw = QRawFont::fromFont(f);
    const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
    const QByteArray head = raw.isValid() ? raw.fontTable("head") : QByteArray();
    // The lengths cover the furthest bytes read below, 18 and 19 of head. With 1000 units per em,
    // an ascender of 900 and a descender of -200 become 0.9 and 0.2; the sign is turned because
    // the table counts downwards as negative.
    if (hhea.size() >= 10 && head.size() >= 20) {
        const auto* h = reinterpret_cast<const uchar*>(hhea.constData());
        const auto* hd = reinterpret_cast<const uchar*>(head.constData());
        const double unitsPerEm = qFromBigEndian<quint16>(hd + 18);
        const double ascender = qFromBigEndian<qint16>(h + 4);
        const double descender = qFromBigEndian<qint16>(h + 6);
        if (unitsPerEm > 0) {
            m.ascent = ascender / unitsPerEm;
            m.descent = -descender / unitsPerEm;
        }
    } else {
        const QFontMetricsF fm(f);
        m.ascent = fm.ascent() / 100;
        m.descent = fm.descent() / 100;
    }
    // A family that is not registered yet answers with a fallback's metrics: ask again next time.
    if (raw.isValid() && raw.familyName() == family)
        cache.insert(family, m);
    return m;
}

StrutMetrics strutMetrics(const RichTextStrut& strut, double scale)
{
    const VerticalMetrics m = metrics(strut.fontFamily.value_or(QStringLiteral("Roboto")));
    const double size = strut.fontSize * scale;
    StrutMetrics s;
    s.height = size * strut.height;
    const double halfLeading = (s.height - size * (m.ascent + m.descent)) / 2;
    s.ascent = size * m.ascent + halfLeading;
    s.descent = size * m.descent + halfLeading;
    return s;
}

void setFamilyProvider(std::function<QStringList()> p)
{
    provider() = std::move(p);
}

void setFaceProvider(std::function<Face(const QString&, Face)> p)
{
    faceProvider() = std::move(p);
}

QStringList families()
{
    QStringList list = provider() ? provider()() : QFontDatabase::families();
    list.removeDuplicates();
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a < b; });
    return list;
}

} // namespace RichTextFonts
