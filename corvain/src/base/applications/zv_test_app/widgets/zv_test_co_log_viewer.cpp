/*
 * Feeds a log view from a timer: each tick adds one entry to m_store, and the viewer, which
 * listens to that store, follows. The tick never calls the viewer directly. The timer runs from
 * the constructor until the destructor stops it.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_log_viewer.h"

#include "base/applications/zv_test_app/zv_placeholder_text.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/mixins/zv_formatters_mixin.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_widgets/log/zv_log_viewer.h"

#include <QDateTime>
#include <QVBoxLayout>

ZVTestCoLogViewer::ZVTestCoLogViewer(QWidget* parent)
    : QWidget(parent)
    , m_store(new ZVLogViewerStore(nullptr, this))
    , m_random(QRandomGenerator::system()->generate())
    , m_viewer(nullptr)
{
    setObjectName(QStringLiteral("ZVTestCoLogViewer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("logViewerBox"));
    box->setFixedSize(1200, 600);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    m_viewer = new ZVLogViewer(m_store, { .maxLines = maxLines, .showTime = true }, box);
    inner->addWidget(m_viewer);
    column->addWidget(box);

    m_timer.setInterval(periodMs);
    connect(&m_timer, &QTimer::timeout, this, &ZVTestCoLogViewer::_ON_Timer);
    m_timer.start();
}

// The store became a child of the page before the box did, so Qt's own deletion of children would
// take the store first; deleting the viewer here turns that order round.
ZVTestCoLogViewer::~ZVTestCoLogViewer()
{
    m_timer.stop();
    // The viewer listens to the store until it goes, so it goes first.
    delete m_viewer;
}

void ZVTestCoLogViewer::_ON_Timer()
{
    const QString id = ZVUuidFactory::instance().newUuid();
    const QString time = ZVFormattersMixin::formatTimestamp(QDateTime::currentMSecsSinceEpoch());
    // bounded(30) gives 0 to 29, never 30.
    const QString text = ZVPlaceholderText::paragraphs(1, int(m_random.bounded(30)));
    m_store->actions().add.call({ .id = id, .message = text, .time = time });
}
