#include "customer/zv_customer_edition_scaffold.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/providers/melvane_providers.h"

#include <pkg_core_vantle/utils/service_registry.h>

#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>

ZVCustomerEditionScaffold::ZVCustomerEditionScaffold(
    const QString& key, const QLoggingCategory& category, Edition edition, QWidget* parent)
    : ZVEditionScaffold(key, category, parent)
    , m_edition(std::move(edition))
{ }

QStringList ZVCustomerEditionScaffold::_foldersForFilesWithTabsProvider()
{
    return { QStringLiteral("DNA"), QStringLiteral("Media") };
}

// The registered provider set takes the fresh set's answers, the DNA-field exclusion of the edition's prefixes and
// the root folders whose files show tabs; what the fresh set does not replace stays the defaults, so no rule of a
// previous edition survives.
void ZVCustomerEditionScaffold::initProviders()
{
    auto* registered = ServiceRegistry::find<MelvaneProviders>();
    if (!registered)
        return;
    std::unique_ptr<MelvaneProviders> providers
        = m_edition.makeProviders ? m_edition.makeProviders() : std::make_unique<MelvaneProviders>();
    providers->dnaExcludeSelectableFieldsProvider
        = [prefixes = m_edition.dnaPrefixes](const JsonValue&, const JsonValue& region) {
              const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
              return dnaExcludedFields(definitions ? definitions->fetchAllNames() : QStringList(), prefixes,
                  region.isString() ? region.toText() : QString());
          };
    providers->foldersForFilesWithTabsProvider = &ZVCustomerEditionScaffold::_foldersForFilesWithTabsProvider;
    registered->importFrom(*providers);
}

QWidget* ZVCustomerEditionScaffold::renderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (m_edition.makeLogo)
        row->addWidget(m_edition.makeLogo());
    auto* heading = new ZVHeading([] { return QStringLiteral("Halvaro 3.0"); });
    heading->setObjectName(QStringLiteral("heading"));
    row->addWidget(heading);
    return title;
}
