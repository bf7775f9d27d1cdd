#include "widgets/zv_xml_viewer.h"

#include "l10n/melvane_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using Style = ZVStyledText::Style;

QTextCharFormat formatOf(Style style)
{
    QTextCharFormat format;
    switch (style) {
    case Style::plain:
        format.setForeground(QColor::fromRgbF(0, 0, 0, 0.87f));
        break;
    case Style::tag:
        format.setForeground(QColor(0xFFFF5252));
        format.setFontWeight(QFont::Bold);
        break;
    case Style::cdataMarker:
        format.setForeground(QColor(0xFF9C27B0));
        format.setFontWeight(QFont::Bold);
        break;
    }
    return format;
}

QString styleName(Style style)
{
    switch (style) {
    case Style::plain:
        return QStringLiteral("plain");
    case Style::tag:
        return QStringLiteral("tag");
    case Style::cdataMarker:
        return QStringLiteral("cdata");
    }
    return {};
}

QString indentation(int depth)
{
    return QString(2 * std::clamp(depth, 0, ZVXmlViewer::maxIndentedDepth), QLatin1Char(' '));
}

} // namespace

void ZVStyledText::append(const QString& piece, Style style)
{
    if (piece.isEmpty())
        return;
    if (!runs.isEmpty() && runs.last().style == style && runs.last().start + runs.last().length == text.size())
        runs.last().length += piece.size();
    else
        runs.append({ text.size(), piece.size(), style });
    text += piece;
}

QStringList ZVStyledText::describe() const
{
    QStringList parts;
    for (const Run& run : runs)
        parts << styleName(run.style) + u':' + text.mid(run.start, run.length);
    return parts;
}

ZVStyledText ZVXmlViewer::layout(const QString& xml)
{
    ZVStyledText out;
    QXmlStreamReader reader(xml);
    bool inStartTag = false;
    int depth = 0;
    QXmlStreamReader::TokenType previous = QXmlStreamReader::EndDocument;
    const auto closeOwedTag = [&out] { out.append(QStringLiteral(">"), Style::tag); };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType kind = reader.readNext();
        if (reader.hasError()) {
            // An empty text is no document, but nothing of it is left out either.
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && xml.trimmed().isEmpty())
                break;
            out.cutAtLine = std::max<qint64>(1, reader.lineNumber());
            out.cutReason = reader.errorString();
            break;
        }
        switch (kind) {
        case QXmlStreamReader::StartElement: {
            if (inStartTag) {
                closeOwedTag();
                out.append(QStringLiteral("\n"), Style::plain);
            }
            out.append(indentation(depth), Style::plain);
            QString tag = QLatin1Char('<') + reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                tag += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"")
                    + attribute.value().toString() + QLatin1Char('"');
            out.append(tag, Style::tag);
            inStartTag = true;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (inStartTag)
                closeOwedTag();
            inStartTag = false;
            --depth;
            if (previous == QXmlStreamReader::EndElement)
                out.append(indentation(depth), Style::plain);
            out.append(QStringLiteral("</") + reader.qualifiedName().toString() + QLatin1Char('>'), Style::tag);
            out.append(QStringLiteral("\n"), Style::plain);
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between tags adds nothing: the indentation is the viewer's own.
            if (reader.isWhitespace())
                continue;
            if (inStartTag)
                closeOwedTag();
            if (reader.isCDATA()) {
                out.append(QStringLiteral("<![CDATA["), Style::cdataMarker);
                out.append(reader.text().toString(), Style::plain);
                out.append(QStringLiteral("]]>"), Style::cdataMarker);
            } else {
                out.append(reader.text().toString(), Style::plain);
            }
            inStartTag = false;
            break;
        case QXmlStreamReader::Comment:
            if (inStartTag)
                closeOwedTag();
            out.append(QStringLiteral("<!-- ") + reader.text().toString() + QStringLiteral(" -->"), Style::plain);
            inStartTag = false;
            break;
        case QXmlStreamReader::EndDocument:
            if (inStartTag) {
                closeOwedTag();
                out.append(QStringLiteral("\n"), Style::plain);
            }
            inStartTag = false;
            break;
        default:
            break;
        }
        previous = kind;
    }
    // A text that ends inside an element (or breaks off) still gets the owed ">" of its last start tag.
    if (inStartTag) {
        closeOwedTag();
        out.append(QStringLiteral("\n"), Style::plain);
    }
    return out;
}

ZVXmlViewer::ZVXmlViewer(const QString& xml, QWidget* parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_view(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("xmlViewer"));
    m_notice->setObjectName(QStringLiteral("xmlNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(0, 0, 0, 8);
    m_notice->hide();
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_notice);
    layout->addWidget(m_view);
    setXml(xml);
}

void ZVXmlViewer::setXml(const QString& xml)
{
    m_styledText = layout(xml);
    showText(m_styledText);
    if (m_styledText.cutAtLine == 0) {
        m_notice->clear();
        m_notice->hide();
        return;
    }
    const QString line = QString::number(m_styledText.cutAtLine);
    m_notice->setText(MelvaneText::of(this).isDutch()
            ? QStringLiteral("Het document kon niet verder worden gelezen dan regel %1 en is tot daar getoond: %2")
                  .arg(line, m_styledText.cutReason)
            : QStringLiteral("The document could not be read past line %1 and is shown up to there: %2")
                  .arg(line, m_styledText.cutReason));
    m_notice->show();
}

QString ZVXmlViewer::notice() const
{
    return m_notice->text();
}

void ZVXmlViewer::showText(const ZVStyledText& text)
{
    QTextDocument* document = m_view->document();
    m_view->setPlainText(text.text);
    // The runs go onto each line's layout, as a highlighter's formats do, so that a large text is styled quickly.
    qsizetype run = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qsizetype start = block.position();
        const qsizetype end = start + block.length();
        QList<QTextLayout::FormatRange> ranges;
        while (run < text.runs.size() && text.runs.at(run).start + text.runs.at(run).length <= start)
            ++run;
        for (qsizetype at = run; at < text.runs.size() && text.runs.at(at).start < end; ++at) {
            const ZVStyledText::Run& piece = text.runs.at(at);
            const qsizetype from = std::max(piece.start, start);
            const qsizetype to = std::min(piece.start + piece.length, end);
            if (to > from)
                ranges.append({ int(from - start), int(to - from), formatOf(piece.style) });
        }
        block.layout()->setFormats(ranges);
    }
    m_view->viewport()->update();
}
