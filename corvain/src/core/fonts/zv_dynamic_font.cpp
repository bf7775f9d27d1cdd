/*
 * Describes one font file: it turns the style and weight words into a numeric variant, derives the
 * names the face goes by and requests its download URL. The constructor refuses unknown words, so
 * an existing object has a valid variant. describedByName works the other way, making a
 * "family,style,weight" text from a file name for files that carry no description.
 */
#include "core/fonts/zv_dynamic_font.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_melvane_api/services/font_download.h"

#include <QHash>

namespace {

bool italicOf(const QString& style)
{
    if (style == QLatin1String("normal"))
        return false;
    if (style == QLatin1String("italic"))
        return true;
    throw MessageException(QStringLiteral("Unknown style: ") + style);
}

int weightOf(const QString& weight)
{
    // "bold" is 500 here, not the usual 700: the files are registered under that weight.
    if (weight == QLatin1String("bold"))
        return 500;
    // "italic" in the weight place says nothing about thickness, so it counts as regular weight;
    // only the style word makes a face italic.
    if (weight == QLatin1String("normal") || weight == QLatin1String("italic"))
        return 400;
    throw MessageException(QStringLiteral("Unknown weight: ") + weight);
}

} // namespace

// The variant is computed from the members, since the parameters have been moved from by then;
// m_weight and m_style must therefore stay declared before m_variant. The weight is checked first,
// so when both words are unknown the exception names the weight.
ZVDynamicFont::ZVDynamicFont(
    QString id, QString name, QString family, QString style, QString weight, QString sha256, qint64 size)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_family(std::move(family))
    , m_style(std::move(style))
    , m_weight(std::move(weight))
    , m_sha256(std::move(sha256))
    , m_size(size)
    , m_variant { weightOf(m_weight), italicOf(m_style) }
    , m_url(FontDownload::request(m_id, m_name))
{ }

QString ZVDynamicFont::styleName() const
{
    const bool bold = m_variant.weight > 400;
    if (m_variant.italic)
        return bold ? QStringLiteral("BoldItalic") : QStringLiteral("Italic");
    return bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
}

QString ZVDynamicFont::jobFileName() const
{
    const qsizetype dot = m_name.lastIndexOf(u'.');
    // A name without a dot gets "ttf"; family "Foo" with weight "bold" and name "x.otf" gives
    // "Foo-Bold.otf".
    const QString extension = dot < 0 ? QStringLiteral("ttf") : m_name.mid(dot + 1);
    return m_family + u'-' + styleName() + u'.' + extension;
}

QString ZVDynamicFont::describedByName(const QString& fileName)
{
    static const QHash<QString, QString> styles { { QStringLiteral("regular"), QStringLiteral("normal,normal") },
        { QStringLiteral("bold"), QStringLiteral("normal,bold") },
        { QStringLiteral("italic"), QStringLiteral("italic,normal") },
        { QStringLiteral("bolditalic"), QStringLiteral("italic,bold") } };
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const qsizetype dash = base.lastIndexOf(u'-');
    // A dash in first place would leave an empty family, so such a name is used whole.
    if (dash > 0) {
        // "Foo-BoldItalic.ttf" gives "Foo,italic,bold"; "Foo-Light.ttf" has no known style and
        // gives "Foo-Light,normal,normal".
        const auto style = styles.constFind(base.mid(dash + 1).toLower());
        if (style != styles.cend())
            return base.left(dash) + u',' + *style;
    }
    return base + QStringLiteral(",normal,normal");
}
