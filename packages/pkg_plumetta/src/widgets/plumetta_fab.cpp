#include "pkg_plumetta/widgets/plumetta_fab.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <QTimer>
#include <QVBoxLayout>

PlumettaFab::PlumettaFab(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("plumettaFab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // The bus is provided above the host, which may still be putting this menu in place.
    QTimer::singleShot(0, this, [this] {
        if (auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this))
            m_close = bus->subscribe<CloseFabAction>(this, [this](const CloseFabAction&) {
                if (m_fab && m_fab->isOpen())
                    m_fab->toggle();
            });
    });
}

void PlumettaFab::setDisabled(bool disabled)
{
    if (disabled == m_options.disabled)
        return;
    m_options.disabled = disabled;
    rebuild();
}

void PlumettaFab::rebuild()
{
    if (m_fab)
        delete m_fab;
    QList<QWidget*> leading = m_options.leading ? m_options.leading() : QList<QWidget*>();
    ZVExpandableFab::Options fabOptions;
    fabOptions.disabled = m_options.disabled;
    fabOptions.distance = m_options.spacing;
    m_fab = new ZVExpandableFab({ leading }, ZVIcons::menu, QColor(0xFF1E88E5),
        m_options.horizontal ? ZVExpandableFabMode::horizontal : ZVExpandableFabMode::vertical, fabOptions, this);
    layout()->addWidget(m_fab);
}
