/*
 * Photographs the settings forms in two passes over one logged-in gallery: first the gallery
 * window with two chosen forms, then loose pages of form panels in both modes. The caller's write
 * callback receives a shown window and the full path, so waiting and saving are left to it.
 */
#include "metadata_forms_screens.h"

#include "metadata_forms_page.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"

#include <algorithm>
#include <memory>

bool writeMetadataFormPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    MetadataFormsGallery gallery;
    if (!gallery.start())
        return false;
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    const QList<DatabaseObject> all = gallery.definitions();
    QList<DatabaseObject> forms;
    for (const DatabaseObject& definition : all) {
        if (definition.name().startsWith(QLatin1String("form_")))
            forms << definition;
    }
    // These go through the whole gallery page; the panels below show the forms alone.
    const QStringList shown { QStringLiteral("form_kleur"), QStringLiteral("form_aantal") };
    for (const QString& name : shown) {
        const auto found = std::find_if(all.cbegin(), all.cend(),
            [&name](const DatabaseObject& definition) { return definition.name() == name; });
        // The position is counted in all, not in the filtered forms list, because choose() is
        // given an index into the gallery's complete list of definitions.
        gallery.choose(int(found - all.cbegin()));
        gallery.window()->resize(1366, 900);
        gallery.window()->show();
        write(*gallery.window(), folder + QStringLiteral("/metadata-forms-gallery-") + name + QStringLiteral(".png"));
    }
    gallery.window()->hide();
    constexpr int perPage = 6;
    // Six forms go on a page, and each page is written twice. With 14 forms, first runs 0, 6, 12,
    // giving pages 1 to 3, and mid(12, 6) returns just the last two.
    for (int first = 0; first < forms.size(); first += perPage) {
        for (const ZVMetadataContainerMode mode : { ZVMetadataContainerMode::edit, ZVMetadataContainerMode::view }) {
            std::unique_ptr<QWidget> page(MetadataFormsGallery::panels(forms.mid(first, perPage), mode));
            page->resize(1366, page->sizeHint().height());
            page->show();
            write(*page,
                folder + QStringLiteral("/metadata-forms-%1-%2.png")
                             .arg(mode == ZVMetadataContainerMode::edit ? QStringLiteral("edit") : QStringLiteral("view"))
                             .arg(first / perPage + 1));
        }
    }
    return true;
}
