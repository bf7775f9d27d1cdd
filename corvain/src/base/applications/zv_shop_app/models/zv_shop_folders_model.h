#pragma once

#include "base/applications/zv_shop_app/vo/zv_shop_folder_item.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopFoldersModel)

// The folder tree below the customer's "Shop" folder as the drawer shows it: lines of folders that hold something to
// order, grouped into one block per sub-folder of "Shop". Loads from the event loop after construction, and again
// once a lost connection is back while it has no tree; changed() tells that the blocks are ready.
class ZVShopFoldersModel : public QObject
{
    Q_OBJECT

public:
    // Starts loading from the event loop unless told not to (tests feed a tree with setTree).
    explicit ZVShopFoldersModel(bool load = true, QObject* parent = nullptr);

    [[nodiscard]] const QList<JsonObjectV2>& tree() const { return m_tree; }
    [[nodiscard]] const QList<ZVShopFolderItem>& lines() const { return m_lines; }
    [[nodiscard]] const QList<QList<ZVShopFolderItem>>& blocks() const { return m_blocks; }

    [[nodiscard]] bool isReady() const { return !m_tree.isEmpty(); }
    [[nodiscard]] bool isNotReady() const { return !isReady(); }
    // No tree, or one node without children.
    [[nodiscard]] bool isEmpty() const;
    // Columns of the drawer's grid for its blocks: min(max(blocks / 2, 1), 4).
    [[nodiscard]] int columnCount() const { return columnCountFor(int(m_blocks.size())); }

    // Appends the top-level nodes, builds lines and blocks and notifies.
    void setTree(const QList<JsonObjectV2>& nodes);

    [[nodiscard]] static int columnCountFor(int blocks);
    // The node's "count" (an integer; anything else counts as 0) plus that of all nodes below it.
    [[nodiscard]] static qint64 recursiveCount(const JsonObjectV2& node);
    [[nodiscard]] static QList<ZVShopFolderItem> transformObjectsIntoItems(const QList<JsonObjectV2>& tree);
    [[nodiscard]] static QList<QList<ZVShopFolderItem>> transformItemsIntoBlocks(const QList<ZVShopFolderItem>& lines);

signals:
    void changed();

private:
    void load();
    void failed(const std::exception_ptr& error);

    QList<JsonObjectV2> m_tree;
    QList<ZVShopFolderItem> m_lines;
    QList<QList<ZVShopFolderItem>> m_blocks;
};
