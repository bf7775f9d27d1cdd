#pragma once

#include <QScrollArea>
#include <QTextEdit>

class QLabel;

// Plain lines in a strip that scrolls sideways: they stay whole in a column narrower than they are. The report of a
// server run, in a monospace font so that its columns line up, or a list of file names, right-aligned. As high as its
// lines, with the bar under it when the bar shows.
class ZVReportView : public QScrollArea
{
    Q_OBJECT

public:
    enum class Kind
    {
        report,
        fileNames,
    };

    // The label is named labelName, the strip labelName followed by "View".
    explicit ZVReportView(const QString& labelName, Kind kind = Kind::report, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* label() const { return m_label; }
    void setText(const QString& text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label;
};

// Plain lines in a monospace font that wrap within their column: at a word's end where they can, anywhere in a word
// too long for a line, so that nothing is cut and nothing scrolls. As high as its wrapped lines; the text can be
// selected with the mouse and Tab passes it by, as with a label.
class ZVWrappedReport : public QTextEdit
{
    Q_OBJECT

public:
    explicit ZVWrappedReport(const QString& name, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    void fitHeight();
};
