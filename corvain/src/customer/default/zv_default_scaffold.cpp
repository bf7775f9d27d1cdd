/*
 * Lays out an app bar above a desktop and keeps the bar's colours in step with the active theme.
 * The bar is built in the constructor, but the desktop waits until the widget has a parent, given
 * at construction or later. Both ways lead to didChangeDependencies, which also asks for the
 * desktop configuration.
 */
#include "customer/default/zv_default_scaffold.h"

#include "base/desktop/zv_desktop.h"
#include "base/desktop/zv_desktop_configuration_model.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/misc/zv_text_color.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

ZVDefaultScaffold::ZVDefaultScaffold(const QString& key, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key.isEmpty() ? QStringLiteral("defaultScaffold") : key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("appBar"));
    m_appBar->setFixedHeight(56);
    // A plain child widget does not paint its palette background unless this is set, and
    // applyTheme colours the bar through the palette.
    m_appBar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(16, 0, 16, 0);
    auto* heading = new ZVHeading([] { return QStringLiteral("Carvelle 4.0"); });
    heading->setObjectName(QStringLiteral("title"));
    row->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    column->addWidget(m_appBar);
    applyTheme();
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVDefaultScaffold::applyTheme);
    // While the base QWidget is being constructed, events cannot reach this class's event(), so a
    // parent given here is handled directly.
    if (parent)
        didChangeDependencies();
}

// The parameters are not used. The widget starts without a parent, so its desktop appears once it
// is placed in one.
QWidget* ZVDefaultScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVDefaultScaffold(key);
}

ZVDesktop* ZVDefaultScaffold::desktop() const
{
    return m_desktop;
}

void ZVDefaultScaffold::applyTheme()
{
    const auto& scheme = ZVActiveTheme::theme().colorScheme;
    QPalette palette = m_appBar->palette();
    palette.setColor(QPalette::Window, scheme.primary);
    m_appBar->setPalette(palette);
    ZVTextColor::apply(m_appBar, scheme.onPrimary);
}

bool ZVDefaultScaffold::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Losing the parent sends the same event, hence the second test.
    if (event->type() == QEvent::ParentChange && parentWidget())
        didChangeDependencies();
    return result;
}

void ZVDefaultScaffold::didChangeDependencies()
{
    // Runs again on each move to another parent; the desktop is kept, and made anew only if it has
    // been deleted.
    if (!m_desktop) {
        m_desktop = new ZVDesktop(QString(), this);
        layout()->addWidget(m_desktop);
    }
    // The model ignores the request when the default configuration is loaded already.
    QPointer<ZVDefaultScaffold> self(this);
    // The model is looked up on a later pass of the event loop, not inside the constructor or the
    // event, and may be absent.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        if (auto* model = ZVProvider<ZVDesktopConfigurationModel>::maybeOf(self))
            (void)model->loadConfig();
    });
}
