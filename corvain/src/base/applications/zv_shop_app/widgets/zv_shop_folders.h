#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ZVShopFoldersModel;

// The shop folder drawer: one light-grey cell per block of the folder model, packed into columns masonry-style
// (each next cell goes to the shortest column). Follows the model of the nearest provider above context.
class ZVShopFolders : public QWidget
{
    Q_OBJECT

public:
    ZVShopFolders(std::function<void(const QString& folderId)> onNavigateTo, ZVShopFoldersModel* model,
        QWidget* parent = nullptr);

    [[nodiscard]] int columnCount() const { return int(m_columns.size()); }
    // The cells by column, in the order they were placed.
    [[nodiscard]] const QList<QList<QWidget*>>& columns() const { return m_columns; }
    [[nodiscard]] QList<QWidget*> cells() const { return m_cells; }

private:
    void rebuild();

    std::function<void(const QString& folderId)> m_onNavigateTo;
    QPointer<ZVShopFoldersModel> m_model;
    QWidget* m_content = nullptr;
    QList<QList<QWidget*>> m_columns;
    QList<QWidget*> m_cells;
};
