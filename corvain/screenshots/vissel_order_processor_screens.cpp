/*
 * Takes one order through the simple order processor and saves a picture of the filled form, the
 * sheet and the result. Values enter form 1 through report(), which sets an editor and then tells
 * the application, and the order matters: the sheet has to be processed before the media and the
 * template are chosen. A failure up to the media value prints a message or returns quietly before
 * the first picture. Later waits are not checked, so the three pictures are then taken in any
 * case.
 */
#include "vissel_order_processor_screens.h"

#include "../tests/shell_fixture.h"
#include "screen_file.h"

#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.h"
#include "core/flux/files_store.h"
#include "core/metadata/metadata_contract.h"
#include "customer/zv_edition_scaffold.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QTest>

#include <cstdio>

namespace {

// The editor of form 1 reports a new value, as its own input does.
bool report(ZVVisselSimpleOrderProcessorApp* app, const QString& name, const QString& value)
{
    // The form may still be building its editors, so the named one gets three seconds to appear.
    // That is the only way this returns false.
    if (!QTest::qWaitFor([&] { return app->form(1)->state()->getEditor(name); }, 3000))
        return false;
    IMetadataEditorState* editor = app->form(1)->state()->getEditor(name);
    editor->setValue(value);
    // The cast goes from the editor's state interface to its component interface and gives null
    // when the object does not have both.
    app->_ON_ValueChanged1(dynamic_cast<IMetadataEditorComponent*>(editor), editor);
    return true;
}

} // namespace

void writeVisselOrderProcessorScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    ShellFixture shell;
    // Uses the shell's records, so it has to be destroyed before shell, which its place after
    // shell ensures.
    FilesStore files(shell.records.get());
    ServiceRegistry::registerExternal<FilesStore>(&files);
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 900);
    if (!shell.login(QStringLiteral("vissel"), QStringLiteral("#25:2"), QStringLiteral("#21:2"), QStringLiteral("Vissel"), {})) {
        std::fprintf(stderr, "login of vissel failed\n");
        return;
    }
    auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
    if (!scaffold)
        return;
    if (QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
        scaffold->closeDrawer();
    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = ZVVisselSimpleOrderProcessorApp::tag });
    ZVVisselSimpleOrderProcessorApp* app = nullptr;
    // Form 1 and its state are part of the condition because report() uses both without checking
    // them.
    if (!QTest::qWaitFor([&] {
            app = shell.window->findChild<ZVVisselSimpleOrderProcessorApp*>();
            return app && app->isVisible() && app->form(1) && app->form(1)->state();
        }, 5000)) {
        std::fprintf(stderr, "the simple order processor did not open\n");
        return;
    }
    // Loads the records the form values below refer to. Each poll calls fetch again and looks at
    // the new result, for at most three seconds per id.
    for (const char* id : { "#31:3800", "#30:3801", "#30:3802" })
        (void)QTest::qWaitFor([&] { return shell.records->actions.fetch.call(QString::fromLatin1(id)).isFinished(); }, 3000);
    QTest::qWait(300);
    // The steps run from left to right and stop at the first failure: the sheet, then more than
    // one column option with processing over, then the media.
    if (!report(app, QStringLiteral("spreadsheet"), QStringLiteral("#31:3800"))
        || !QTest::qWaitFor([app] { return app->columnOptions().size() > 1 && !app->isProcessing(); }, 5000)
        || !report(app, QStringLiteral("media"), QStringLiteral("#30:3802"))) {
        std::fprintf(stderr, "the order sheet was not taken\n");
        return;
    }
    ZVMetadataEditorComboBox* box = nullptr;
    // The widget is looked up again at each poll, as it may not exist yet. If three items never
    // appear, no template is chosen and the run goes on.
    if (QTest::qWaitFor([&] {
            box = qobject_cast<ZVMetadataEditorComboBox*>(app->form(1)->state()->editorWidget(QStringLiteral("template")));
            return box && box->items().size() == 3;
        }, 3000))
        box->choose(QStringLiteral("A5 1-up"));
    (void)QTest::qWaitFor([app] { return !app->isInvalid(); }, 3000);
    saveScreen(*shell.window, folder, QStringLiteral("vissel-order-parameters"), language, 1200);
    app->tabbedPages()->navigateTo(1);
    saveScreen(*shell.window, folder, QStringLiteral("vissel-order-spreadsheet"), language, 1500);
    // No tab is selected after this, so the last picture shows the tab the run leaves open.
    app->_ON_Process();
    (void)QTest::qWaitFor([app] { return app->isResultReady() && !app->outputFolderId().isEmpty(); }, 10000);
    // Once the "Ready" notice has gone.
    saveScreen(*shell.window, folder, QStringLiteral("vissel-order-output"), language, 4000);
}
