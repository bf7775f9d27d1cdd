/*
 * Builds record panels one at a time in a bare window and hands each to the write callback, five
 * for each of two languages. Each language starts with a new session, which logs in, takes over
 * the customer's providers, loads the labels and sets the locale, in that order, before the first
 * panel is made. A panel gets its record as it would on a launch, as text inside a JSON object.
 */
#include "record_panels_screens.h"

#include "metadata_session.h"

#include "base/slideouts/zv_record_viewer_slideout.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include <pkg_locale/model/zv_locale_model.h>

#include <QTest>

namespace {

JsonObjectV2 launch(const DatabaseObject& record)
{
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("record-panel-screen"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), false);
    // The payload is the record's text, taken from a copy so that the caller's record is not
    // touched.
    parameters.put(QStringLiteral("payload"), DatabaseObject(record).toString());
    return parameters;
}

// Panel can be any widget class that is constructed from launch parameters and a parent. Window
// and panel are destroyed on return, so each picture starts from nothing.
template <typename Panel> void shoot(MetadataSession& session, const QString& rid, const QString& path,
    const std::function<void(QWidget&, const QString&)>& write)
{
    QWidget window;
    window.resize(1366, 768);
    auto* panel = new Panel(launch(session.recordOrEmpty(rid)), &window);
    // No layout holds the panel, so it gets the window's size by hand and would not follow a later
    // resize.
    panel->resize(window.size());
    window.show();
    // A fixed pause in which the panel can load; nothing is tested, so a slower panel is
    // photographed as it stands.
    QTest::qWait(2500);
    write(window, path);
}

} // namespace

bool writeRecordPanelScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    for (const QString& language : { QStringLiteral("en"), QStringLiteral("nl") }) {
        // A Drumm user after the login: the edition's rules and the label tree of the customer's label files.
        MetadataSession session;
        // A failure in the second round also returns false, although the English pictures have
        // been written by then.
        if (!session.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")))
            return false;
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        if (!session.loadLabels())
            return false;
        ServiceRegistry::get<ZVLocaleModel>().setLocale(
            language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        // For "file-editor" in Dutch this gives record-panel-file-editor-nl.png in the folder.
        const auto path = [&](const QString& name) -> QString {
            return folder + QStringLiteral("/record-panel-") + name + u'-' + language + QStringLiteral(".png");
        };
        shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2501"), path(QStringLiteral("file-editor")), write);
        shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2500"), path(QStringLiteral("file-previews")), write);
        shoot<ZVFileRecordViewerSlideout>(session, QStringLiteral("#31:2501"), path(QStringLiteral("file-viewer")), write);
        shoot<ZVFolderRecordViewerSlideout>(session, QStringLiteral("#30:2501"), path(QStringLiteral("folder-viewer")), write);
        // A shop in the DNA folder: full width, in the tabs of the label tree.
        shoot<ZVFileRecordEditorSlideout>(session, QStringLiteral("#31:2000"), path(QStringLiteral("dna-editor")), write);
    }
    return true;
}
