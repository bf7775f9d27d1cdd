/*
 * Presents a JSON document as a read-only two-column tree of keys and values for Qt views.
 * setJson() copies the document into a tree of nodes up front, and the index, parent and data
 * calls then only walk that tree. A model index carries a raw pointer to its node, so the nodes
 * must stay in place until the next reset. The root node stands for the document itself and is not
 * shown: its children are the top rows, and an invalid index means the root.
 */
#include "widgets/json/zv_json_tree_model.h"

namespace {

// Brings both map-like forms, a plain map and an object, down to one map pointer; a null result
// means the value is no map, which callers use as their test.
JsonMapPtr mapOf(const JsonValue& value)
{
    if (!value.isMapLike())
        return {};
    if (JsonMapPtr map = value.toMap())
        return map;
    return value.toObject().heldMap();
}

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    out += u'"';
    return out;
}

} // namespace

ZVJsonTreeModel::ZVJsonTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{ }

ZVJsonTreeModel::~ZVJsonTreeModel() = default;

// The old nodes are freed between the begin and end calls, as views may still hold indexes
// pointing at them until the reset is announced.
void ZVJsonTreeModel::setJson(const JsonObjectV2& document)
{
    beginResetModel();
    m_document = document;
    m_root = std::make_unique<Node>();
    m_root->value = document.heldValue();
    fill(*m_root, 0);
    endResetModel();
}

// Builds the children of a node recursively, map entries in map order and list items under their
// position as key ("0", "1"). Other values get no children.
void ZVJsonTreeModel::fill(Node& node, int depth)
{
    // The parser and the writer stop at this nesting too.
    if (depth >= JsonValue::MaxDepth)
        return;
    const auto add = [&node, depth](const QString& key, const JsonValue& value) {
        auto child = std::make_unique<Node>();
        child->key = key;
        child->value = value;
        // Parent pointers and indexes stay good while the vector grows, because each node is a
        // heap object of its own and only the unique_ptr moves.
        child->parent = &node;
        // The size before the child is appended is the row it will get; parent() relies on this to
        // avoid a search.
        child->row = int(node.children.size());
        fill(*child, depth + 1);
        node.children.push_back(std::move(child));
    };
    if (const JsonMapPtr map = mapOf(node.value)) {
        node.children.reserve(size_t(map->size()));
        for (qsizetype i = 0; i < map->size(); ++i)
            add(map->keyAt(i), map->valueAt(i));
    } else if (node.value.isList()) {
        const JsonListPtr list = node.value.toList();
        node.children.reserve(size_t(list->size()));
        for (qsizetype i = 0; i < list->size(); ++i)
            add(QString::number(i), list->at(i));
    }
}

// Containers show their size, not their content: a map of three members reads {3}, a list of two
// [2]. Strings are quoted, so the text "12" can be told from the number 12.
QString ZVJsonTreeModel::valueText(const JsonValue& value)
{
    if (const JsonMapPtr map = mapOf(value))
        return QStringLiteral("{%1}").arg(map->size());
    if (value.isList())
        return QStringLiteral("[%1]").arg(value.toList()->size());
    if (value.isString())
        return quoted(value.toText());
    return value.textForm();
}

const ZVJsonTreeModel::Node* ZVJsonTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<const Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex ZVJsonTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only cells in the first column have children, the usual Qt tree convention; rowCount() keeps
    // to the same rule.
    if (column < 0 || column >= ColumnCount || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const Node* node = nodeOf(parent);
    if (size_t(row) >= node->children.size())
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex ZVJsonTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const Node* node = nodeOf(child);
    const Node* up = node->parent;
    // A top-level node has the hidden root as parent, which views must see as an invalid index.
    if (!up || up == m_root.get())
        return {};
    return createIndex(up->row, 0, const_cast<Node*>(up));
}

int ZVJsonTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int ZVJsonTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ZVJsonTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == KeyColumn ? node->key : valueText(node->value);
    // Answers the same for both columns, so a delegate can style a row by its value's kind from
    // either cell.
    case KindRole:
        return int(node->value.kind());
    default:
        return {};
    }
}

QVariant ZVJsonTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == KeyColumn)
        return QStringLiteral("Key");
    if (section == ValueColumn)
        return QStringLiteral("Value");
    return {};
}

Qt::ItemFlags ZVJsonTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
