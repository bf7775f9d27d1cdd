#pragma once

#include <QScrollArea>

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
