/*
 * Keeps the font families whose files are fetched over HTTP and hands each verified file to
 * QFontDatabase. registerFamily stores the descriptors; requestFamily turns the files nobody has
 * claimed yet into download steps, whose callbacks record the font ids and name substitutions.
 * m_files claims a file before its download and m_loadedFiles confirms it afterwards, while a
 * failure withdraws the claim. reset raises m_generation, which each step and callback compares
 * with the number it captured, so that results of an earlier session are dropped. A static
 * initialiser also connects the registry to the rich text fonts.
 */
#include "core/fonts/zv_font_registry.h"
#include "pkg_core/extensions/guarded_future.h"

#include "core/flux/future_helpers.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include "pkg_melvane_api/services/platform/http_client.h"

#include <pkg_rich_text_editor/painters/rich_text_fonts.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVFontRegistry, "ZVFontRegistry", QtWarningMsg)

ZVFontRegistry& ZVFontRegistry::instance()
{
    static ZVFontRegistry registry;
    return registry;
}

namespace {

// The rich text toolbar offers the families registered here.
[[maybe_unused]] const bool s_richTextFamilies = [] {
    // The lambdas reach the registry through instance() when they are called, so the order in
    // which static objects are built does not matter to them.
    RichTextFonts::setFamilyProvider([] { return ZVFontRegistry::instance().families(); });
    // A style the customer has no file of is printed in another of its faces: the canvas wraps the text in that
    // face, or the PDF sets lines that the box laid out on the canvas does not hold.
    RichTextFonts::setFaceProvider([](const QString& family, RichTextFonts::Face wanted) {
        return ZVFontRegistry::instance().printedFace(family, wanted);
    });
    return true;
}();

} // namespace

void ZVFontRegistry::registerFamily(const QString& family, const QHash<ZVDynamicFont::Variant, ZVDynamicFont>& variants)
{
    // A family registered again keeps its place in the order; only its variants are replaced.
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

RichTextFonts::Face ZVFontRegistry::printedFace(const QString& family, RichTextFonts::Face wanted) const
{
    const auto variants = m_families.constFind(family);
    if (variants == m_families.constEnd() || variants->isEmpty())
        return wanted;
    // A weight above 400 counts as bold: files of weight 500 and 700 both answer a bold request,
    // while 300 and 400 answer a regular one.
    const auto held = [&](RichTextFonts::Face face) {
        return std::any_of(variants->cbegin(), variants->cend(), [face](const ZVDynamicFont& font) {
            return (font.variant().weight > 400) == face.bold && font.variant().italic == face.italic;
        });
    };
    if (held(wanted))
        return wanted;
    // With files for upright 700 and italic 400 only, a request for bold italic finds no regular
    // face and gets bold, the next in this order.
    for (const RichTextFonts::Face face : { RichTextFonts::Face { false, false }, RichTextFonts::Face { true, false },
             RichTextFonts::Face { false, true }, RichTextFonts::Face { true, true } }) {
        if (held(face))
            return face;
    }
    return wanted;
}

bool ZVFontRegistry::verifies(const ZVDynamicFont& font, const QByteArray& data)
{
    // The length is compared first, so a body of the wrong length is not hashed. toHex() writes
    // lower case, hence the lowered digest of the descriptor.
    return data.size() == font.size()
        && QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() == font.sha256().toLower().toLatin1();
}

QFuture<void> ZVFontRegistry::requestFamily(const QString& family)
{
    // The stored future is handed out while the downloads run and also after they failed. Only
    // registerFamily and reset remove it, which is what allows another try.
    if (m_requested.contains(family))
        return m_requested.value(family);
    QList<FutureStep> downloads;
    for (const ZVDynamicFont& font : m_families.value(family)) {
        // The digest is lowered so that the same file written in another case gives the same key.
        // A record whose digest changes gets a new key and is downloaded again.
        const QString file = font.id() + QLatin1Char('/') + font.sha256().toLower();
        if (m_loadedFiles.contains(file)) {
            // Loaded earlier in this run: listed again for whoever keeps the list now.
            if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && !font.fontInfo().isEmpty()) {
                providers->loadedFonts.insert(font.fontInfo());
                providers->loadedFontFiles.insert(font.jobFileName());
            }
            continue;
        }
        if (m_files.contains(file))
            continue;
        // Claimed before the step runs: the family can be registered and requested again while
        // this download still waits in the queue.
        m_files.insert(file);
        downloads << [this, family, font, file, generation = m_generation]() -> QFuture<void> {
            // A reset can come while this step waits behind earlier ones; it then ends without
            // sending a request.
            if (generation != m_generation)
                return QtFuture::makeReadyFuture();
            // A file past the size its record declares is refused before it is read whole.
            return guarded(QCoreApplication::instance(),
                HttpClient::get(HttpClient::rawUrl(font.url()), qMax<qint64>(font.size(), 0)))
                .then(
                    [this, family, font, file, generation](const HttpResponse& response) {
                        // Asked for by a session that has ended since.
                        if (generation != m_generation)
                            return;
                        if (response.statusCode != 200 || !verifies(font, response.body)) {
                            // Without its claim the file is downloaded again once the family has
                            // been registered and requested anew. The other failure branches do
                            // the same.
                            m_files.remove(file);
                            qCWarning(lcZVFontRegistry).noquote()
                                << QStringLiteral("Font file not loaded: ") + font.name();
                            return;
                        }
                        // Registering a font needs the GUI side of the toolkit.
                        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
                            m_files.remove(file);
                            return;
                        }
                        const int id = QFontDatabase::addApplicationFontFromData(response.body);
                        if (id < 0) {
                            m_files.remove(file);
                            qCWarning(lcZVFontRegistry).noquote()
                                << QStringLiteral("Font file not readable: ") + font.name();
                            return;
                        }
                        // The ids are kept because reset needs them to remove the fonts from
                        // QFontDatabase.
                        m_loaded[family] << id;
                        m_loadedFiles.insert(file);
                        // Text set in the registered family draws this file, whatever family the file names.
                        const QStringList inside = QFontDatabase::applicationFontFamilies(id);
                        // A file registered as "A" that calls itself "B" makes QFont map "A" to
                        // "B". Further files of "A" that also hold "B" add no second entry, and a
                        // file that already names "A" needs none.
                        if (!inside.isEmpty() && !inside.contains(family)
                            && !QFont::substitutes(family).contains(inside.first())) {
                            QFont::insertSubstitution(family, inside.first());
                            m_substituted.insert(family);
                        }
                        if (auto* providers = ServiceRegistry::find<MelvaneProviders>();
                            providers && !font.fontInfo().isEmpty()) {
                            providers->loadedFonts.insert(font.fontInfo());
                            providers->loadedFontFiles.insert(font.jobFileName());
                        }
                    })
                .onFailed([this, font, file, generation](const std::exception& error) {
                    // After a reset the new session may have claimed the same file, so a late
                    // failure must not withdraw that claim.
                    if (generation != m_generation)
                        return;
                    m_files.remove(file);
                    qCWarning(lcZVFontRegistry).noquote()
                        << font.name() + QStringLiteral(": ") + QString::fromUtf8(error.what());
                })
                .future();
        };
    }
    // A family that is not registered gives an empty list of steps, and its future is stored all
    // the same; registerFamily removes it when the family arrives.
    const QFuture<void> done = runInSequence(QCoreApplication::instance(), downloads);
    m_requested.insert(family, done);
    return done;
}

void ZVFontRegistry::reset()
{
    // Steps and callbacks that still hold the old number leave the emptied sets alone from here
    // on.
    ++m_generation;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const QList<int>& ids : std::as_const(m_loaded)) {
            for (const int id : ids)
                QFontDatabase::removeApplicationFont(id);
        }
    }
    // removeSubstitutions drops all substitutes of a name, so it is called only for families that
    // were given one here. It has to run before m_substituted is cleared.
    for (const QString& family : std::as_const(m_substituted))
        QFont::removeSubstitutions(family);
    m_substituted.clear();
    m_families.clear();
    m_order.clear();
    m_requested.clear();
    m_loaded.clear();
    m_files.clear();
    m_loadedFiles.clear();
}

void ZVFontRegistry::forgetSession()
{
    instance().reset();
    // The provider's lists are filled by requestFamily and its callbacks but lie outside the
    // registry, so reset alone would leave them filled.
    if (auto* providers = ServiceRegistry::find<MelvaneProviders>()) {
        providers->loadedFonts.clear();
        providers->loadedFontFiles.clear();
    }
}
