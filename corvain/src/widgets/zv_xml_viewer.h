#pragma once

#include <QList>
#include <QString>
#include <QWidget>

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

    void append(QStringView piece, Style style);
    // The text of each run with its style: "tag:<a>" and the like, for reading.
    [[nodiscard]] QStringList describe() const;
};

// Shows an XML text read-only, indented by two spaces per level, tags in bold red and CDATA markers in bold
// purple. It does not check the XML: it lays out the events a streaming reader delivers, and a text that is not
// well-formed is shown up to the point where reading stopped. The lines of a long text get their styles as they come
// into view.
class ZVXmlViewer : public QWidget
{
    Q_OBJECT

public:
    explicit ZVXmlViewer(const QString& xml = {}, QWidget* parent = nullptr);

    void setXml(const QString& xml);
    [[nodiscard]] const ZVStyledText& styledText() const { return m_styledText; }
    [[nodiscard]] QPlainTextEdit* view() const;

    [[nodiscard]] static ZVStyledText layout(const QString& xml);

private:
    class View;

    void showText(const ZVStyledText& text);

    ZVStyledText m_styledText;
    View* m_view;
};
