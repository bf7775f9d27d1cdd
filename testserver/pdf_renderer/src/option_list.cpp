/*
 * Reads option texts in one forward scan, with a position that takeItem moves past each value it
 * cuts out. parse finds a key up to a blank or an equals sign and leaves the value to takeItem;
 * items runs takeItem over a single value, so nested lists are opened one brace level per call.
 */
#include "option_list.h"

namespace {

// The text from start up to the next blank outside braces; braces around the whole of it are removed.
QString takeItem(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    // A blank ends the item only at depth 0, so "{a {b c}} d" yields "a {b c}" and stops before d.
    // A surplus closing brace leaves the depth at 0.
    int depth = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            depth = std::max(0, depth - 1);
        else if (c.isSpace() && depth == 0)
            break;
        ++pos;
    }
    QString item = text.mid(start, pos - start);
    if (item.size() >= 2 && item.startsWith(u'{') && item.endsWith(u'}'))
        item = item.mid(1, item.size() - 2);
    return item;
}

} // namespace

namespace OptionList {

QList<std::pair<QString, QString>> parse(const QString& text)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
        if (pos >= text.size())
            break;
        const qsizetype keyStart = pos;
        while (pos < text.size() && !text.at(pos).isSpace() && text.at(pos) != u'=')
            ++pos;
        const QString key = text.mid(keyStart, pos - keyStart);
        QString value;
        if (pos < text.size() && text.at(pos) == u'=') {
            ++pos;
            value = takeItem(text, pos);
        }
        pairs.append({ key, value });
    }
    return pairs;
}

QStringList items(const QString& value)
{
    QStringList result;
    qsizetype pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && value.at(pos).isSpace())
            ++pos;
        if (pos < value.size())
            result.append(takeItem(value, pos));
    }
    return result;
}

} // namespace OptionList
