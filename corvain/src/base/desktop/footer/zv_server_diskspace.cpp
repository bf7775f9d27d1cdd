#include "base/desktop/footer/zv_server_diskspace.h"

#include "application/application_launcher_service.h"
#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/flux/metrics_diskspace_store.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/display/zv_focus_ring.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUuid>

ZVServerDiskspace::ZVServerDiskspace(QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
{
    setObjectName(QStringLiteral("serverDiskspace"));
    setFocusPolicy(Qt::TabFocus);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    if (auto* store = ServiceRegistry::find<MetricsDiskspaceStore>())
        m_datastore = listenToStore<MetricsDiskspaceStore>(ZVStoreToken(store));
    rebuild();
}

ZVServerDiskspace::~ZVServerDiskspace()
{
    disposeStoreWatcher();
}

QWidget* ZVServerDiskspace::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVServerDiskspace>(key, parameters);
}

QColor ZVServerDiskspace::colorFor(const QString& status)
{
    if (status == QLatin1String("low"))
        return QColor(0xFFFFC107);
    if (status == QLatin1String("lower") || status == QLatin1String("unavailable"))
        return QColor(0xFFDC3545);
    return ZVActiveTheme::theme().colorScheme.onSurface;
}

void ZVServerDiskspace::rebuild()
{
    for (ZVIcon* icon : std::as_const(m_icons))
        delete icon;
    m_icons.clear();
    m_tooltips.clear();
    const QList<JsonObjectV2> rows = m_datastore ? m_datastore->fetchAll() : QList<JsonObjectV2>();
    if (rows.isEmpty()) {
        m_icons << new ZVIcon(ZVIcons::harddisk, QColor(0xFFDCDCDC), 22, this);
        m_tooltips << ZVFooterTexts::pick(this, QStringLiteral("Server disk information unavailable"),
            QStringLiteral("Server schijf informatie niet beschikbaar"));
        setCursor(Qt::ArrowCursor);
    } else {
        for (const JsonObjectV2& row : rows) {
            const QString status = row.getString(QStringLiteral("status"));
            m_icons << new ZVIcon(ZVIcons::harddisk, colorFor(status), 22, this);
            m_tooltips << row.getString(QStringLiteral("serverName")) + QLatin1Char(' ') + status;
        }
        setCursor(Qt::PointingHandCursor);
    }
    for (qsizetype i = 0; i < m_icons.size(); ++i) {
        m_row->addWidget(m_icons[i]);
        ZVTooltip::install(m_icons[i], [text = m_tooltips[i]] { return text; });
    }
}

void ZVServerDiskspace::open()
{
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus || !m_datastore || m_datastore->isEmpty())
        return;
    auto* launcher = new ApplicationLauncherService(bus, this);
    launcher->componentId = QStringLiteral("zv-server-diskspace");
    launcher->info = ZVApplicationInfo { .componentId = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .componentTag = m_applicationTag };
    launcher->doLaunch();
}

void ZVServerDiskspace::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QWidget::mouseReleaseEvent(event);
}

void ZVServerDiskspace::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZVServerDiskspace::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Reached by the keyboard, where Enter opens the disk metrics.
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusRing(painter, *this);
    }
}

void ZVServerDiskspace::changeEvent(QEvent* event)
{
    // The texts follow the language.
    if (event->type() == QEvent::LocaleChange)
        rebuild();
    QWidget::changeEvent(event);
}
