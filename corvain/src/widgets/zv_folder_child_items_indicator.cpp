/*
 * Shows a button while a folder has sub-folders, with their number in its tooltip. The constructor
 * registers for the server's entity pushes and queues a first count; a push that concerns the
 * folder leads to _update, which asks the server to count again. The answer sets the count, colour
 * and visibility together. Requests are numbered through m_request, and the destructor takes the
 * three handlers back.
 */
#include "widgets/zv_folder_child_items_indicator.h"

#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVFolderChildItemsIndicator, "ZVFolderChildItemsIndicator", QtWarningMsg)

ZVFolderChildItemsIndicator::ZVFolderChildItemsIndicator(
    QString folderId, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent)
    , m_folderId(std::move(folderId))
{
    setObjectName(QStringLiteral("folderChildItemsIndicator"));
    ZVIconButtonOptions options;
    options.tooltip = [this] { return tooltipText(); };
    m_button = new ZVIconButton(ZVIcons::children, std::move(onPressed), options, this);
    // A hidden widget normally gives up its room in the layout; retaining it keeps the neighbours
    // from shifting when the count moves between zero and more.
    QSizePolicy policy = m_button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_button->setSizePolicy(policy);
    m_button->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);

    // The handlers are held by the event source too, so they check a guarded pointer instead of
    // relying on this.
    QPointer<ZVFolderChildItemsIndicator> self(this);
    const auto handler = [self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_Entity(payload);
    };
    // Kept as members because the destructor has to unregister the same handlers.
    m_changed = makeVertxHandler(handler);
    m_created = makeVertxHandler(handler);
    m_deleted = makeVertxHandler(handler);
    _Entity& entity = Melvane::_singleton().Entity();
    entity.OnChanged(m_changed);
    entity.OnCreated(m_created);
    entity.OnDeleted(m_deleted);
    QTimer::singleShot(0, this, &ZVFolderChildItemsIndicator::_update);
}

ZVFolderChildItemsIndicator::~ZVFolderChildItemsIndicator()
{
    _Entity& entity = Melvane::_singleton().Entity();
    entity.UnregisterOnChanged(m_changed);
    entity.UnregisterOnCreated(m_created);
    entity.UnregisterOnDeleted(m_deleted);
}

QString ZVFolderChildItemsIndicator::tooltipText() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    const QString n = QString::number(m_count);
    if (m_count == 1)
        return n + (dutch ? QStringLiteral(" Map") : QStringLiteral(" Folder"));
    return n + (dutch ? QStringLiteral(" Mappen") : QStringLiteral(" Folders"));
}

void ZVFolderChildItemsIndicator::_KW_Entity(const VertxPayload& payload)
{
    // The first test catches changes to the folder itself, such as its active state; the second
    // catches sub-folders that name it as their parent.
    if (payload.body.getString(QStringLiteral("id")) == m_folderId
        || payload.body.getString(QStringLiteral("parentId")) == m_folderId)
        _update();
}

void ZVFolderChildItemsIndicator::_update()
{
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> folder = records ? records->fetch(m_folderId) : std::nullopt;
    // Without the folder in the store no request goes out, and the last count stays in view.
    if (!folder)
        return;
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    FolderPersisterGetFolderCountByIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    // Such a root user is sent as an empty user id, others under their own.
    parameters.user(user && user->isRootUserWithoutDebugGroups() ? QString() : SessionIds::userId());
    parameters.folder(folder->recordId());
    const bool active = folder->isActive();
    // With requests 4 and 5 under way, m_request is 5, so the answer to 4 is ignored even if it
    // comes last.
    const quint64 request = ++m_request;
    guarded(this, Melvane::_singleton().FolderPersister().GetFolderCountById(parameters))
        .then([this, active, request](QFuture<FolderPersisterGetFolderCountByIdResult> done) {
            // An answer overtaken by a later request is dropped, so the count is that of the latest push.
            if (request != m_request)
                return;
            try {
                m_count = done.result().count();
            } catch (...) {
                // A failed count changes nothing: number, colour and visibility stay as the last
                // good answer left them.
                return;
            }
            m_isActive = active;
            // An active folder gets no colour of its own set; an inactive one turns light grey.
            m_button->setColor(m_isActive ? std::nullopt : std::optional<QColor>(QColor(0xFFDCDCDC)));
            m_button->setVisible(m_count > 0);
        });
}
