/*
 * Holds whether the drawer and the slideout are open and tells listeners of a change in a
 * microtask, not within the setter. Setting the value already held notifies nobody.
 */
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <pkg_vantle_flux/microtasks.h>

#include <QPointer>

ZVScaffoldModel::ZVScaffoldModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVScaffoldModel::setDrawerOpen(bool open)
{
    if (open == m_drawerOpen)
        return;
    m_drawerOpen = open;
    notifyLater();
}

void ZVScaffoldModel::setSlideoutOpen(bool open)
{
    if (open == m_slideoutOpen)
        return;
    m_slideoutOpen = open;
    notifyLater();
}

ZVScaffoldModel* ZVScaffoldModel::copyWith(QObject* parent) const
{
    return new ZVScaffoldModel(parent);
}

void ZVScaffoldModel::notifyLater()
{
    // Listeners find the state as it is when the microtask runs.
    Microtasks::schedule(this, [self = QPointer<ZVScaffoldModel>(this)] {
        if (self)
            self->notifyListeners();
    });
}
