/*
 * Builds a frame whose title shows the customer's name or leaves it out. When basic data arrives,
 * the customer's setting is looked up and put into m_displayTitle, whose changed signal runs
 * rebuild, and that calls renderTitle again with the new value. The provider rules go back to the
 * defaults when the frame starts.
 */
#include "customer/morvelt/zv_morvelt_scaffold.h"

#include "base/desktop/header/zv_selectable_customer_logo.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVMorveltScaffold, "ZVMorveltScaffold", QtWarningMsg)

ZVMorveltScaffold::ZVMorveltScaffold(const QString& key, QWidget* parent)
    : ZVEditionScaffold(key, lcZVMorveltScaffold(), parent)
    , m_displayTitle(new ZVDisplayTitleModel(this))
{
    // Runs rebuild directly and not through requestRebuild; before the frame is initialised
    // rebuild returns at once, so a change that early draws nothing.
    connect(m_displayTitle, &ZVChangeNotifier::changed, this, &ZVMorveltScaffold::rebuild);
    initialiseIfParented();
}

QWidget* ZVMorveltScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVMorveltScaffold(key);
}

bool ZVMorveltScaffold::_shouldRenderGarbageCollect() const
{
    return groups({ QStringLiteral("admin"), QStringLiteral("dev") });
}

bool ZVMorveltScaffold::displayTitle() const
{
    return m_displayTitle->displayTitle();
}

void ZVMorveltScaffold::initProviders()
{
    // A fresh set holds only the defaults, so whatever an edition installed before is replaced.
    if (auto* registered = ServiceRegistry::find<MelvaneProviders>()) {
        const MelvaneProviders defaults;
        registered->importFrom(defaults);
    }
}

// The name is shown unless the customer's record says otherwise: an inactive definition, a missing
// store, no user and an unknown customer all end in true.
void ZVMorveltScaffold::_initCustomerDisplayTitle()
{
    const QString definition = QStringLiteral("customer_display_title");
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions || !definitions->isActive(definition)) {
        m_displayTitle->setDisplayTitle(true);
        return;
    }
    const auto* customers = ServiceRegistry::find<CustomersStore>();
    const std::optional<DatabaseObject> customer
        = customers && userModel() ? customers->fetch(userModel()->customerId()) : std::nullopt;
    if (!customer) {
        m_displayTitle->setDisplayTitle(true);
        return;
    }
    m_displayTitle->setDisplayTitle(customer->getBoolean(definition, true));
}

QWidget* ZVMorveltScaffold::renderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ZVSelectableCustomerLogo);
    if (m_displayTitle->displayTitle()) {
        // The heading may read its text after the user model has gone; the guarded pointer is then
        // null and the text empty.
        QPointer<ZVUserModel> user = userModel();
        auto* heading = new ZVHeading([user] { return user ? user->customerName() : QString(); });
        heading->setObjectName(QStringLiteral("heading"));
        row->addWidget(heading);
    }
    return title;
}
