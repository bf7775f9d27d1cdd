#include "core/flux/record_path_watch.h"

#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/record_store.h"
#include "core/flux/silent_request.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/service_registry.h"

RecordPathWatch::~RecordPathWatch()
{
    m_watch.cancel();
}

void RecordPathWatch::start(std::function<void()> changed)
{
    m_watch.cancel();
    m_changed = std::move(changed);
    const auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders || !folders->recordStore())
        return;
    m_watch = folders->recordStore()->listen([this](ZVStore*) { compare(); });
}

void RecordPathWatch::compare()
{
    // Most changes of the cache leave the names alone; only those that do not are told.
    QStringList now = names();
    if (now == m_noted || now.size() < m_stackSize)
        return;
    m_noted = std::move(now);
    if (m_changed)
        m_changed();
}

void RecordPathWatch::note(const QString& id, const QString& parent)
{
    m_id = id;
    m_parent = parent;
    m_stackSize = 0;
    m_noted = names();
}

void RecordPathWatch::noteStack(const QString& id, const QList<JsonObjectV2>& folders)
{
    const QString ridKey = QStringLiteral("@rid");
    // A folder's way ends with the folder itself, a file's with the folder that holds it.
    const bool endsWithRecord = !folders.isEmpty() && folders.constLast().getString(ridKey) == id;
    const qsizetype above = endsWithRecord ? folders.size() - 1 : folders.size();
    note(id, above > 0 ? folders.at(above - 1).getString(ridKey) : QString());
    const auto* store = ServiceRegistry::find<FoldersStore>();
    RecordStore* records = store ? store->recordStore() : nullptr;
    if (!records || folders.isEmpty())
        return;
    m_noted.clear();
    for (const JsonObjectV2& folder : folders)
        m_noted.append(folder.getString(QStringLiteral("name"), QStringLiteral("--")));
    if (!endsWithRecord) {
        if (const std::optional<DatabaseObject> record = records->fetch(id))
            m_noted.append(record->name());
    }
    m_stackSize = m_noted.size();
    for (const JsonObjectV2& folder : folders) {
        const QString folderId = folder.getString(ridKey);
        if (folderId.isEmpty() || records->fetchKlass(folderId))
            continue;
        // Silent, as the file editor's look-up of the root folder fetches the way: no list is drawn anew for it.
        SilentString request(folderId, QStringLiteral("Folder"));
        records->actions.fetchSilent.call(request);
        // A rename between the server's answers is told once the cache holds the whole way.
        onSettled(request.future(), &m_context, [this](QFuture<QString>) { compare(); });
    }
}

QStringList RecordPathWatch::names() const
{
    const auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders || m_id.isEmpty())
        return {};
    QStringList names = folders->fetchParentNames(m_id);
    if (names.isEmpty() && !m_parent.isEmpty())
        names = folders->fetchParentNames(m_parent);
    return names;
}
