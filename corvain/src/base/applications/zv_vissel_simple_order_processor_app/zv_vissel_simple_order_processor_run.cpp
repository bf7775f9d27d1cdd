// The run of the simple order processor and the download of its result.
#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.h"

#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.h"
#include "core/flux/applications_store.h"
#include "core/flux/files_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/extensions/int_extension.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

using Rules = ZVVisselSimpleOrderProcessorRules;

namespace {

const ZVApiUserModel* user()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

void visselSimpleOrderProcessorRunTrace(const char* name)
{
    ZVTracerMixin::trace(lcZVVisselSimpleOrderProcessorApp(), QString::fromLatin1(name));
}

} // namespace

void ZVVisselSimpleOrderProcessorApp::_ON_Process()
{
    visselSimpleOrderProcessorRunTrace("_ON_Process");
    if (!m_tabs || m_processing || m_invalid)
        return;
    doDisable();
    m_log->actions().clear.call();
    m_tabIndex = 3;
    m_tabs->navigateTo(3);

    std::optional<DatabaseObject> templateFile;
    const QString link = m_record.getString(QStringLiteral("template_link"));
    if (const auto* files = ServiceRegistry::find<FilesStore>(); files && !link.isEmpty())
        templateFile = files->fetch(link);
    const ZVApiUserModel* model = user();
    const VisselSimpleOrderProcessorParameters parameters = Rules::runParameters(m_record,
        model ? model->userId() : QString(), model ? model->customerId() : QString(),
        model ? model->sessionId() : QString(), Rules::templateText(m_record, templateFile));
    m_runStarted = true;
    guarded(this, Melvane::_singleton().Vissel().SimpleOrderProcessor(parameters))
        .then([this](QFuture<VisselSimpleOrderProcessorResult> answer) {
            try {
                (void)answer.result();
            } catch (...) {
                // A refused run sends no end-of-run push: the screen ends the run itself.
                m_runStarted = false;
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                doEnable();
            }
        });
}

void ZVVisselSimpleOrderProcessorApp::_KW_SimpleOrderProcessorReady(const JsonObjectV2&)
{
    visselSimpleOrderProcessorRunTrace("_KW_SimpleOrderProcessorReady");
    // The push is the session's: another screen's run is not this one's to end.
    if (!std::exchange(m_runStarted, false))
        return;
    doEnable();
    m_resultReady = true;
    m_outputFolderId.clear();
    rebuild();
    lookUpOutputFolder();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireOk(pick(QStringLiteral("Ready"), QStringLiteral("Klaar")));
}

void ZVVisselSimpleOrderProcessorApp::lookUpOutputFolder()
{
    const ZVApiUserModel* model = user();
    const QString customer = model ? model->customerId() : QString();
    const QString spreadsheet = m_record.getString(QStringLiteral("spreadsheet"));
    FilePersisterGetFileByIdParameters file;
    file.file(spreadsheet.isEmpty() ? m_record.getString(QStringLiteral("noodpakketten")) : spreadsheet);
    file.withFingerprint(false);
    const QString media = m_record.getString(QStringLiteral("media"));
    guarded(this, Melvane::_singleton().FilePersister().GetFileById(file))
        .then([customer, media](const FilePersisterGetFileByIdResult& found) {
            FolderPersisterGetFolderStackParameters stack;
            stack.customer(customer);
            stack.folder(media.isEmpty() ? found.folder() : media);
            return Melvane::_singleton().FolderPersister().GetFolderStack(stack);
        })
        .unwrap()
        .then([customer](const FolderPersisterGetFolderStackResult& stack) {
            QStringList names;
            for (const JsonObjectV2& folder : stack.objects())
                names << folder.getString(QStringLiteral("name"), QStringLiteral("--"));
            FolderPersisterGetFolderByPhysicalPathParameters path;
            path.customer(customer);
            path.path(names.join(u'/') + QStringLiteral("/output"));
            return Melvane::_singleton().FolderPersister().GetFolderByPhysicalPath(path);
        })
        .unwrap()
        .then([this](QFuture<FolderPersisterGetFolderByPhysicalPathResult> answer) {
            try {
                m_outputFolderId = answer.result().recordId();
                rebuild();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

void ZVVisselSimpleOrderProcessorApp::_ON_DownloadClick()
{
    visselSimpleOrderProcessorRunTrace("_ON_DownloadClick");
    if (m_processing || m_outputFolderId.isEmpty())
        return;
    m_processing = true;
    rebuild();
    addLogLine(QStringLiteral("."), ErrorSeverity::info);
    const ZVApiUserModel* model = user();
    TempFileCreateFromFolderIdParameters parameters;
    parameters.customer(model ? model->customerId() : QString());
    parameters.user(model ? model->userId() : QString());
    parameters.folder(m_outputFolderId);
    parameters.sessionId(model ? model->sessionId() : QString());
    parameters.tempfileExtension(QStringLiteral("download"));
    parameters.deepZip(true);
    guarded(this, Melvane::_singleton().TempFile().CreateFromFolderId(parameters))
        .then([this](const TempFileCreateFromFolderIdResult& result) { return _KT_TempFileFromFolderIdCreated(result); })
        .unwrap()
        .then([this](QFuture<QString> saved) {
            try {
                (void)saved.result();
            } catch (...) {
                _KT_Error(std::current_exception());
            }
            _KT_Ready();
        });
}

QFuture<QString> ZVVisselSimpleOrderProcessorApp::_KT_TempFileFromFolderIdCreated(const TempFileCreateFromFolderIdResult& result)
{
    visselSimpleOrderProcessorRunTrace("_KT_TempFileFromFolderIdCreated");
    addLogLine(QStringLiteral("."), ErrorSeverity::info);
    addLogLine(pick(QStringLiteral("Size"), QStringLiteral("Grootte")) + QStringLiteral(": ")
            + IntExtension::formatBytes(result.tempfileSize()),
        ErrorSeverity::info);
    addLogLine(QStringLiteral("."), ErrorSeverity::info);
    const QString target = Rules::zipName(m_record);
    const auto* applications = ServiceRegistry::find<ApplicationsStore>();
    const QString owner = applications ? applications->activeApplicationId().value_or(QString()) : QString();
    return FileIo::instance().writeTempfileToDownloadFolder(
        owner, MelvaneText::of(this), target, result.tempfileExtension(), result.tempfileId(), result.tempfileSize());
}

void ZVVisselSimpleOrderProcessorApp::_KT_Error(const std::exception_ptr& error)
{
    visselSimpleOrderProcessorRunTrace("_KT_Error");
    (void)ZVErrorHandlingMixin::doReportErrorResult(error);
}

void ZVVisselSimpleOrderProcessorApp::_KT_Ready()
{
    visselSimpleOrderProcessorRunTrace("_KT_Ready");
    m_processing = false;
    rebuild();
}
