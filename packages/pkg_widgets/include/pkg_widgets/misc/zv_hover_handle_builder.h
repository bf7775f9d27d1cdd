#pragma once

#include <QWidget>

#include <functional>

// Shows what the builder makes for the latest hover state (not hovered at first), rebuilt on every change.
class ZVHoverHandleBuilder : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(bool hovered)>;

    explicit ZVHoverHandleBuilder(Builder builder, QWidget* parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] QWidget* content() const { return m_content; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void rebuild();

    Builder m_builder;
    bool m_hovered = false;
    QWidget* m_content = nullptr;
};
