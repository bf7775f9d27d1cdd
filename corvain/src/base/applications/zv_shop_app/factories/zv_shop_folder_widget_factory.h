#pragma once

#include "base/applications/zv_shop_app/vo/zv_shop_folder_item.h"

#include <QLabel>

#include <functional>

// A folder name of the drawer that can be clicked: its colour follows the pointer.
class ZVShopFolderLink : public QLabel
{
    Q_OBJECT

public:
    ZVShopFolderLink(const QString& text, int weight, std::function<void()> onClick, QWidget* parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintState();

    std::function<void()> m_onClick;
    bool m_hovered = false;
};

// Makes the display of one line of the shop folder drawer, by its level and whether it can be clicked.
class ZVShopFolderWidgetFactory
{
public:
    explicit ZVShopFolderWidgetFactory(std::function<void(const QString& folderId)> onNavigateTo);

    // Null for a line that shows nothing (a heading two levels down).
    [[nodiscard]] QWidget* create(const ZVShopFolderItem& item) const;
    // (level - 1) em spaces, a bullet and an en space.
    [[nodiscard]] static QString prefix(int level);

private:
    std::function<void(const QString& folderId)> m_onNavigateTo;
};
