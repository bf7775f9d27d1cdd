/*
 * Looks a record up in the local store and shows an open or closed lock for it, with a tooltip
 * that names the holder. The constructor and setRecordId() just queue _update(), which reads the
 * lock flags from the stores. When there is lock information it asks the server for the holder's
 * name, so show() runs either at once or when the answer comes. show() sets the fields first and
 * derives icon, colour, tooltip and fading from them.
 */
#include "widgets/zv_resource_lock_icon.h"

#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_themes/qt/zv_active_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QTimer>

ZVResourceLockIcon::ZVResourceLockIcon(QString recordId, QWidget* parent)
    : QWidget(parent)
    , m_recordId(std::move(recordId))
    , m_icon(new ZVIcon(ZVIcons::lockOpen, {}, 24.0, this))
{
    setObjectName(QStringLiteral("resourceLockIcon"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    setToolTip(tooltipText());
    // The zero timer runs _update() from the event loop, after construction has finished. With
    // this as its context, the call is dropped if the icon is destroyed first.
    QTimer::singleShot(0, this, &ZVResourceLockIcon::_update);
}

void ZVResourceLockIcon::setRecordId(const QString& recordId)
{
    m_recordId = recordId;
    QTimer::singleShot(0, this, &ZVResourceLockIcon::_update);
}

QString ZVResourceLockIcon::tooltipText() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    if (showsClosedLock())
        return (dutch ? QStringLiteral("Element is vergrendeld door ") : QStringLiteral("Item is locked by "))
            + m_lockerName;
    return dutch ? QStringLiteral("Element is niet vergrendeld") : QStringLiteral("Item is not locked");
}

void ZVResourceLockIcon::_update()
{
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> record = records ? records->fetch(m_recordId) : std::nullopt;
    if (!record)
        return;
    auto* folders = ServiceRegistry::find<FoldersStore>();
    const bool inactive = !record->isActive();
    const bool locked = record->isLocked();
    const bool byApproval = folders && folders->isLockedByApproval(*record);
    // Taken before the lock information is looked at, so that a lookup without a lock also
    // outdates a pending name. If request 1 still waits and request 2 finds no lock, answer 1
    // fails the comparison below and cannot bring the old lock back.
    const quint64 request = ++m_request;
    const auto lock = records->fetchLockInfo(record->recordId());
    if (!lock) {
        show(inactive, locked, byApproval, QString());
        return;
    }
    UserPersisterGetUserByIdParameters parameters;
    parameters.user(lock->user());
    guarded(this, Melvane::_singleton().UserPersister().GetUserById(parameters))
        .then([this, inactive, locked, byApproval, request](QFuture<UserPersisterGetUserByIdResult> done) {
            if (request != m_request)
                return;
            try {
                // result() rethrows a failure stored in the future, so it has to be called inside
                // the try.
                show(inactive, locked, byApproval, done.result().json().getString(QStringLiteral("name")));
            } catch (...) {
                // The holder may be a user the session cannot read, as a service user working for the customer:
                // the lock is known all the same, only its holder's name is not.
                show(inactive, locked, byApproval, QString());
            }
        });
}

void ZVResourceLockIcon::show(bool inactive, bool locked, bool byApproval, const QString& lockerName)
{
    m_isInactive = inactive;
    m_isLocked = locked;
    m_isLockedByApproval = byApproval;
    m_lockerName = lockerName;
    if (showsClosedLock()) {
        m_icon->setIcon(ZVIcons::lockClose);
        // The theme's highlight is also the fill of a selected row, which would swallow it: a dark shade of it.
        QColor shade = ZVActiveTheme::theme().highlightColor;
        // The shade is made opaque whatever alpha the theme colour has; darker(200) then halves
        // its brightness.
        shade.setAlpha(255);
        m_icon->setColor(shade.darker(200));
    } else {
        m_icon->setIcon(ZVIcons::lockOpen);
        m_icon->setColor({});
    }
    // tooltipText() reads the fields set above, so it has to follow them.
    setToolTip(tooltipText());
    // Inactive records show the lock faded and take no input.
    setEnabled(!m_isInactive);
    if (m_isInactive) {
        // The widget owns its effect and deletes the previous one when another is set, so a new
        // one is made here and a null pointer removes the fading.
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    } else {
        setGraphicsEffect(nullptr);
    }
}
