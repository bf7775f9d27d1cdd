/*
 * Makes filler text from a fixed list of Latin words. The public function splits the word total
 * over the paragraphs and joins the results; a helper writes each paragraph word by word and
 * closes sentences as it goes.
 */
#include "base/applications/zv_test_app/zv_placeholder_text.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 48> vocabulary { "lorem", "ipsum", "dolor", "sit", "amet", "consectetur",
    "adipiscing", "elit", "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "et", "dolore", "magna",
    "aliqua", "enim", "ad", "minim", "veniam", "quis", "nostrud", "exercitation", "ullamco", "laboris", "nisi",
    "aliquip", "ex", "ea", "commodo", "consequat", "duis", "aute", "irure", "in", "reprehenderit", "voluptate",
    "velit", "esse", "cillum", "fugiat", "nulla", "pariatur", "excepteur", "sint" };

QString paragraph(int words, QRandomGenerator& random)
{
    QString text;
    int inSentence = 0;
    int sentenceLength = 0;
    for (int i = 0; i < words; ++i) {
        // The upper bound of bounded is exclusive, so a sentence gets 5 to 10 words, cut to what
        // is left. With 12 words and a first draw of 8, the second gets 4, and the text still ends
        // with a point.
        if (inSentence == 0)
            sentenceLength = std::min(words - i, int(random.bounded(5, 11)));
        QString word = QString::fromLatin1(vocabulary[random.bounded(int(vocabulary.size()))]);
        if (inSentence == 0)
            word[0] = word[0].toUpper();
        if (!text.isEmpty())
            text += u' ';
        text += word;
        if (++inSentence == sentenceLength) {
            text += u'.';
            inSentence = 0;
        }
    }
    return text;
}

} // namespace

QString ZVPlaceholderText::paragraphs(int paragraphs, int words)
{
    QRandomGenerator& random = *QRandomGenerator::global();
    QStringList parts;
    // The division happens inside the loop, so zero paragraphs give an empty text. Ten words over
    // three paragraphs become 4, 3 and 3.
    for (int p = 0; p < paragraphs; ++p) {
        // The first paragraphs take the remainder, one word each.
        const int count = words / paragraphs + (p < words % paragraphs ? 1 : 0);
        parts << paragraph(count, random);
    }
    return parts.join(QStringLiteral("\n\n"));
}
