#include "widgets/zv_xml_viewer.h"

#include "l10n/melvane_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

using Style = ZVStyledText::Style;

QTextCharFormat makeFormat(Style style)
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

// One format object per style, shared by every range: the document indexes each range's format, which is quick
// for a format it has met before.
const QTextCharFormat& formatOf(Style style)
{
    static const QTextCharFormat formats[]
        = { makeFormat(Style::plain), makeFormat(Style::tag), makeFormat(Style::cdataMarker) };
    return formats[int(style)];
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

// Why the reader stopped, in the user's language.
QString cutReasonText(QXmlStreamReader::Error error, bool nl)
{
    switch (error) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return nl ? QStringLiteral("het document houdt op voordat alle elementen gesloten zijn.")
                  : QStringLiteral("the document ends before all its elements are closed.");
    case QXmlStreamReader::UnexpectedElementError:
        return nl ? QStringLiteral("daar staat een element dat niet verwacht werd.")
                  : QStringLiteral("an element stands there that was not expected.");
    case QXmlStreamReader::NotWellFormedError:
        // Also an entity that expands past the reader's limit, which the reader counts as such.
        return nl ? QStringLiteral("de XML is daar niet goed gevormd.")
                  : QStringLiteral("the XML is not well-formed there.");
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError:
        break;
    }
    return nl ? QStringLiteral("de XML kon daar niet worden gelezen.")
              : QStringLiteral("the XML could not be read there.");
}

} // namespace

void ZVStyledText::append(QStringView piece, Style style)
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
    // The laid-out text is about as long as the XML: its indentation takes the room of the blanks it drops.
    out.text.reserve(xml.size() + xml.size() / 8);
    QXmlStreamReader reader(xml);
    bool inStartTag = false;
    int depth = 0;
    QXmlStreamReader::TokenType previous = QXmlStreamReader::EndDocument;
    const auto indent = [&out](int levels) {
        static const QString blanks(128, QLatin1Char(' '));
        for (qsizetype left = 2 * qsizetype(std::clamp(levels, 0, maxIndentedDepth)); left > 0; left -= blanks.size())
            out.append(QStringView(blanks).first(std::min(left, blanks.size())), Style::plain);
    };
    const auto closeOwedTag = [&out] { out.append(u">", Style::tag); };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType kind = reader.readNext();
        if (reader.hasError()) {
            // An empty text is no document, but nothing of it is left out either.
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && xml.trimmed().isEmpty())
                break;
            out.cutAtLine = std::max<qint64>(1, reader.lineNumber());
            out.cutAtColumn = std::max<qint64>(1, reader.columnNumber());
            out.cutError = reader.error();
            out.cutReason = reader.errorString();
            break;
        }
        switch (kind) {
        case QXmlStreamReader::StartElement: {
            if (inStartTag) {
                closeOwedTag();
                out.append(u"\n", Style::plain);
            }
            indent(depth);
            // The pieces of one tag join into one run.
            out.append(u"<", Style::tag);
            out.append(reader.qualifiedName(), Style::tag);
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                out.append(u" ", Style::tag);
                out.append(attribute.qualifiedName(), Style::tag);
                out.append(u"=\"", Style::tag);
                out.append(attribute.value(), Style::tag);
                out.append(u"\"", Style::tag);
            }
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
                indent(depth);
            out.append(u"</", Style::tag);
            out.append(reader.qualifiedName(), Style::tag);
            out.append(u">", Style::tag);
            out.append(u"\n", Style::plain);
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between tags adds nothing: the indentation is the viewer's own.
            if (reader.isWhitespace())
                continue;
            if (inStartTag)
                closeOwedTag();
            if (reader.isCDATA()) {
                out.append(u"<![CDATA[", Style::cdataMarker);
                out.append(reader.text(), Style::plain);
                out.append(u"]]>", Style::cdataMarker);
            } else {
                out.append(reader.text(), Style::plain);
            }
            inStartTag = false;
            break;
        case QXmlStreamReader::Comment:
            if (inStartTag)
                closeOwedTag();
            out.append(u"<!-- ", Style::plain);
            out.append(reader.text(), Style::plain);
            out.append(u" -->", Style::plain);
            inStartTag = false;
            break;
        case QXmlStreamReader::EndDocument:
            if (inStartTag) {
                closeOwedTag();
                out.append(u"\n", Style::plain);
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
        out.append(u"\n", Style::plain);
    }
    return out;
}

// The text view, which gives the lines that come into view their styles before it paints them: a text of a hundred
// thousand lines shows at once, and only the lines looked at are styled.
class ZVXmlViewer::View : public QPlainTextEdit
{
public:
    explicit View(QWidget* parent)
        : QPlainTextEdit(parent)
    { }

    // The runs of the text now shown; the lines of the first screens are styled at once.
    void setRuns(const ZVStyledText* text)
    {
        m_text = text;
        m_styled.assign(size_t(document()->blockCount()), false);
        styleBlocks(document()->begin(), eagerLines);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Every block takes at least a line: so many blocks from the first one in view cover the view.
        const int lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 2;
        styleBlocks(firstVisibleBlock(), lines);
        QPlainTextEdit::paintEvent(event);
    }

private:
    static constexpr int eagerLines = 200;

    void styleBlocks(QTextBlock block, int count)
    {
        if (!m_text)
            return;
        const QList<ZVStyledText::Run>& runs = m_text->runs;
        for (; block.isValid() && count > 0; block = block.next(), --count) {
            const size_t number = size_t(block.blockNumber());
            if (number >= m_styled.size() || m_styled[number])
                continue;
            m_styled[number] = true;
            const qsizetype start = block.position();
            const qsizetype end = start + block.length();
            // The first run that ends after the block's start.
            auto at = std::upper_bound(runs.cbegin(), runs.cend(), start,
                [](qsizetype position, const ZVStyledText::Run& run) { return position < run.start + run.length; });
            QList<QTextLayout::FormatRange> ranges;
            for (; at != runs.cend() && at->start < end; ++at) {
                const qsizetype from = std::max(at->start, start);
                const qsizetype to = std::min(at->start + at->length, end);
                if (to > from)
                    ranges.append({ int(from - start), int(to - from), formatOf(at->style) });
            }
            block.layout()->setFormats(ranges);
        }
    }

    const ZVStyledText* m_text = nullptr;
    std::vector<bool> m_styled;
};

ZVXmlViewer::ZVXmlViewer(const QString& xml, QWidget* parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_view(new View(this))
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

QPlainTextEdit* ZVXmlViewer::view() const
{
    return m_view;
}

void ZVXmlViewer::setXml(const QString& xml)
{
    m_styledText = layout(xml);
    showText(m_styledText);
    if (m_styledText.cutAtLine == 0) {
        m_notice->clear();
        m_notice->setToolTip({});
        m_notice->hide();
        return;
    }
    const bool nl = MelvaneText::of(this).isDutch();
    const QString line = QString::number(m_styledText.cutAtLine);
    const QString column = QString::number(m_styledText.cutAtColumn);
    const QString reason = cutReasonText(m_styledText.cutError, nl);
    m_notice->setText(nl
            ? QStringLiteral(
                "Het document kon niet verder worden gelezen dan regel %1, kolom %2, en is tot daar getoond: %3")
                  .arg(line, column, reason)
            : QStringLiteral("The document could not be read past line %1, column %2, and is shown up to there: %3")
                  .arg(line, column, reason));
    // The reader speaks only English: its own words are there for whoever looks closer.
    m_notice->setToolTip(m_styledText.cutReason);
    m_notice->show();
}

QString ZVXmlViewer::notice() const
{
    return m_notice->text();
}

void ZVXmlViewer::showText(const ZVStyledText& text)
{
    m_view->setPlainText(text.text);
    // The runs go onto each line's layout, as a highlighter's formats do.
    m_view->setRuns(&text);
    m_view->viewport()->update();
}
