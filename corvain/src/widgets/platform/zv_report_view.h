#pragma once

#include <QScrollArea>

class QLabel;

// The report of a server run, plain and in a monospace font so that its columns line up, in a strip that scrolls
// sideways: its lines stay whole and as the server wrote them in a column narrower than they are. As high as the
// report, with the bar under it when the bar shows.
class ZVReportView : public QScrollArea
{
    Q_OBJECT

public:
    // The label is named labelName, the strip labelName followed by "View".
    explicit ZVReportView(const QString& labelName, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* label() const { return m_label; }
    void setText(const QString& text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label;
};
