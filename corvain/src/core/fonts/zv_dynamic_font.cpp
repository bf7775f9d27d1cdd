#include "core/fonts/zv_dynamic_font.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_melvane_api/services/font_download.h"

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
    if (weight == QLatin1String("normal") || weight == QLatin1String("italic"))
        return 400;
    throw MessageException(QStringLiteral("Unknown weight: ") + weight);
}

} // namespace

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
