#pragma once

#include <QLayout>
#include <QList>

// Lays its items out from the start of a line, spacing apart, and wraps them onto new lines runSpacing apart.
class ZVFlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit ZVFlowLayout(int spacing = 4, int runSpacing = 4, QWidget* parent = nullptr);
    ~ZVFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // All items on one line: the size a host that likes the flow unwrapped asks for.
    [[nodiscard]] QSize lineSize() const;
    // Centred, each line sits in the middle of the width instead of at its start.
    void setCentered(bool centered) { m_centered = centered; }

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
    int m_runSpacing;
    bool m_centered = false;
};
