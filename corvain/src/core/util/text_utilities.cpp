#include "core/util/text_utilities.h"

#include <QUuid>

QString camelCaseToDashCase(const QString& text)
{
    if (text == text.toUpper())
        return text.toLower();
    QString result;
    result.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c >= u'A' && c <= u'Z') {
            result += u'-';
            result += c.toLower();
        } else {
            result += c;
        }
    }
    if (result.startsWith(u'-'))
        result.remove(0, 1);
    if (result.startsWith(QLatin1String("z-v-")))
        result = QStringLiteral("zv-") + result.mid(4);
    return result;
}

QString capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
