#include "core/flux/record_path_watch.h"

#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"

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
    m_watch = folders->recordStore()->listen([this](ZVStore*) {
        // Most changes of the cache leave the names alone; only those that do not are told.
        QStringList now = names();
        if (now == m_noted)
            return;
        m_noted = std::move(now);
        if (m_changed)
            m_changed();
    });
}

void RecordPathWatch::note(const QString& id, const QString& parent)
{
    m_id = id;
    m_parent = parent;
    m_noted = names();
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
