/*
 * Sets up the e-mail page with two different addresses: one in the settings as the default, one as
 * the test value. Both rows report to the same editor handler, while the form reports to its own.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_email_input.h"

#include "core/models/zv_user_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_e_mail_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_e_mail_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdEmailInput, "ZVTestMdEmailInput")

ZVTestMdEmailInput::ZVTestMdEmailInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdEmailInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    const QString user =
        ServiceRegistry::isRegistered<ZVUserModel>() ? ServiceRegistry::get<ZVUserModel>().userName() : QString();
    model->setSettings(JsonObjectV2::fromMap(
        JsonValue::map({ { QStringLiteral("defaultValue"), user + u'@' + ZVTestMdEmailInput::mailDomain } })));
    // Set separately from the default, so the rows start on a known address whoever is logged in.
    model->setValue(QStringLiteral("demo.tester@") + ZVTestMdEmailInput::mailDomain);
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorEMailInput>(), zvTestMdMaker<ZVMetadataViewerEMailInput>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdEmailInput::_ON_EmailInputChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdEmailInput::_ON_EmailInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormEMailInput>(), formHandler(&ZVTestMdEmailInput::_ON_FormChanged));
}

void ZVTestMdEmailInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdEmailInput::_ON_EmailInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
