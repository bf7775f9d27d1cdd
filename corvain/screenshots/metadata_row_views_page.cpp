/*
 * Fills parameter sets for a handful of demo records and draws them as captioned metadata
 * containers, one PNG file per page. A single logged-in session supplies the records; variants of
 * a view are copied from a finished parameter set and then changed in the one or two fields that
 * differ. Each batch of panels goes to writePage, which builds a window in two columns, lets it
 * settle and grabs it. The session has to be logged in before the first record is asked for, and a
 * failed login ends the run before any page is written.
 */
#include "metadata_row_views_page.h"

#include "../tests/metadata_session.h"

#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_resource_lock_icon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// One box of a page. The grid has two columns, so columnSpan is 1 for half the width or 2 for a
// row of its own.
struct Panel
{
    QString caption;
    ZVMetadataContainer::Parameters parameters;
    int columnSpan = 1;
};

void writePage(const QList<Panel>& panels, const QString& path)
{
    QWidget window;
    // Child widgets inherit the locale of their parent, so it is set before the boxes are made.
    window.setLocale(QLocale(QStringLiteral("nl_NL")));
    auto* grid = new QGridLayout(&window);
    int row = 0;
    int column = 0;
    for (const Panel& panel : panels) {
        auto* box = new QGroupBox(panel.caption, &window);
        auto* layout = new QVBoxLayout(box);
        // Made inside the window, so that the system fields are labelled in its language.
        layout->addWidget(new ZVMetadataContainer(panel.parameters, box));
        layout->addStretch(1);
        // A panel that no longer fits starts a new row. Spans of 2, 2, 2, 1, 1 land in rows 0, 1,
        // 2, 3, 3: after the first 1 the column is 1, and 1 + 1 is not more than 2, so the last
        // panel goes beside it.
        if (column + panel.columnSpan > 2) {
            ++row;
            column = 0;
        }
        grid->addWidget(box, row, column, 1, panel.columnSpan, Qt::AlignTop);
        column += panel.columnSpan;
    }
    // The size hint is read after the grid is filled, so the height follows the panels while the
    // width stays at 1366.
    window.resize(1366, window.sizeHint().height());
    window.show();
    // Runs the event loop for a while, so that layout, painting and late results are done before
    // the grab.
    QTest::qWait(600);
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

bool writeMetadataRowViewPages(const QString& folder)
{
    MetadataSession maker;
    // The file of durations and times, whose definitions have system input types, is the tests' own.
    maker.session->extraFixtures << QFINDTESTDATA("../tests/fixtures/system_type_definitions.json");
    if (!maker.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    // An id that is not found gives an empty DatabaseObject, so the page is still written with
    // that panel in it. The lambda refers to maker and must not outlive it.
    const auto record = [&maker](const char* id) {
        return maker.record(QString::fromLatin1(id)).value_or(DatabaseObject());
    };
    // Makes new icons on each call, so no two rows share one. Call it again for a second row
    // instead of copying a returned set, because the copy would hold the same icon pointers.
    const auto rowOf = [](DatabaseObject entity, ViewType viewType, QStringList fields) {
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = entity;
        parameters.viewtype = viewType;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.showSystemFields = true;
        parameters.fields = std::move(fields);
        parameters.prefixItems = { new ZVResourceLockIcon(entity.recordId()) };
        // The callbacks do nothing, as the icons are only photographed; the file icon's callback
        // has to return a future, so it gets one that is already finished.
        parameters.suffixItems = { new ZVItemInfoIcon(entity, [] {}),
            new ZVFileContentIcon(entity.recordId(), [] { return QtFuture::makeReadyFuture(); }) };
        return parameters;
    };
    const QStringList columns { "name", "titel", "_fileType", "_persistTime" };
    QList<Panel> rows;
    for (const char* id : { "#31:700", "#31:701", "#31:704" })
        rows << Panel { QStringLiteral("Table row ") + QString::fromLatin1(id), rowOf(record(id), ViewType::table, columns), 2 };
    rows << Panel { QStringLiteral("Table row: a field the file does not list (artikelcode)"),
        rowOf(record("#31:700"), ViewType::table, { "name", "artikelcode", "_persistTime" }), 2 };
    rows << Panel { QStringLiteral("Grid row #31:704 (durations and times)"),
        rowOf(record("#31:704"), ViewType::grid, { "name", "verwerkingsduur", "starttijd", "_persistTime" }), 2 };
    writePage(rows, folder + QStringLiteral("/metadata-rows.png"));

    ZVMetadataContainer::Parameters tile;
    tile.entity = record("#31:700");
    tile.viewtype = ViewType::tile;
    tile.mode = ZVMetadataContainerMode::view;
    tile.showSystemFields = true;
    tile.fields = { "name", "titel", "beschrijving" };
    // Copied once the shared fields are set, so the two tiles differ in mode alone. No icons were
    // put into this set, so the copy shares none.
    ZVMetadataContainer::Parameters tileEdit = tile;
    tileEdit.mode = ZVMetadataContainerMode::edit;
    ZVMetadataContainer::Parameters shop;
    shop.entity = record("#31:702");
    shop.viewtype = ViewType::shop;
    shop.mode = ZVMetadataContainerMode::view;
    shop.fields = { "titel", "artikelcode", "beschrijving", "bestelknop" };
    ZVMetadataContainer::Parameters shop2 = shop;
    shop2.entity = record("#31:703");
    // These panels leave columnSpan at 1, which gives two rows of two.
    writePage({ { QStringLiteral("Tile, mode view, system fields"), tile },
                  { QStringLiteral("Tile, mode edit"), tileEdit },
                  { QStringLiteral("Shop tile: visitekaartjes"), shop },
                  { QStringLiteral("Shop tile: briefpapier"), shop2 } },
        folder + QStringLiteral("/metadata-tiles.png"));

    ZVMetadataContainer::Parameters line;
    line.entity = record("#36:700");
    line.viewtype = ViewType::orderLine;
    line.mode = ZVMetadataContainerMode::view;
    ZVMetadataContainer::Parameters lineEdit = line;
    lineEdit.entity = record("#36:701");
    lineEdit.mode = ZVMetadataContainerMode::edit;
    ZVMetadataContainer::Parameters lineFixed = line;
    lineFixed.orderLineDeletable = false;
    // The forms set neither a view type nor a list of fields and so keep the defaults of
    // Parameters.
    ZVMetadataContainer::Parameters form;
    form.entity = record("#31:701");
    form.mode = ZVMetadataContainerMode::view;
    form.showSystemFields = true;
    ZVMetadataContainer::Parameters formEdit = form;
    // The same record is also shown in view mode on this page; the clone gives the edit form an
    // object of its own.
    formEdit.entity = record("#31:701").clone();
    formEdit.mode = ZVMetadataContainerMode::edit;
    writePage({ { QStringLiteral("Order line, mode view"), line, 2 },
                  { QStringLiteral("Order line, mode edit"), lineEdit, 2 },
                  { QStringLiteral("Order line without the trash button"), lineFixed, 2 },
                  { QStringLiteral("Form, mode view: system fields"), form },
                  { QStringLiteral("Form, mode edit: the file-type dropdown"), formEdit } },
        folder + QStringLiteral("/metadata-order-lines.png"));
    // True means that the login passed. A page that could not be saved is reported on standard
    // error by writePage and does not change the result.
    return true;
}
