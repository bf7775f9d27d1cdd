/*
 * Holds the open applications in tab order and the id of the active one, and changes both only in
 * the handlers that the constructor ties to the actions. Add, activate and activateIndex change
 * the state directly. Remove and clear change the list and then call the activate action, whose
 * future they return, so the active id follows in a second step. The active id is stored apart
 * from the list and may name an application that is not open.
 */
#include "core/flux/applications_store.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"

Q_LOGGING_CATEGORY(lcApplicationsStore, "ApplicationsStore")

ApplicationsStore::ApplicationsStore(QObject* parent)
    : ZVStore(parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    triggerOnActionV2(this, actions.add, [this](const ZVOpenApplication& application) { _doAdd(application); });
    triggerOnActionV2(this, actions.remove, [this](const QString& id) { return _doRemove(id); });
    triggerOnActionV2(this, actions.activate, [this](const QString& id) { _doActivate(id); });
    triggerOnActionV2(this, actions.activateIndex, [this](int index) { _doActivateIndex(index); });
    triggerOnActionV2(this, actions.clear, [this] { return _doClear(); });
}

int ApplicationsStore::positionOf(const QString& id) const
{
    for (int i = 0; i < m_applications.size(); ++i) {
        if (m_applications.at(i).id == id)
            return i;
    }
    return -1;
}

// An id that is not open yields the active application, so a result does not prove that the id was
// found; positionOf gives the exact match.
std::optional<ZVOpenApplication> ApplicationsStore::findById(const QString& id) const
{
    // No application opens child applications, so the lookup goes from the open ones straight to the active one.
    if (const int position = positionOf(id); position >= 0)
        return m_applications.at(position);
    if (m_activeApplicationId) {
        if (const int active = positionOf(*m_activeApplicationId); active >= 0)
            return m_applications.at(active);
    }
    return std::nullopt;
}

// Goes through findById and shares its fallback: with a and b open and b active, the unknown id x
// gives 1. The result is -1 only if the active application is not open either.
int ApplicationsStore::indexOf(const QString& id) const
{
    const auto found = findById(id);
    return found ? positionOf(found->id) : -1;
}

// Also -1 when an active id is set but no open application has it.
int ApplicationsStore::activeIndex() const
{
    const int position = m_activeApplicationId ? positionOf(*m_activeApplicationId) : -1;
    qDebug().noquote() << QStringLiteral("ACTIVE APP: %1").arg(position);
    return position;
}

void ApplicationsStore::dumpStatistics() const
{
    qDebug().noquote() << QStringLiteral(". applications_store");
    qDebug().noquote() << QStringLiteral("   is empty: %1")
                              .arg(m_applications.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
}

void ApplicationsStore::_doAdd(const ZVOpenApplication& application)
{
    ZVTracerMixin::trace(lcApplicationsStore(), application.id);
    // An identifier is open at most once: adding it again replaces the tab in its place.
    if (const int position = positionOf(application.id); position >= 0)
        m_applications[position] = application;
    else
        m_applications.append(application);
}

QFuture<void> ApplicationsStore::_doRemove(const QString& id)
{
    ZVTracerMixin::trace(lcApplicationsStore(), id);
    const int position = indexOf(id);
    if (position < 0) {
        ZVTracerMixin::finest(lcApplicationsStore(), QStringLiteral("Cannot find child app"));
        return QtFuture::makeReadyFuture();
    }
    // The position may come from the fallback to the active application, so the id to remove is
    // read from the list and not taken from the argument.
    const QString removedId = m_applications.at(position).id;
    m_applications.removeIf([&](const ZVOpenApplication& application) { return application.id == removedId; });
    QString next;
    // The right-hand neighbour has moved into the freed position. From a, b, c, removing b
    // (position 1) picks c, now at 1; removing c (position 2) finds only two left and picks the
    // last, b. With none left, next stays empty and activate resets the active id.
    if (position < m_applications.size())
        next = m_applications.at(position).id;
    else if (!m_applications.isEmpty())
        next = m_applications.last().id;
    return actions.activate.call(next);
}

// The id is not checked against the list; an empty one means that no application is active.
void ApplicationsStore::_doActivate(const QString& id)
{
    ZVTracerMixin::trace(lcApplicationsStore(), id);
    if (id.isEmpty())
        m_activeApplicationId.reset();
    else
        m_activeApplicationId = id;
}

void ApplicationsStore::_doActivateIndex(int index)
{
    ZVTracerMixin::trace(lcApplicationsStore(), QString::number(index));
    // Callers pass a position within the list; anything else is their error and changes nothing here.
    if (index < 0 || index >= m_applications.size()) {
        ZVTracerMixin::warning(lcApplicationsStore(), QStringLiteral("No open application at position %1").arg(index));
        return;
    }
    m_activeApplicationId = m_applications.at(index).id;
}

QFuture<void> ApplicationsStore::_doClear()
{
    ZVTracerMixin::trace(lcApplicationsStore());
    m_applications.clear();
    return actions.activate.call(QString());
}
