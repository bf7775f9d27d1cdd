#pragma once

#include <QLabel>

class QTextLayout;

// A plain text that wraps at its blanks and, where one word is wider than the label, inside that word, as a chat
// shows a long link or number: none of the text lies beyond the label's right edge. Without word wrap it keeps its
// lines as they are.
class ZVWrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ZVWrappingLabel(const QString& text = {}, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    // Whatever size policy it is given: a wrapped text is as high as its lines.
    [[nodiscard]] bool hasHeightForWidth() const override { return wordWrap(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRect textRect() const;
    // Lays the text out in lines of width (unbounded when negative) and returns the size they take.
    QSizeF layOut(QTextLayout& layout, qreal width) const;
};
