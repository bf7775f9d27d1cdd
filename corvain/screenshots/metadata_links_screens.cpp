/*
 * Builds grids of metadata containers from demo records and hands each finished page to the
 * caller's write callback. Every page follows the same road: log in, fetch records, derive
 * parameter sets by copying and changing one, lay them out with linkPage(), show, wait, write. The
 * two accounts are handled in separate blocks, so the first session and its pages are gone before
 * the second login. A failed second login returns false although the first account's pictures have
 * been written by then.
 */
#include "metadata_links_screens.h"

#include "../tests/metadata_session.h"

#include "widgets/metadata/zv_metadata_container.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct LinkPanel
{
    QString caption;
    ZVMetadataContainer::Parameters parameters;
};

// Fills the grid row by row: with two columns, panel 4 lands in row 2, column 0. The layout makes
// the window the parent of the boxes, so the returned pointer owns the whole page.
std::unique_ptr<QWidget> linkPage(const QList<LinkPanel>& panels, int columns = 2)
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    for (qsizetype i = 0; i < panels.size(); ++i) {
        auto* box = new QGroupBox(panels.at(i).caption);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new ZVMetadataContainer(panels.at(i).parameters));
        layout->addStretch(1);
        grid->addWidget(box, int(i / columns), int(i % columns));
    }
    return window;
}

// Must come before write, since the links would otherwise be grabbed without their paths. The wait
// is a fixed time, not a check that the paths arrived.
void show(QWidget& window, int height)
{
    window.resize(1366, height);
    window.show();
    // The paths come from the server after the first frame.
    QTest::qWait(800);
}

} // namespace

bool writeMetadataLinkPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    {
        MetadataSession demo;
        if (!demo.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
            return false;
        ZVMetadataContainer::Parameters edit;
        // A record that can't be fetched becomes an empty object, so the page is still drawn, with
        // an empty panel.
        edit.entity = demo.record(QStringLiteral("#31:3003")).value_or(DatabaseObject());
        edit.hideFileType = true;
        // Copied after the entity and hideFileType are set, so the variants differ from edit in
        // one setting each.
        ZVMetadataContainer::Parameters view = edit;
        view.mode = ZVMetadataContainerMode::view;
        ZVMetadataContainer::Parameters disabled = edit;
        disabled.disabled = true;
        auto links = linkPage({ { QStringLiteral("Links, mode view"), view }, { QStringLiteral("Links, mode edit"), edit },
            { QStringLiteral("Links, mode edit, disabled"), disabled } });
        show(*links, 700);
        write(*links, folder + QStringLiteral("/metadata-links.png"));

        // Each article adds its shop view and then its form view, so in two columns the two views
        // of one article stand side by side, three rows in all.
        QList<LinkPanel> articles;
        for (const auto& [id, caption] : QList<std::pair<QString, QString>> {
                 { QStringLiteral("#31:3030"), QStringLiteral("Article with a limit of 5, shop view") },
                 { QStringLiteral("#31:3031"), QStringLiteral("Article with steppers and a trunk, shop view") },
                 { QStringLiteral("#31:3032"), QStringLiteral("Article with a limit of 0, shop view") } }) {
            ZVMetadataContainer::Parameters shop;
            shop.entity = demo.record(id).value_or(DatabaseObject());
            shop.mode = ZVMetadataContainerMode::view;
            shop.viewtype = ViewType::shop;
            shop.hideFileType = true;
            articles << LinkPanel { caption, shop };
            ZVMetadataContainer::Parameters form = shop;
            form.viewtype = ViewType::form;
            // Swaps the part after the last comma: "Article with a limit of 5, shop view" becomes
            // "Article with a limit of 5, form view". A caption without a comma would be kept
            // whole, as left() returns the full string for -1.
            articles << LinkPanel { caption.left(caption.lastIndexOf(u',')) + QStringLiteral(", form view"), form };
        }
        auto shop = linkPage(articles);
        show(*shop, 760);
        write(*shop, folder + QStringLiteral("/metadata-order-buttons.png"));
    }
    {
        MetadataSession drumm;
        if (!drumm.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")))
            return false;
        ZVMetadataContainer::Parameters edit;
        edit.entity = drumm.record(QStringLiteral("#31:3022")).value_or(DatabaseObject());
        edit.hideFileType = true;
        ZVMetadataContainer::Parameters view = edit;
        view.mode = ZVMetadataContainerMode::view;
        auto page = linkPage({ { QStringLiteral("Drumm shop link, mode view"), view },
            { QStringLiteral("Drumm shop link, mode edit"), edit } });
        show(*page, 300);
        write(*page, folder + QStringLiteral("/metadata-dna-link.png"));
    }
    return true;
}
