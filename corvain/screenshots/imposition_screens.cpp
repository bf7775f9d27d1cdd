/*
 * Opens one demo record in the imposition editor and passes the window to write twice, first as it
 * starts and then with the page boxes shown. The editor is made by the widget factory and placed
 * in a plain window that carries the locale, the models and the navigator context, all set up
 * before it is created. Saving is left to the caller's write function.
 */
#include "imposition_screens.h"

#include "../tests/metadata_session.h"

#include "base/applications/zv_file_record_editor_imposition_app.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/factories/zv_widget_factory.h"
#include "widgets/imposition/zv_imposition_page_preview.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/imposition/zv_imposition_scaffold.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QTest>
#include <QVBoxLayout>

// False means the login failed or the factory gave no imposition editor; write has not been called
// then. True does not promise that the preview was drawn in time.
bool writeImpositionScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    ZVMultiProvider::install(&window,
        { ZVMultiProvider::of<ZVValidationReportModel>([](QObject*) { return new ZVValidationReportModel; }),
            ZVMultiProvider::of<ZVScaffoldModel>([](QObject*) { return new ZVScaffoldModel; }) });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    navigatorKey.setCurrentContext(&window);
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("imposition-screens"));
    parameters.put(QStringLiteral("payload"), session.recordOrEmpty(QStringLiteral("#31:3409")).toString());
    const auto creator = ZVWidgetFactory().factory(ZVFileRecordEditorImpositionApp::tag);
    // A missing creator and a widget of another class both end up as null here.
    auto* app = creator ? qobject_cast<ZVFileRecordEditorImpositionApp*>((*creator)(QString(), parameters)) : nullptr;
    if (!app)
        return false;
    app->setParent(&window);
    layout->addWidget(app);
    window.resize(1366, 768);
    window.show();
    ZVImpositionPagePreview* preview = app->editor()->preview();
    // Waits up to 10 seconds for the preview to hold SVG text. The result is dropped, so the
    // picture is written either way.
    static_cast<void>(QTest::qWaitFor([preview] { return preview->shownSvg().startsWith(QLatin1String("<svg")); }, 10000));
    app->editor()->panels()->_ON_ExpansionChanged(4, false);
    QTest::qWait(800);
    write(window, folder + QStringLiteral("/imposition-editor.png"));
    // Changed only after the first picture, so the boxes belong to the second one alone.
    app->parametersModel()->setShowPageBoxes(true);
    app->editor()->panels()->_ON_ExpansionChanged(7, false);
    QTest::qWait(800);
    write(window, folder + QStringLiteral("/imposition-marks.png"));
    navigatorKey.setCurrentContext(nullptr);
    return true;
}
