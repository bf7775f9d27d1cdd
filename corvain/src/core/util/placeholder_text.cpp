#include "core/util/placeholder_text.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

const QStringList& vocabulary()
{
    static const QStringList words = QStringLiteral(
        "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore "
        "magna aliqua enim ad minim veniam quis nostrud exercitation ullamco laboris nisi aliquip ex ea commodo "
        "consequat duis aute irure in reprehenderit voluptate velit esse cillum fugiat nulla pariatur excepteur sint "
        "occaecat cupidatat non proident sunt culpa qui officia deserunt mollit anim id est laborum purus lectus "
        "fermentum imperdiet urna rhoncus porttitor lacus donec cursus neque ornare nec mauris")
                                        .split(u' ');
    return words;
}

} // namespace

QString PlaceholderText::paragraph(int words, QRandomGenerator& random)
{
    const QStringList& pool = vocabulary();
    QString text;
    int sentenceLeft = 0;
    for (int i = 0; i < words; ++i) {
        QString word = pool.at(int(random.bounded(pool.size())));
        if (sentenceLeft == 0) {
            sentenceLeft = 4 + int(random.bounded(9));
            word[0] = word.at(0).toUpper();
            if (!text.isEmpty())
                text += u' ';
        } else {
            text += u' ';
        }
        text += word;
        if (--sentenceLeft == 0 || i == words - 1) {
            text += u'.';
            sentenceLeft = 0;
        }
    }
    return text;
}
