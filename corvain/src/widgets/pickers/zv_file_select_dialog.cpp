#include "widgets/pickers/zv_file_select_dialog.h"

#include "core/flux/files_store.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_user_model.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_state_management/zv_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

ZVFileSelectDialog::ZVFileSelectDialog(QString currentId, QString folderId, QWidget* parent)
    : QWidget(parent)
    , m_currentId(std::move(currentId))
    , m_folderId(std::move(folderId))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("fileSelectDialog"));
    setAutoFillBackground(true);
    setFixedSize(480, 480);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Select a file"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new ZVCancelButton({ [this] { emit finished(std::nullopt); } }, {}, this);
    auto* ok = new ZVApplyButton({ [this] {
        const QListWidgetItem* item = m_list->currentItem();
        emit finished(item ? std::optional<QString>(item->data(Qt::UserRole).toString()) : std::nullopt);
    } },
        {}, this);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
        [this](const QListWidgetItem* item) { emit finished(item->data(Qt::UserRole).toString()); });
    load();
}

void ZVFileSelectDialog::load()
{
    if (m_folderId.isEmpty())
        return;
    FilePersisterGetFilesFromFolderIdParameters parameters;
    parameters.folder(m_folderId);
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    parameters.customer(user ? user->customerId() : QString());
    parameters.withSelectedFields(QStringList { QStringLiteral("name") });
    Melvane::_singleton()
        .FilePersister()
        .GetFilesFromFolderId(parameters)
        .then(this,
            [this](const FilePersisterGetFilesFromFolderIdResult& result) {
                for (const JsonObjectV2& file : result.objects()) {
                    auto* item = new QListWidgetItem(file.getString(QStringLiteral("name")), m_list);
                    item->setData(Qt::UserRole, file.getString(QStringLiteral("@rid")));
                    if (item->data(Qt::UserRole).toString() == m_currentId)
                        m_list->setCurrentItem(item);
                }
            })
        .onFailed(this, [this] { m_list->addItem(QStringLiteral("The files could not be listed")); });
}

QFuture<std::optional<QString>> ZVFileSelectDialog::choose(QWidget* context, const QString& currentId)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    QString folder;
    if (auto* files = ServiceRegistry::find<FilesStore>()) {
        if (const auto current = files->fetch(currentId))
            folder = current->parent().value_or(QString());
    }
    if (folder.isEmpty() && context) {
        if (auto* record = ZVProvider<ZVDatabaseObjectModel>::maybeOf(context))
            folder = record->record().parent().value_or(QString());
    }
    auto* dialog = new ZVFileSelectDialog(currentId, folder);
    ZVModalRoute::Options options;
    options.barrierDismissible = false;
    ZVModalRoute* route = ZVModalRoute::open(context, dialog, options);
    connect(dialog, &ZVFileSelectDialog::finished, route, [route, promise](std::optional<QString> chosen) {
        promise->addResult(chosen);
        promise->finish();
        route->dismiss();
    });
    connect(route, &ZVModalRoute::closed, route, [promise] {
        if (!promise->future().isFinished()) {
            promise->addResult(std::optional<QString>());
            promise->finish();
        }
    });
    return promise->future();
}
