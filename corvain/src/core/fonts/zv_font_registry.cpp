#include "core/fonts/zv_font_registry.h"

#include "core/flux/future_helpers.h"

#include "pkg_melvane_api/services/platform/http_client.h"

#include <pkg_rich_text_editor/painters/rich_text_fonts.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVFontRegistry, "ZVFontRegistry", QtWarningMsg)

ZVFontRegistry& ZVFontRegistry::instance()
{
    static ZVFontRegistry registry;
    return registry;
}

namespace {

// The rich text toolbar offers the families registered here.
[[maybe_unused]] const bool s_richTextFamilies = [] {
    RichTextFonts::setFamilyProvider([] { return ZVFontRegistry::instance().families(); });
    return true;
}();

} // namespace

void ZVFontRegistry::registerFamily(const QString& family, const QHash<ZVDynamicFont::Variant, ZVDynamicFont>& variants)
{
    if (!m_families.contains(family))
        m_order << family;
    m_families.insert(family, variants);
    // New files are loaded on the next request.
    m_requested.remove(family);
}

QStringList ZVFontRegistry::families() const
{
    return m_order;
}

bool ZVFontRegistry::verifies(const ZVDynamicFont& font, const QByteArray& data)
{
    return data.size() == font.size()
        && QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() == font.sha256().toLower().toLatin1();
}

QFuture<void> ZVFontRegistry::requestFamily(const QString& family)
{
    if (m_requested.contains(family))
        return m_requested.value(family);
    QList<FutureStep> downloads;
    for (const ZVDynamicFont& font : m_families.value(family)) {
        downloads << [this, family, font] {
            // A file past the size its record declares is refused before it is read whole.
            return HttpClient::get(HttpClient::rawUrl(font.url()), qMax<qint64>(font.size(), 0))
                .then(QCoreApplication::instance(),
                    [this, family, font](const HttpResponse& response) {
                        if (response.statusCode != 200 || !verifies(font, response.body)) {
                            qCWarning(lcZVFontRegistry).noquote()
                                << QStringLiteral("Font file not loaded: ") + font.name();
                            return;
                        }
                        // Registering a font needs the GUI side of the toolkit.
                        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                            return;
                        const int id = QFontDatabase::addApplicationFontFromData(response.body);
                        if (id < 0)
                            qCWarning(lcZVFontRegistry).noquote()
                                << QStringLiteral("Font file not readable: ") + font.name();
                        else
                            m_loaded[family] << id;
                    })
                .onFailed(QCoreApplication::instance(), [font](const std::exception& error) {
                    qCWarning(lcZVFontRegistry).noquote()
                        << font.name() + QStringLiteral(": ") + QString::fromUtf8(error.what());
                });
        };
    }
    const QFuture<void> done = runInSequence(QCoreApplication::instance(), downloads);
    m_requested.insert(family, done);
    return done;
}

void ZVFontRegistry::reset()
{
    m_families.clear();
    m_order.clear();
    m_requested.clear();
    m_loaded.clear();
}
