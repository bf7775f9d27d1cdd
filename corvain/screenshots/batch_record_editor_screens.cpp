/*
 * Opens the batch record editor over the same four records twice, each time in a new window, and
 * hands the window to the caller's write function. The first panel is put in uniform mode and gets
 * a text typed into its form; the second is put in unique mode and validated with an overlong name
 * in one record. Both need the login and the Drumm providers first, and the second switches its
 * mode back before it goes.
 */
#include "batch_record_editor_screens.h"

#include "metadata_session.h"

#include "base/slideouts/zv_batch_record_editor_slideout.h"
#include "core/metadata/metadata_contract.h"
#include "core/vo/batch_record_parameters.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/metadata/zv_metadata_container.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The ids and fields travel as text inside the parameters. The wait covers the cookie settings as
// well as the panel itself, because the callers read the editor mode right away. The panel is
// returned even after a timeout, and the window owns it.
ZVBatchRecordEditorSlideout* openPanel(QWidget& window)
{
    ZVBatchRecordEditorParameters payload;
    payload.setIds({ QStringLiteral("#31:3500"), QStringLiteral("#31:3501"), QStringLiteral("#31:3502"),
        QStringLiteral("#31:3503") });
    payload.setFields({ QStringLiteral("name"), QStringLiteral("in_merk") });
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("batch-record-editor-screen"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), false);
    parameters.put(QStringLiteral("payload"), payload.toString());
    auto* panel = new ZVBatchRecordEditorSlideout(parameters, &window);
    panel->resize(window.size());
    window.show();
    (void)QTest::qWaitFor([panel] { return panel->isReady() && panel->isCookieSettingsDone(); }, 10000);
    return panel;
}

} // namespace

bool writeBatchRecordEditorScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")))
        return false;
    ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
    {
        QWidget window;
        window.resize(1366, 768);
        auto* panel = openPanel(window);
        // The same call with true is used to enter either mode and to leave one, so it acts as a
        // switch and is made only when the panel is not in the wanted mode yet.
        if (panel->editorMode() != ZVBatchRecordEditorMode::UNIFORM)
            panel->_ON_EditorMode(true);
        panel->_ON_FieldItem(QStringLiteral("in_merk"));
        (void)QTest::qWaitFor([panel] { return panel->uniformForm()->findChild<QLineEdit*>(); }, 5000);
        if (auto* line = panel->uniformForm()->findChild<QLineEdit*>()) {
            // With everything selected, the typed text replaces what the field held instead of
            // being added to it.
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("Komeet"));
        }
        QTest::qWait(1500);
        write(window, folder + QStringLiteral("/batch-record-editor-uniform.png"));
    }
    {
        QWidget window;
        window.resize(1366, 768);
        auto* panel = openPanel(window);
        if (panel->editorMode() != ZVBatchRecordEditorMode::UNIQUE)
            panel->_ON_EditorMode(true);
        panel->_ON_FieldItem(QStringLiteral("in_merk"));
        // Only the second of the four records gets the name of 22 characters; the others keep
        // their values.
        if (IMetadataEditorState* editor = panel->editorOf(QStringLiteral("#31:3501")))
            editor->setValue(JsonValue(QStringLiteral("Veel te lange merknaam")));
        panel->_ON_ValidateClick();
        (void)QTest::qWaitFor([panel] { return !panel->isBusy(); }, 10000);
        QTest::qWait(1500);
        write(window, folder + QStringLiteral("/batch-record-editor-unique.png"));
        // Back to the defaults for the next run.
        panel->_ON_EditorMode(true);
        // Lets the event loop handle the switch back before the end of the block destroys the
        // window and its panel.
        QTest::qWait(100);
    }
    return true;
}
