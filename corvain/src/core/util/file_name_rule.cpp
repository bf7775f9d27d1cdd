#include "core/util/file_name_rule.h"

#include <QRegularExpression>

QString FileNameRule::pattern()
{
    return QStringLiteral("^[^/:*\\?<>\\|]*$");
}

QString FileNameRule::refusedCharacters()
{
    return QStringLiteral("/ : * ? < > |");
}

bool FileNameRule::allows(const QString& name)
{
    static const QRegularExpression rule(pattern());
    return rule.match(name).hasMatch();
}
