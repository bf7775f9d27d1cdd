#pragma once

#include "core/vo/database_object.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;
class ZVIconButton;
class ZVLabel;
class ZVText;

struct ZVMetadataOrderLineOptions
{
    bool showRemoveButton = true;
    bool disabled = false;
    bool dutch = false;
    std::function<void(const QString& id)> onClick {};
    std::function<void(const QString& id)> onRemove {};
};

// One line of the shop cart: the item's thumbnail, its name and quantity, the owner's controls and a trash button,
// on a white surface that highlights under the pointer. The name takes what the line's width leaves it.
class ZVMetadataOrderLine : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVMetadataOrderLineOptions;

    // The line takes the children over.
    ZVMetadataOrderLine(DatabaseObject record, QList<QWidget*> children, Options options, QWidget* parent = nullptr);

    // The width the name gets out of a line as wide as width.
    [[nodiscard]] int nameWidthFor(int width) const;
    [[nodiscard]] ZVLabel* nameLabel() const { return m_name; }
    [[nodiscard]] ZVText* quantityText() const { return m_quantity; }
    [[nodiscard]] ZVIconButton* removeButton() const { return m_remove; }
    [[nodiscard]] QWidget* thumbnail() const { return m_thumbnail; }
    [[nodiscard]] QString recordId() const { return m_record.recordId(); }
    [[nodiscard]] bool isHovered() const { return m_hovered; }

    static const QColor hoverColor;
    static const QColor quantityColor;
    static const QColor removeColor;
    static constexpr int lineHeight = 62;
    static constexpr int thumbnailSize = 42;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DatabaseObject m_record;
    Options m_options;
    bool m_hasChildren = false;
    bool m_hovered = false;
    QWidget* m_thumbnail = nullptr;
    ZVLabel* m_name = nullptr;
    ZVText* m_quantity = nullptr;
    ZVIconButton* m_remove = nullptr;
    QVariantAnimation* m_ripple = nullptr;
    QPointF m_rippleCentre;
};
