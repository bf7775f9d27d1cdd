/*
 * Finds the customer's "Fonts" folder on the server, lists its files and hands the active ones to
 * the font registry. doLoadFonts chains the two server calls and completes its future on success
 * and failure alike; failures are only logged. _loadFonts then turns each file's description into
 * a ZVDynamicFont, groups the fonts by family and registers and requests the families. Events on
 * the local bus mark the start and end of a run that has files.
 */
#include "core/fonts/zv_font_loader_mixin.h"

#include "core/fonts/zv_dynamic_font.h"
#include "core/fonts/zv_font_registry.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMap>
#include <QPromise>

#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcZVFontLoaderMixin, "ZVFontLoaderMixin", QtWarningMsg)

namespace {

QString fontLoaderCustomerId()
{
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    return user ? user->customerId() : QString();
}

QString fontFailureText(const std::exception& error)
{
    // An ErrorResult gives its own text; other exceptions give what().
    if (const auto* failed = dynamic_cast<const ErrorResult*>(&error))
        return failed->toString();
    return QString::fromUtf8(error.what());
}

} // namespace

QFuture<void> ZVFontLoaderMixin::doLoadFonts()
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // Shared by the success and failure paths. If _loadFonts throws after the future has finished,
    // the failure handler calls this again and the check makes it a no-op.
    const auto finish = [done] {
        if (!done->future().isFinished())
            done->finish();
    };
    // The mixin is no QObject, so the application object serves as context. The continuations
    // capture this, so the loader must outlive both calls.
    QObject* context = QCoreApplication::instance();
    // Read once, so the folder and its files are asked for under the same customer even if the
    // user changes in between.
    const QString customer = fontLoaderCustomerId();
    FolderPersisterGetFolderByNameParameters folder;
    folder.customer(customer);
    folder.name(QStringLiteral("Fonts"));
    guarded(context, Melvane::_singleton().FolderPersister().GetFolderByName(folder))
        .then([this, context, customer, finish](const FolderPersisterGetFolderByNameResult& found) {
            FilePersisterGetFilesFromFolderIdParameters files;
            files.customer(customer);
            files.folder(found.recordId());
            files.lazy(false);
            files.withFileSize(true);
            files.withSha256hash(true);
            // The filter below reads "active", and _loadFonts reads the name, hash, size and
            // "_fontInfo"; keep this list in step with them.
            files.withSelectedFields(
                QStringList { QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("encoding"),
                    QStringLiteral("hash"), QStringLiteral("size"), QStringLiteral("_fontInfo") });
            guarded(context, Melvane::_singleton().FilePersister().GetFilesFromFolderId(files))
                .then([this, finish](const FilePersisterGetFilesFromFolderIdResult& answer) {
                    QList<JsonObjectV2> active;
                    for (const JsonObjectV2& file : answer.json().getObjects(QStringLiteral("objects"))) {
                        // A file without an "active" field counts as 0 and is left out.
                        if (file.getNumber(QStringLiteral("active"), 0).toDouble() > 0)
                            active << file;
                    }
                    // Finished before the fonts are registered: the future stands for the fetched
                    // list, and a caller must not take it as a sign that the fonts are usable.
                    finish();
                    _loadFonts(active);
                })
                .onFailed([finish](const std::exception& error) {
                    qCDebug(lcZVFontLoaderMixin).noquote() << fontFailureText(error);
                    finish();
                });
        })
        .onFailed([finish](const std::exception& error) {
            qCDebug(lcZVFontLoaderMixin).noquote() << fontFailureText(error);
            finish();
        });
    return done->future();
}

void ZVFontLoaderMixin::_loadFonts(const QList<JsonObjectV2>& files)
{
    MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>();
    // Returns before the first event, so an empty list announces neither a start nor an end.
    if (files.isEmpty()) {
        qCDebug(lcZVFontLoaderMixin) << "Fonts loaded:" << (providers ? providers->loadedFonts.size() : 0);
        return;
    }
    if (bus)
        bus->FontLoaderEventHandling.FireFontsToLoad();
    // Family name to its variants; the map is sorted, so families are registered in name order.
    QMap<QString, QHash<ZVDynamicFont::Variant, ZVDynamicFont>> families;
    for (const JsonObjectV2& file : files) {
        const QString name = file.getString(QStringLiteral("name"));
        const JsonValue described = file[QStringLiteral("_fontInfo")];
        // Null is let through and described by the file name below; a number or an object skips
        // the file.
        if (!described.isNull() && !described.isString()) {
            qCWarning(lcZVFontLoaderMixin).noquote() << name + QStringLiteral(": the font description is no text");
            continue;
        }
        // A file that describes nothing is known by its name, so that the text set in it is printed with it.
        QString info = described.toText();
        if (info.isEmpty())
            info = ZVDynamicFont::describedByName(name);
        // Looked up by the whole description, the same text that setFontInfo gets below, so both
        // must keep one form.
        if (providers && providers->loadedFonts.contains(info)) {
            qCDebug(lcZVFontLoaderMixin).noquote() << QStringLiteral("  (sync) Font ") + name + " already loaded";
            continue;
        }
        const QStringList parts = info.split(QLatin1Char(','));
        // A description the descriptor refuses skips that file only.
        try {
            // Must come before parts.at(2), which does not throw on a short list. "Foo,bold" has
            // two parts and is refused; parts after the third are ignored.
            if (parts.size() < 3)
                throw std::invalid_argument("a font description needs family, style and weight");
            ZVDynamicFont font(file.getString(QStringLiteral("@rid")), name, parts.at(0), parts.at(1), parts.at(2),
                file.getString(QStringLiteral("hash")), file.getInteger(QStringLiteral("size")));
            qCDebug(lcZVFontLoaderMixin).noquote() << QStringLiteral("  (sync) Font ") + name + " loading";
            // Listed as available by the registry once the file has been verified and loaded.
            font.setFontInfo(info);
            // One font per variant: a later file of the same family, weight and slant replaces the
            // earlier one. "Foo,normal,normal" and "Foo,normal,italic" both mean upright 400, so
            // they share a place.
            families[font.family()].insert(font.variant(), font);
        } catch (const std::exception& error) {
            qCWarning(lcZVFontLoaderMixin).noquote() << name + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    ZVFontRegistry& registry = ZVFontRegistry::instance();
    // Empty when each file was skipped or already loaded; the registry is then left alone, but the
    // closing event still fires.
    if (!families.isEmpty()) {
        for (auto family = families.cbegin(); family != families.cend(); ++family)
            registry.registerFamily(family.key(), family.value());
        // Starts only after all families of this run are registered, and walks the registry's own
        // list, not the local map.
        for (const QString& family : registry.families()) {
            qCDebug(lcZVFontLoaderMixin).noquote() << QStringLiteral("Font family loaded: ") + family;
            (void)registry.requestFamily(family);
        }
    }
    // What requestFamily returns is discarded above, so this event does not wait on it.
    if (bus)
        bus->FontLoaderEventHandling.FireFontLoaded();
}
