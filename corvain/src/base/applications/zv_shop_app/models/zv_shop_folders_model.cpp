/*
 * Loads the shop's folder tree and flattens it for display. Loading first finds the folder named
 * "Shop", then asks for the tree below it; the answer becomes a list of levelled lines, and the
 * lines are cut into blocks that each start at a level 0 line. The change signal goes out once
 * tree, lines and blocks agree. A failed load is logged and reported and leaves them as they were.
 */
#include "base/applications/zv_shop_app/models/zv_shop_folders_model.h"

#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QPointer>

Q_LOGGING_CATEGORY(lcZVShopFoldersModel, "ZVShopFoldersModel", QtWarningMsg)

namespace {

const QString childrenKey = QStringLiteral("children");

ZVShopFolderItem itemOf(const JsonObjectV2& node, int level, bool clickable)
{
    return { level, clickable, node.getString(QStringLiteral("@rid")), node.getString(QStringLiteral("name")) };
}

bool hasChildren(const JsonObjectV2& node)
{
    return !node.getObjects(childrenKey).isEmpty();
}

// The heading of a nested folder, then its files-holding leaves, then its sub-folders that hold something, each in
// the answer's order.
void transformNextLevel(QList<ZVShopFolderItem>& lines, int level, const JsonObjectV2& node)
{
    lines << itemOf(node, level, false);
    const QList<JsonObjectV2> children = node.getObjects(childrenKey);
    for (const JsonObjectV2& child : children) {
        // A folder without children counts only its own files here, so empty leaves are left out.
        if (!hasChildren(child) && ZVShopFoldersModel::recursiveCount(child) > 0)
            lines << itemOf(child, level + 1, true);
    }
    for (const JsonObjectV2& child : children) {
        if (hasChildren(child) && ZVShopFoldersModel::recursiveCount(child) > 0)
            transformNextLevel(lines, level + 1, child);
    }
}

} // namespace

ZVShopFoldersModel::ZVShopFoldersModel(bool load, QObject* parent)
    : QObject(parent)
{
    // Without loading, nothing is connected either: such a model is filled through setTree.
    if (!load)
        return;
    QPointer<ZVShopFoldersModel> self(this);
    // Loading waits until the constructor has returned, which lets the creator connect to the
    // signal first. The guarded pointer covers a model deleted before the microtask runs. The
    // explicit self-> and this-> are needed because the parameter load hides the method.
    Microtasks::schedule([self] {
        if (self)
            self->load();
    });
    // A tree asked for while the connection was away is asked for again once it is back.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        connect(records, &RecordStore::sessionResumed, this, [this] {
            if (isNotReady())
                this->load();
        });
}

// The tree is requested with its root included, so a shop without folders still answers one node;
// that lone node counts as empty.
bool ZVShopFoldersModel::isEmpty() const
{
    return m_tree.isEmpty() || (m_tree.size() == 1 && !hasChildren(m_tree.first()));
}

// Half the number of blocks, rounded down and kept between 1 and 4: 1 block gives 1 column, 5 give
// 2, and 9 or more give 4.
int ZVShopFoldersModel::columnCountFor(int blocks)
{
    return std::min(std::max(blocks / 2, 1), 4);
}

// The node's own count plus those of all its descendants: a folder with 2 and children with 3 and
// 0 gives 5. A folder with no files of its own is therefore still shown when something below it
// has some.
qint64 ZVShopFoldersModel::recursiveCount(const JsonObjectV2& node)
{
    qint64 count = node.getInteger(QStringLiteral("count"));
    for (const JsonObjectV2& child : node.getObjects(childrenKey))
        count += recursiveCount(child);
    return count;
}

// Nested folders restart at level 0, as headings that cannot be clicked. A top "Shop" with a leaf
// A (3 files) and a folder B holding a leaf C (2 files) gives Shop 0, A 1, B 0, C 1. Top nodes are
// listed whatever their count.
QList<ZVShopFolderItem> ZVShopFoldersModel::transformObjectsIntoItems(const QList<JsonObjectV2>& tree)
{
    QList<ZVShopFolderItem> lines;
    for (const JsonObjectV2& top : tree) {
        lines << itemOf(top, 0, true);
        const QList<JsonObjectV2> children = top.getObjects(childrenKey);
        for (const JsonObjectV2& child : children) {
            if (!hasChildren(child) && recursiveCount(child) > 0)
                lines << itemOf(child, 1, true);
        }
        for (const JsonObjectV2& child : children) {
            if (hasChildren(child) && recursiveCount(child) > 0)
                transformNextLevel(lines, 0, child);
        }
    }
    return lines;
}

QList<QList<ZVShopFolderItem>> ZVShopFoldersModel::transformItemsIntoBlocks(const QList<ZVShopFolderItem>& lines)
{
    QList<QList<ZVShopFolderItem>> blocks;
    // The first block exists from the start so that last() is valid. No lines therefore give one
    // empty block, not an empty list, and the check below keeps a leading level 0 line from
    // leaving an empty block before it.
    blocks.append(QList<ZVShopFolderItem>());
    for (const ZVShopFolderItem& line : lines) {
        if (line.level == 0 && !blocks.last().isEmpty())
            blocks.append(QList<ZVShopFolderItem>());
        blocks.last().append(line);
    }
    return blocks;
}

void ZVShopFoldersModel::setTree(const QList<JsonObjectV2>& nodes)
{
    m_tree << nodes;
    // The order matters: lines come from the tree and blocks from the lines, and listeners must
    // find all of them up to date when the signal arrives.
    m_lines = transformObjectsIntoItems(m_tree);
    m_blocks = transformItemsIntoBlocks(m_lines);
    emit changed();
}

void ZVShopFoldersModel::load()
{
    try {
        FolderPersisterGetFolderByNameParameters byName;
        byName.customer(SessionIds::customerId());
        byName.name(QStringLiteral("Shop"));
        guarded(this, Melvane::_singleton().FolderPersister().GetFolderByName(byName))
            .then([this](const FolderPersisterGetFolderByNameResult& shop) {
                FolderPersisterGetFolderTreeParameters parameters;
                parameters.customer(SessionIds::customerId());
                parameters.user(SessionIds::userId());
                parameters.folder(shop.recordId());
                parameters.includeRoot(true);
                // This second request is not returned to the outer chain, so the outer handler
                // would not see its failure; it needs its own.
                guarded(this, Melvane::_singleton().FolderPersister().GetFolderTree(parameters))
                    .then([this](const FolderPersisterGetFolderTreeResult& tree) { setTree(tree.objects()); })
                    .onFailed([this] { failed(std::current_exception()); });
            })
            .onFailed([this] { failed(std::current_exception()); });
    } catch (...) {
        // Catches what is thrown directly while the request is being prepared, before there is a
        // future to carry the error.
        failed(std::current_exception());
    }
}

// Rethrows the error to learn its type. ErrorResult is tried first so that its status is logged;
// other standard exceptions give their message, and anything else just "failed".
void ZVShopFoldersModel::failed(const std::exception_ptr& error)
{
    QString status;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        status = result.status();
    } catch (const std::exception& other) {
        status = QString::fromUtf8(other.what());
    } catch (...) {
        status = QStringLiteral("failed");
    }
    qCWarning(lcZVShopFoldersModel).noquote() << QStringLiteral("The shop folder tree could not be loaded: ") + status;
    static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
}
