/*
 * Prints a message as prefix and name, then fields() in parentheses.
 */
#include "pkg_plumetta/events/plumetta_event_bus.h"

QString PlumettaMessage::toString() const
{
    return QLatin1StringView(m_prefix) + QLatin1StringView(m_name) + QLatin1Char('(') + fields() + QLatin1Char(')');
}
