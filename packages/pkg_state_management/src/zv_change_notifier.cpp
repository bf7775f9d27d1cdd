/*
 * Emits changed() only for a live model with a connected listener; dispose() sets the flag before
 * disconnecting, and a second call does nothing.
 */
#include "pkg_state_management/zv_change_notifier.h"

#include <QMetaMethod>

ZVChangeNotifier::ZVChangeNotifier(QObject* parent)
    : QObject(parent)
{ }

void ZVChangeNotifier::notifyListeners()
{
    if (!m_disposed && hasListeners())
        emit changed();
}

bool ZVChangeNotifier::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ZVChangeNotifier::changed));
}

void ZVChangeNotifier::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(this, &ZVChangeNotifier::changed, nullptr, nullptr);
}
