/*
 * Takes one gallery window through four tab selections and hands it to the write callback after
 * each, with the path for that picture.
 */
#include "metadata_tabs_screens.h"

#include "dna_tabs_page.h"

bool writeDnaTabsPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    DnaTabsGallery gallery;
    if (!gallery.start())
        return false;
    QWidget* window = gallery.window();
    window->resize(1366, 900);
    window->show();
    const QList<std::pair<QStringList, QString>> pages { { { "sm", "bakeoff" }, "metadata-dna-tabs.png" },
        { { "smNL", "gevel" }, "metadata-dna-tabs-region.png" }, { { "xxNL" }, "metadata-dna-tabs-common.png" },
        { { "ff" }, "metadata-dna-tabs-media.png" } };
    for (const auto& [tabs, name] : pages) {
        // value() gives an empty string past the end of the list, so the entries with one name
        // pass an empty second argument.
        gallery.showTab(tabs.value(0), tabs.value(1));
        write(*window, folder + u'/' + name);
    }
    return true;
}
