/*
 * Keeps a set of cards in step with the rows of a watched store. renderBody builds a stack with
 * the progress ring on page 0 and the scrolling card flow on page 1. After that, rebuild runs
 * _renderBody, which matches rows to existing cards by key and lets the subclass fill them. Until
 * renderBody has run there is no stack, and _renderBody returns at once.
 */
#include "base/applications/zv_metrics_app.h"

#include "widgets/zv_card.h"
#include "widgets/zv_debug_container.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_vantle_flux/zv_store.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/third_party/simple_tags/zv_flow_layout.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

// The column starts with the header tile at index 0 and the debug container after it; setContent
// later inserts between the two. Heading and subtitle read their text through callbacks, so a
// changed title or time shows after a refresh.
ZVMetricsCard::ZVMetricsCard(const QString& key, ZVIcons icon, int width, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
{
    setObjectName(QStringLiteral("metricsCard"));
    setFixedWidth(width);
    auto* inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(12, 8, 12, 8);
    m_column->setSpacing(4);
    m_tile = new QHBoxLayout;
    m_tile->setSpacing(16);
    m_tile->addWidget(new ZVIcon(icon, std::nullopt, 42), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_heading = new ZVHeading([this] { return m_title; });
    m_subtitle = new ZVLabel([this] { return subtitle(); }, ViewType::form);
    texts->addWidget(m_heading);
    texts->addWidget(m_subtitle);
    m_tile->addLayout(texts, 1);
    m_column->addLayout(m_tile);
    m_column->addWidget(new ZVDebugContainer);
    m_card = new ZVCard(inner, false, true, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

QString ZVMetricsCard::subtitle() const
{
    return ZVScaffoldedApplication::pick(this, QStringLiteral("Last update"), QStringLiteral("Laatste update"))
        + QStringLiteral(": ") + m_time;
}

void ZVMetricsCard::setHeader(const QString& title, const QString& time)
{
    // An unchanged header skips both refreshes, which matters because _renderBody calls this for a
    // card whenever the store changes.
    if (title == m_title && time == m_time)
        return;
    m_title = title;
    m_time = time;
    m_heading->refresh();
    m_subtitle->refresh();
}

void ZVMetricsCard::setContent(QWidget* content)
{
    // Passing the current widget again must return here, since the delete below would otherwise
    // destroy the widget about to be inserted.
    if (content == m_content)
        return;
    // The pointer is a QPointer, so content already destroyed elsewhere reads as null and the
    // delete does nothing.
    delete m_content;
    m_content = content;
    // Index 1 lies directly below the header tile. Null leaves the card without content.
    if (content)
        m_column->insertWidget(1, content);
}

void ZVMetricsCard::setTrailing(QWidget* trailing)
{
    if (trailing == m_trailing)
        return;
    delete m_trailing;
    m_trailing = trailing;
    if (trailing)
        m_tile->addWidget(trailing, 0, Qt::AlignVCenter);
}

ZVMetricsApp::ZVMetricsApp(const QString& key, std::optional<JsonObjectV2> parameters, const QLoggingCategory& logger,
    ZVStore* store, QWidget* parent)
    : ZVScaffoldedApplication(key, std::move(parameters), parent)
    , ZVStoreWatcherMixin(this)
    , m_logger(logger)
{
    ZVTracerMixin::trace(m_logger, QStringLiteral("initState"));
    // Without a store, m_datastore stays null, nothing is watched and the destructor has nothing
    // to unlisten from.
    if (store)
        m_datastore = listenToStore(ZVStoreToken(store));
}

ZVMetricsApp::~ZVMetricsApp()
{
    if (m_datastore)
        unlistenFromStore(m_datastore);
    disposeStoreWatcher();
}

QWidget* ZVMetricsApp::renderBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("metricsBody"));
    m_stack = new QStackedLayout(body);
    auto* waiting = new QWidget;
    auto* centre = new QVBoxLayout(waiting);
    m_progress = new ZVCircularProgressIndicator(QColor(0xFF4CAF50));
    centre->addWidget(m_progress, 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    auto* content = new QWidget;
    m_flow = new ZVFlowLayout(16, 16, content);
    m_flow->setCentered(true);
    m_flow->setContentsMargins(16, 16, 16, 16);
    m_scroll = new ZVScrollContainer(content, { .padding = QMargins() });
    m_stack->addWidget(m_scroll);
    // Fills the body straight away, so rows already in the store appear without waiting for a
    // change.
    _renderBody();
    return body;
}

void ZVMetricsApp::rebuild()
{
    _renderBody();
}

// Also true before the body exists.
bool ZVMetricsApp::showsProgress() const
{
    return !m_stack || m_stack->currentIndex() == 0;
}

QList<ZVMetricsCard*> ZVMetricsApp::cards() const
{
    QList<ZVMetricsCard*> shown;
    for (const QString& key : m_order)
        shown << m_cards.value(key);
    return shown;
}

// Reconciles cards with rows. With cards A and B and rows B, C, B, card B is taken over and
// updated, C is created, the second B is skipped, and A stays behind in m_cards to be deleted. The
// new order is B, C.
void ZVMetricsApp::_renderBody()
{
    if (!m_stack)
        return;
    const QList<JsonObjectV2> held = rows();
    QList<QString> order;
    QHash<QString, ZVMetricsCard*> kept;
    for (const JsonObjectV2& row : held) {
        const QString key = cardKey(row);
        // The first row with a key wins; later duplicates are ignored.
        if (kept.contains(key))
            continue;
        // Taking the card out of m_cards marks it as still in use, because whatever remains there
        // after the loop is deleted.
        ZVMetricsCard* card = m_cards.take(key);
        if (!card)
            card = new ZVMetricsCard(key, headerIcon(), cardWidth());
        card->setHeader(cardTitle(row), cardTime(row));
        _renderCard(card, row);
        kept.insert(key, card);
        order << key;
    }
    // Cards whose key is gone go; the flow is filled again in the store's order.
    while (m_flow->count() > 0)
        delete m_flow->takeAt(0);
    // qDeleteAll frees the cards but leaves their pointers in the hash, so the assignment that
    // follows must replace it. Deleting the layout items above did not delete the card widgets
    // themselves.
    qDeleteAll(m_cards);
    m_cards = kept;
    m_order = order;
    for (const QString& key : std::as_const(m_order))
        m_flow->addWidget(m_cards.value(key));
    m_stack->setCurrentIndex(m_order.isEmpty() ? 0 : 1);
}
