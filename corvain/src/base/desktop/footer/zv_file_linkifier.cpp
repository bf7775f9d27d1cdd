/*
 * Splits plain-text elements into text and link elements and passes existing links through as they
 * are. Each pass of parse takes the first match off the front of a text, emits the text before it,
 * the link and any closing full stop, then calls itself on what is left, so the output keeps the
 * order of the input.
 */
#include "base/desktop/footer/zv_file_linkifier.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(.*?)((?:file?:\/\/|www\.)[^\s/$.?#].[^\s]*))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression& schemePattern()
{
    static const QRegularExpression pattern(QStringLiteral("file?://"));
    return pattern;
}

} // namespace

QString ZVFileElement::toString() const
{
    return QStringLiteral("ZVFileElement: '") + url() + QStringLiteral("' (") + text() + QLatin1Char(')');
}

LinkifyElements ZVFileLinkifier::parse(const LinkifyElements& elements, const LinkifyOptions&) const
{
    LinkifyElements parsed;
    for (const LinkifyElementPtr& element : elements) {
        if (element->isLink()) {
            parsed << element;
            continue;
        }
        const QString& text = element->text();
        const QRegularExpressionMatch match = linkPattern().match(text);
        if (!match.hasMatch()) {
            parsed << element;
            continue;
        }
        // The match is anchored at the start of the text, so its length is also where the rest
        // begins.
        const QString rest = text.mid(match.capturedLength(0));
        const QString before = match.captured(1);
        QString link = match.captured(2);
        if (!before.isEmpty())
            parsed << std::make_shared<TextElement>(before);
        if (!link.isEmpty()) {
            const bool endsWithStop = link.endsWith(QLatin1Char('.'));
            if (endsWithStop)
                link.chop(1);
            QString shown = link;
            const QRegularExpressionMatch scheme = schemePattern().match(shown);
            if (scheme.hasMatch())
                shown.replace(scheme.capturedStart(), scheme.capturedLength(), QStringLiteral("/"));
            shown.replace(QStringLiteral("%20"), QStringLiteral(" "));
            parsed << std::make_shared<ZVFileElement>(shown, link);
            if (endsWithStop)
                parsed << std::make_shared<TextElement>(QStringLiteral("."));
        }
        if (!rest.isEmpty())
            parsed << parse({ std::make_shared<TextElement>(rest) }, LinkifyOptions {});
    }
    return parsed;
}
