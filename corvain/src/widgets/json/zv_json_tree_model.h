#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

// A read-only tree over one JSON value: a row per map entry (in the map's order) or list element, with the key and
// the value's text; maps and lists have their entries as children. The value is read once when it is set, so later
// changes to the shared maps and lists do not reach the model.
class ZVJsonTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        KeyColumn,
        ValueColumn,
        ColumnCount
    };
    enum Role
    {
        // The JsonValue::Kind of the row's value, as an int.
        KindRole = Qt::UserRole + 1,
    };

    explicit ZVJsonTreeModel(QObject* parent = nullptr);
    ~ZVJsonTreeModel() override;

    void setJson(const JsonObjectV2& document);
    [[nodiscard]] const JsonObjectV2& json() const { return m_document; }

    // The text a value shows: texts quoted, reals as the JSON writer writes them (5.0 stays 5.0), maps and lists
    // by their entry count.
    [[nodiscard]] static QString valueText(const JsonValue& value);

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node
    {
        QString key;
        JsonValue value;
        Node* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;
    };

    static void fill(Node& node, int depth);
    [[nodiscard]] const Node* nodeOf(const QModelIndex& index) const;

    JsonObjectV2 m_document;
    std::unique_ptr<Node> m_root;
};
