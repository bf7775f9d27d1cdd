/*
 * Overrides Qt's event delivery so that a throwing handler costs one event, not the whole program.
 * notify() turns whatever was thrown into a text and passes it to caught(), which counts and logs
 * each exception but fires an error on the local bus at most once for the same text.
 */
#include "main/guarded_application.h"

#include "l10n/melvane_text.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>

#include <exception>

Q_LOGGING_CATEGORY(lcGuardedApplication, "GuardedApplication")

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        caught(receiver, event, QString::fromUtf8(error.what()));
    } catch (...) {
        caught(receiver, event, QStringLiteral("an unknown exception"));
    }
    // Tells Qt that the event was not handled.
    return false;
}

void GuardedApplication::caught(QObject* receiver, QEvent* event, const QString& what)
{
    ++m_caught;
    // valueToKey() gives null for a number without an enumerator, such as a registered user event;
    // the log then says "event".
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    const QString where = QString::fromLatin1(receiver ? receiver->metaObject()->className() : "nothing")
        + QLatin1Char(' ') + QString::fromLatin1(type ? type : "event");
    qCCritical(lcGuardedApplication).noquote() << where + QStringLiteral(" failed: ") + what;
    if (m_reported.contains(what))
        return;
    m_reported.insert(what);
    auto* bus = ServiceRegistry::find<LocalApiEventBus>();
    if (!bus)
        return;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    // A receiver that is no widget, a timer for instance, has no place in the widget tree to take
    // the language from.
    const bool dutch = widget ? MelvaneText::of(widget).isDutch() : MelvaneText::of(nullptr).isDutch();
    bus->ErrorEventHandling.FireError(
        (dutch ? QStringLiteral("Niet alles kon worden getoond: ") : QStringLiteral("Not everything could be shown: "))
        + what);
}
