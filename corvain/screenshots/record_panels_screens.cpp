#include "record_panels_screens.h"

#include "metadata_session.h"

#include "base/slideouts/zv_record_viewer_slideout.h"
#include "core/application/application.h"
#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include <QTest>

namespace {

JsonObjectV2 launch(const DatabaseObject& record)
{
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("record-panel-screen"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), false);
    parameters.put(QStringLiteral("payload"), DatabaseObject(record).toString());
    return parameters;
}

template <typename Panel> void shoot(MetadataSession& session, const QString& rid, const QString& path,
    const std::function<void(QWidget&, const QString&)>& write)
{
    QWidget window;
    window.resize(1366, 768);
    auto* panel = new Panel(launch(session.recordOrEmpty(rid)), &window);
    panel->resize(window.size());
    window.show();
    QTest::qWait(2500);
    write(window, path);
}

} // namespace

bool writeRecordPanelScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin")))
        return false;
    auto* application = dynamic_cast<Application*>(ServiceRegistry::find<IApplication>());
    if (application)
        application->dnaLabels() = JsonObjectV2();
    shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2501"), folder + QStringLiteral("/record-panel-file-editor.png"), write);
    shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2500"), folder + QStringLiteral("/record-panel-file-previews.png"), write);
    shoot<ZVFileRecordViewerSlideout>(session, QStringLiteral("#31:2501"), folder + QStringLiteral("/record-panel-file-viewer.png"), write);
    shoot<ZVFolderRecordViewerSlideout>(session, QStringLiteral("#30:2501"), folder + QStringLiteral("/record-panel-folder-viewer.png"), write);
    if (application)
        application->dnaLabels().put(QStringLiteral("regio"), QStringLiteral("Regio"));
    shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2000"), folder + QStringLiteral("/record-panel-dna-editor.png"), write);
    return true;
}
