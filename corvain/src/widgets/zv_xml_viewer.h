#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

class QLabel;
class QPlainTextEdit;

// A text with its style runs, as the XML viewer lays it out.
struct ZVStyledText
{
    enum class Style
    {
        plain,
        tag,
        cdataMarker,
    };
    struct Run
    {
        qsizetype start = 0;
        qsizetype length = 0;
        Style style = Style::plain;
        friend bool operator==(const Run&, const Run&) = default;
    };

    QString text;
    QList<Run> runs;
    // Where reading stopped before the end, and why; 0 when the whole text was read. The reason is the reader's own
    // text, in English only.
    qint64 cutAtLine = 0;
    qint64 cutAtColumn = 0;
    QXmlStreamReader::Error cutError = QXmlStreamReader::NoError;
    QString cutReason;

    void append(QStringView piece, Style style);
    // The text of each run with its style: "tag:<a>" and the like, for reading.
    [[nodiscard]] QStringList describe() const;
};

// Shows an XML text read-only, indented by two spaces per level up to maxIndentedDepth levels, tags in bold red and
// CDATA markers in bold purple. It does not check the XML: it lays out the events a streaming reader delivers, and a
// text that is not well-formed (or whose entities expand past the reader's limit) is shown up to the point where
// reading stopped, with a notice above it that says where and why. The lines of a long text get their styles as they
// come into view.
class ZVXmlViewer : public QWidget
{
    Q_OBJECT

public:
    // Deeper elements are indented as this level is: the indentation of a deep document would otherwise grow with
    // the square of its depth.
    static constexpr int maxIndentedDepth = 32;

    explicit ZVXmlViewer(const QString& xml = {}, QWidget* parent = nullptr);

    void setXml(const QString& xml);
    [[nodiscard]] const ZVStyledText& styledText() const { return m_styledText; }
    [[nodiscard]] QPlainTextEdit* view() const;
    // The notice over a document that was cut; empty when it was read whole.
    [[nodiscard]] QString notice() const;

    [[nodiscard]] static ZVStyledText layout(const QString& xml);

private:
    class View;

    void showText(const ZVStyledText& text);

    ZVStyledText m_styledText;
    QLabel* m_notice;
    View* m_view;
};
