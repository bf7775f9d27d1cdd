/*
 * Builds an application page's frame once, at the first moment a scaffold model can be found above
 * it. Construction, a change of parent and the first show each try; the first two give up quietly
 * when there is no model, while the show goes ahead with the body alone.
 */
#include "base/applications/zv_scaffolded_application.h"

#include "application/zv_application_scaffold.h"
#include "l10n/melvane_text.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QEvent>
#include <QVBoxLayout>

// m_id is read from the parameters before they are moved away. Members are initialised in the
// order of their declaration, so m_id has to stay declared before m_parameters.
ZVScaffoldedApplication::ZVScaffoldedApplication(
    const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : QWidget(parent)
    , m_id(parameters ? parameters->getString(QStringLiteral("componentId")) : QString())
    , m_parameters(std::move(parameters))
{
    if (!key.isEmpty())
        setObjectName(key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QString ZVScaffoldedApplication::pick(const QWidget* context, const QString& english, const QString& dutch)
{
    return MelvaneText::of(context).isDutch() ? dutch : english;
}

std::function<QString()> ZVScaffoldedApplication::picked(const QString& english, const QString& dutch) const
{
    return MelvaneText::picked(this, english, dutch);
}

void ZVScaffoldedApplication::buildWhenPlaced()
{
    if (parentWidget())
        build(false);
}

bool ZVScaffoldedApplication::event(QEvent* event)
{
    // A deferred delete ends this object inside the base's handler: nothing of it may be read after.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event);
    const bool result = QWidget::event(event);
    // The base has handled the event by now, so parentWidget() is the new parent. A failed try
    // leaves m_built false, and the next change of parent or the show tries again.
    if (!m_built && event->type() == QEvent::ParentChange && parentWidget())
        build(false);
    else if (!m_built && event->type() == QEvent::Show)
        build(true);
    return result;
}

void ZVScaffoldedApplication::build(bool withoutModel)
{
    if (m_built)
        return;
    ZVScaffoldModel* model = nullptr;
    try {
        model = &ReadContext::read<ZVScaffoldModel>(parentWidget() ? parentWidget() : this);
    } catch (const ZVProviderNotFound&) {
        // Not placed below the window's frame yet: tried again when placed or shown.
        if (!withoutModel)
            return;
    }
    // Set before renderBody and the scaffold run, so that an event they cause on this page cannot
    // start a second build.
    m_built = true;
    m_body = renderBody();
    if (model) {
        std::function<QWidget*()> drawer = renderDrawer();
        const bool withDrawer = bool(drawer);
        m_scaffold = new ZVApplicationScaffold(
            { .application = this, .body = m_body, .drawer = std::move(drawer), .menuIconEnabled = withDrawer }, this);
    }
    // With a scaffold the body was already handed to it, so only the scaffold goes into the
    // layout.
    layout()->addWidget(m_scaffold ? static_cast<QWidget*>(m_scaffold) : m_body.data());
}
