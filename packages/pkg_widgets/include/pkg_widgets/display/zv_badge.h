#pragma once

#include <QWidget>

// A child with a small red marker holding a short text ("+" or "▴") at its top right corner.
class ZVBadge : public QWidget
{
    Q_OBJECT

public:
    ZVBadge(QWidget* child, const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* marker() const { return m_marker; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child;
    QWidget* m_marker;
};
