#include "pkg_plumetta/widgets/plumetta_properties.h"

#include "pkg_plumetta/enums/element_type.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_state_management/zv_provider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

PlumettaProperties::PlumettaProperties(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_header(new QWidget(this))
    , m_title(new QLabel(m_header))
{
    setObjectName(QStringLiteral("plumettaProperties"));
    setFixedWidth(m_options.width);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#plumettaProperties { background: white; border: 1px solid #BDBDBD; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(12, 8, 12, 8);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    QFont font = m_title->font();
    font.setBold(true);
    m_title->setFont(font);
    headerLayout->addWidget(m_title);
    layout->addWidget(m_header);
    showSelection({});
    QTimer::singleShot(0, this, [this] { subscribe(); });
}

QString PlumettaProperties::title() const
{
    return m_title->text();
}

void PlumettaProperties::subscribe()
{
    auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this);
    if (!bus)
        return;
    m_selected = bus->subscribe<ElementSelectedEvent>(this, [this](const ElementSelectedEvent& event) {
        if (event.model)
            showSelection(ElementTypeExtension::translate(event.model->type(), locale()));
    });
    m_unselected
        = bus->subscribe<ElementUnselectedEvent>(this, [this](const ElementUnselectedEvent&) { showSelection({}); });
    m_loaded = bus->subscribe<CanvasLoadReadyEvent>(this, [this](const CanvasLoadReadyEvent&) { showSelection({}); });
}

void PlumettaProperties::showSelection(const QString& kind)
{
    m_title->setText(kind.isEmpty() ? l10n::PlumettaText::of(this).objects() : kind);
}

bool PlumettaProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_options.onTitleTap) {
        m_options.onTitleTap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
