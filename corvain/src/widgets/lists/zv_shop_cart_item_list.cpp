#include "widgets/lists/zv_shop_cart_item_list.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_file_thumbnail.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/animations/zv_empty_list_animation.h"
#include "pkg_widgets/misc/zv_keys_place.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QHash>
#include <QImage>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

ZVShopCartItemList::ZVShopCartItemList(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("shopCartItemList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (auto* store = ServiceRegistry::find<ShopCartItemsStore>()) {
        _datastore = listenToStore<ShopCartItemsStore>(ZVStoreToken(store));
        static_cast<void>(store->actions.fetch.call(m_parameters.shopCart));
    }
    rebuild();
}

ZVShopCartItemList::~ZVShopCartItemList()
{
    disposeStoreWatcher();
}

QString ZVShopCartItemList::emptyText(const QWidget* context, int count)
{
    if (count == 0)
        return MelvaneText::of(context).isDutch() ? QStringLiteral("Winkelwagen is leeg")
                                                  : QStringLiteral("Shop cart is empty");
    return QString::number(count) + (count == 1 ? QStringLiteral(" webshop order item") : QStringLiteral(" webshop order items"));
}

QList<DatabaseObject> ZVShopCartItemList::items() const
{
    if (!_datastore || m_parameters.shopCart.isEmpty())
        return {};
    return _datastore->fetchAll(m_parameters.shopCart);
}

QList<ZVMetadataContainer*> ZVShopCartItemList::lines() const
{
    return m_column ? m_column->findChildren<ZVMetadataContainer*>(QString(), Qt::FindDirectChildrenOnly) : QList<ZVMetadataContainer*>();
}

void ZVShopCartItemList::rebuild()
{
    rebuildLines(ZVKeysPlace::Work::goesOn);
}

void ZVShopCartItemList::showStored()
{
    rebuildLines(ZVKeysPlace::Work::dropped);
}

void ZVShopCartItemList::rebuildLines(ZVKeysPlace::Work work)
{
    // The lines are made anew, their pictures too: each keeps what it showed, so that a line does not turn grey
    // while its picture is fetched again, nor for good when the server cannot be reached.
    const QHash<QString, QImage> pictures = ZVFileImage::picturesIn(m_content);
    // The line with the keys, by its item: the line made for that item takes them in the same place.
    QString keysItem;
    qsizetype keysLine = -1;
    ZVKeysPlace keys;
    const QList<ZVMetadataContainer*> oldLines = lines();
    for (qsizetype i = 0; i < oldLines.size(); ++i) {
        keys = ZVKeysPlace::in(oldLines[i]);
        if (!keys.isEmpty()) {
            keysItem = oldLines[i]->parameters().entity.recordId();
            keysLine = i;
            break;
        }
    }
    // The new lines come in before the old ones go, so that the keys never pass to a control outside. Lines that
    // follow lines keep the scroll container, so that a long cart stays where the user scrolled it.
    const QList<DatabaseObject> cartItems = items();
    auto* keptScroll = cartItems.isEmpty() ? nullptr : qobject_cast<ZVScrollContainer*>(m_scroll);
    std::unique_ptr<QWidget> old;
    if (!keptScroll) {
        old.reset(m_content);
        m_content = nullptr;
        m_scroll = nullptr;
    }
    m_column = nullptr;
    if (cartItems.isEmpty()) {
        if (m_parameters.showEmptyAnimation) {
            m_content = new ZVEmptyListAnimation(ViewType::orderLine,
                [](QWidget* context, int count) { return emptyText(context, count); }, this);
            m_content->setObjectName(QStringLiteral("shopCartEmpty"));
        } else {
            m_content = new QWidget(this);
        }
        layout()->addWidget(m_content);
        // Told while the old lines are there, so that the keys go where the owner says and not on to the footer.
        if (!keysItem.isEmpty())
            emit keysLeft();
        return;
    }
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const DatabaseObject& item : cartItems) {
        ZVMetadataContainer::Parameters line;
        line.entity = item;
        line.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
        line.mode = m_parameters.mode;
        line.viewtype = ViewType::orderLine;
        line.showInactive = true;
        line.showSystemFields = true;
        line.orderLineDeletable = m_parameters.showRemoveButton;
        line.onOrderLineClick = m_parameters.onOrderLineClick;
        line.onOrderLineRemove = m_parameters.onOrderLineRemove;
        line.onOrderLineAmountChanged = m_parameters.onOrderLineAmountChanged;
        rows->addWidget(new ZVMetadataContainer(std::move(line)));
    }
    rows->addStretch(1);
    ZVFileImage::carryPictures(column, pictures);
    if (keptScroll) {
        old.reset(keptScroll->replaceChild(column));
    } else {
        auto* scroll = new ZVScrollContainer(column, { .padding = QMargins(), .ringRoom = false }, this);
        scroll->setObjectName(QStringLiteral("shopCartItemScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (m_parameters.scrollBarAsNeeded)
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_content = scroll;
        m_scroll = scroll;
        layout()->addWidget(m_content);
    }
    m_column = column;
    if (keysItem.isEmpty())
        return;
    // Shown now, not once the events are done: a hidden control cannot take the keys.
    m_content->show();
    column->show();
    const QList<ZVMetadataContainer*> newLines = lines();
    for (ZVMetadataContainer* line : newLines) {
        if (line->parameters().entity.recordId() == keysItem) {
            keys.handTo(line, work);
            return;
        }
    }
    // The line went: the one that came into its place, or the one before when it was the last, takes the keys in
    // the same place. What was typed there stays with the line that went.
    keys.handTo(newLines.value(std::min(keysLine, newLines.size() - 1)), ZVKeysPlace::Work::dropped);
}
