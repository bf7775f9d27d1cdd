#include "pkg_plumetta/actions/canvas_actions.h"

QString PlumettaAction::toString() const
{
    return QStringLiteral("action: ") + QLatin1StringView(m_name) + QLatin1Char('(') + fields() + QLatin1Char(')');
}
