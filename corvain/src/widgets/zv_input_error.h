#pragma once

#include <QWidget>

class QLabel;

// The red bar under an input that carries its message, in white at 70 % opacity; nothing for an empty message.
class ZVInputError : public QWidget
{
    Q_OBJECT

public:
    ZVInputError(double width, const QString& message, QWidget* parent = nullptr);

    static const QColor background;
    [[nodiscard]] QLabel* messageLabel() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};
