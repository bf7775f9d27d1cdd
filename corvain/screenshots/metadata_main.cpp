// Logs in as the maker and as Drumm against the in-process test server, offscreen, and writes pages of metadata
// containers over demo records to PNG files: a file in form view in both modes, disabled and inactive, with a
// validation report, in list view, a file with number, check-box, date and choice fields, a file with stock fields, and a Drumm file whose
// rules hide and derive fields.
#include "../tests/metadata_session.h"
#include "metadata_row_views_page.h"
#include "metadata_forms_screens.h"
#include "plumetta_editor_screens.h"
#include "imposition_screens.h"
#include "metadata_tabs_screens.h"
#include "metadata_links_screens.h"
#include "record_panels_screens.h"
#include "batch_record_editor_screens.h"
#include "test_md_pages_screens.h"

#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/pickers/zv_date_picker_dialog.h"

#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Gives the window 300 ms of event loop to lay out and paint before the grab. The path goes to
// stdout when saved; a failed save goes to stderr and the run carries on, so the exit code does
// not show it.
void write(QWidget& window, const QString& path)
{
    QTest::qWait(300);
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Builds a validation report with a single error for one field. For titel the schema pointer
// becomes /properties/titel and the instance pointer /titel. Both arguments are filled in by one
// arg() call, so a percent sign with a digit in the field name is not replaced again. They enter
// the JSON text unescaped, so pass plain text without quotes or backslashes.
JsonObjectV2 report(const QString& field, const QString& message)
{
    return JsonObjectV2::fromJsonString(QStringLiteral(R"({"objects": [{"level": "error", "schema": {"loadingURI": "#",
        "pointer": "/properties/%1"}, "instance": {"pointer": "/%1"}, "domain": "validation", "keyword": "type",
        "message": "%2"}]})")
                                            .arg(field, message));
}

// One captioned container on a page. The parameters are held by value, so variants copied from one
// another can be changed independently.
struct Panel
{
    QString caption;
    ZVMetadataContainer::Parameters parameters;
    // Stays empty for panels listed with just a caption and parameters; page() then leaves the
    // container's state alone.
    std::optional<JsonObjectV2> report {};
};

// The panels side by side, two to a row, each under its caption.
std::unique_ptr<QWidget> page(const QList<Panel>& panels)
{
    auto window = std::make_unique<QWidget>();
    // Child widgets inherit the window's locale unless they set their own, so this one call covers
    // the boxes and containers added below.
    window->setLocale(QLocale(QStringLiteral("nl_NL")));
    auto* grid = new QGridLayout(window.get());
    int index = 0;
    for (const Panel& panel : panels) {
        auto* box = new QGroupBox(panel.caption);
        auto* layout = new QVBoxLayout(box);
        auto* container = new ZVMetadataContainer(panel.parameters);
        // The report goes in through the container's state, before the page is shown, so the first
        // frame can already include it.
        if (panel.report)
            container->state()->doUpdateValidationReport(*panel.report);
        layout->addWidget(container);
        layout->addStretch(1);
        // Two to a row: the fifth panel, index 4, goes to row 2, column 0. Top alignment keeps a
        // short box at its own height next to a taller neighbour instead of stretching it over the
        // row.
        grid->addWidget(box, index / 2, index % 2, Qt::AlignTop);
        ++index;
    }
    return window;
}

} // namespace

// Works through three logins in turn, each in its own block, and then calls the writers of the
// other page groups. A failed login in one of the three blocks ends the run with exit code 1; a
// failure in a later writer is only reported.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    // The applier holds a pointer to the model and is declared after it, so it is destroyed first.
    // Both stay alive until main ends, past every window built below.
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);

    {
        // The block bounds the session's life. Pages declared after it are destroyed before it, so
        // no container outlives the session it was built under.
        MetadataSession maker;
        if (!maker.logIn(QStringLiteral("demo"), QStringLiteral("demo"))) {
            std::fprintf(stderr, "login of demo failed\n");
            return 1;
        }
        // A record that isn't found turns into an empty object instead of stopping the run, so an
        // empty panel in a picture points to a missing record.
        const DatabaseObject file = maker.record(QStringLiteral("#31:300")).value_or(DatabaseObject());
        const DatabaseObject inactive = maker.record(QStringLiteral("#31:304")).value_or(DatabaseObject());
        // The base for this block's parameter sets: each variant is a copy with a few changes. A
        // setting added here reaches all of them, provided it is set before the copies are made.
        ZVMetadataContainer::Parameters edit;
        edit.entity = file;
        edit.hideFileType = true;
        ZVMetadataContainer::Parameters view = edit;
        view.mode = ZVMetadataContainerMode::view;
        view.showInactive = true;
        ZVMetadataContainer::Parameters disabled = edit;
        disabled.disabled = true;
        // Only the record differs from edit; the mode is left as it was, so what looks different
        // in this panel comes from the record being inactive.
        ZVMetadataContainer::Parameters archived = edit;
        archived.entity = inactive;
        ZVMetadataContainer::Parameters list = edit;
        list.viewtype = ViewType::list;
        // Copied from view, not from list, so it keeps showInactive as well as the view mode.
        ZVMetadataContainer::Parameters listView = view;
        listView.viewtype = ViewType::list;
        auto form = page({ { QStringLiteral("Form, mode edit"), edit },
            { QStringLiteral("Form, mode view (inactive definitions shown)"), view },
            { QStringLiteral("Form, disabled"), disabled },
            { QStringLiteral("Form, inactive record"), archived },
            { QStringLiteral("Form with a validation report"), edit,
                report(QStringLiteral("titel"), QStringLiteral("Voer een tekst van minimaal 1 tekens in")) } });
        // The height comes from the layout's own hint, so the grab holds all panels without
        // scrolling, however many rows there are. The width is fixed, the same for each page.
        form->resize(1366, form->sizeHint().height());
        form->show();
        write(*form, folder + QStringLiteral("/metadata-form.png"));
        auto lists = page({ { QStringLiteral("List, mode edit"), list }, { QStringLiteral("List, mode view"), listView } });
        lists->resize(1366, lists->sizeHint().height());
        lists->show();
        write(*lists, folder + QStringLiteral("/metadata-list.png"));
        ZVMetadataContainer::Parameters kinds = edit;
        kinds.entity = maker.record(QStringLiteral("#31:900")).value_or(DatabaseObject());
        ZVMetadataContainer::Parameters kindsView = kinds;
        kindsView.mode = ZVMetadataContainerMode::view;
        // Same settings as kinds, but with a record that has nothing stored, to show how the
        // fields look without values.
        ZVMetadataContainer::Parameters empty = edit;
        empty.entity = maker.record(QStringLiteral("#31:901")).value_or(DatabaseObject());
        ZVMetadataContainer::Parameters emptyView = empty;
        emptyView.mode = ZVMetadataContainerMode::view;
        auto texts = page({ { QStringLiteral("Locale texts, workflow and JSON, mode edit"), kinds },
            { QStringLiteral("Locale texts, workflow and JSON, mode view"), kindsView },
            { QStringLiteral("Nothing stored, mode edit"), empty },
            { QStringLiteral("Nothing stored, mode view"), emptyView } });
        texts->resize(1366, texts->sizeHint().height());
        texts->show();
        write(*texts, folder + QStringLiteral("/metadata-locale-workflow-json.png"));
    }
    {
        MetadataSession values;
        if (!values.logIn(QStringLiteral("demo"), QStringLiteral("demo"))) {
            std::fprintf(stderr, "login of demo failed\n");
            return 1;
        }
        // This sets the application's locale model; the locale that page() gives its window is a
        // separate, Qt-side setting. It is done before the containers of this block are built.
        ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
        ZVMetadataContainer::Parameters order;
        order.entity = values.record(QStringLiteral("#31:800")).value_or(DatabaseObject());
        order.hideFileType = true;
        ZVMetadataContainer::Parameters orderView = order;
        orderView.mode = ZVMetadataContainerMode::view;
        // Starts from orderView, so the imported values are shown in mode view, while the inactive
        // record below starts from order and keeps the edit mode.
        ZVMetadataContainer::Parameters imported = orderView;
        imported.entity = values.record(QStringLiteral("#31:802")).value_or(DatabaseObject());
        ZVMetadataContainer::Parameters archived = order;
        archived.entity = values.record(QStringLiteral("#31:801")).value_or(DatabaseObject());
        auto numbers = page({ { QStringLiteral("Numbers, check boxes, dates and choices, mode edit"), order },
            { QStringLiteral("The same, mode view"), orderView },
            { QStringLiteral("Values an import wrote (7.0, \"2,5\", \"ja\"), mode view"), imported },
            { QStringLiteral("Inactive record: only its active switch is editable"), archived } });
        numbers->resize(1366, numbers->sizeHint().height());
        numbers->show();
        write(*numbers, folder + QStringLiteral("/metadata-values.png"));
        // A window of its own, not made by page(), so it needs its locale and texts passed in. The
        // initial date is fixed rather than today's, so the dialog gets the same one on every run,
        // and it lies between the first and last date. It is opened with show(), which returns at
        // once, so that the next line can grab it.
        ZVDatePickerDialog picker({ .firstDate = QDate(1970, 1, 1),
            .lastDate = QDate(2100, 1, 1),
            .initialDate = QDate(2026, 3, 7),
            .locale = QLocale(QStringLiteral("nl_NL")),
            .helpText = QStringLiteral("Selecteer datum"),
            .cancelText = QStringLiteral("Annuleren") });
        picker.show();
        write(picker, folder + QStringLiteral("/metadata-date-picker.png"));
        ZVMetadataContainer::Parameters stock;
        stock.entity = values.record(QStringLiteral("#31:1200")).value_or(DatabaseObject());
        stock.hideFileType = true;
        ZVMetadataContainer::Parameters stockView = stock;
        stockView.mode = ZVMetadataContainerMode::view;
        // Copied from stock, not stockView, so the second item is in mode edit again.
        ZVMetadataContainer::Parameters stockObject = stock;
        stockObject.entity = values.record(QStringLiteral("#31:1201")).value_or(DatabaseObject());
        auto stocks = page({ { QStringLiteral("Stock item, mode edit"), stock },
            { QStringLiteral("Stock figure from the server, mode view"), stockView },
            { QStringLiteral("Another stock item, mode edit"), stockObject } });
        stocks->resize(1366, stocks->sizeHint().height());
        stocks->show();
        write(*stocks, folder + QStringLiteral("/metadata-stock.png"));
    }
    {
        MetadataSession drumm;
        if (!drumm.logIn(QStringLiteral("drumm"), QStringLiteral("drumm"))) {
            std::fprintf(stderr, "login of drumm failed\n");
            return 1;
        }
        // Drumm's providers are brought in after the login and before page() builds the
        // containers, so these panels are built with them in place. The demo pages above were
        // drawn without them.
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        // Going by the captions, outside is the file under DNA, where the rules apply, and inside
        // the one under _system. Both carry the same rootFolder and settings, so the difference
        // between the panels comes from the record alone.
        ZVMetadataContainer::Parameters outside;
        outside.entity = drumm.record(QStringLiteral("#31:302")).value_or(DatabaseObject());
        outside.rootFolder = QStringLiteral("DNA");
        outside.hideFileType = true;
        ZVMetadataContainer::Parameters inside = outside;
        inside.entity = drumm.record(QStringLiteral("#31:303")).value_or(DatabaseObject());
        auto rules = page({ { QStringLiteral("Drumm file under DNA: rules apply"), outside },
            { QStringLiteral("Drumm file under _system: no rules"), inside } });
        rules->resize(1366, rules->sizeHint().height());
        rules->show();
        write(*rules, folder + QStringLiteral("/metadata-drumm-rules.png"));
    }
    // From here on each writer does its own login, after the sessions above have ended. False is
    // reported on stderr and the next writer still runs, so one failed group does not cost the
    // others their pictures.
    if (!writeMetadataRowViewPages(folder))
        std::fprintf(stderr, "login of demo failed for the row views\n");
    // The lambda passes this file's write to the writer, so its pages get the same 300 ms wait and
    // the same line on stdout as the ones above.
    if (!writeMetadataFormPages(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of demo failed for the settings forms\n");
    if (!writePlumettaEditorScreens(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of torvin failed for the template designer\n");
    if (!writeImpositionScreens(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of demo failed for the imposition editor\n");
    if (!writeDnaTabsPages(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of drumm failed for the DNA tabs\n");
    if (!writeMetadataLinkPages(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "a login failed for the link pages\n");
    if (!writeRecordPanelScreens(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of drumm failed for the record panels\n");
    if (!writeBatchRecordEditorScreens(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of drumm failed for the batch record editor\n");
    if (!writeTestMdPages(folder, [](QWidget& window, const QString& path) { write(window, path); }))
        std::fprintf(stderr, "login of demo failed for the test bench's metadata pages\n");
    // Reached even when writers above reported a failure, so a caller has to read stderr to learn
    // whether the set of pictures is complete.
    return 0;
}
