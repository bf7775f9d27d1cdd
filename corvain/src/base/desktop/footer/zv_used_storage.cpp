#include "base/desktop/footer/zv_used_storage.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/footer/zv_login_gate.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/extensions/int_extension.h>
#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVUsedStorage, "ZVUsedStorage", QtWarningMsg)

ZVUsedStorage::ZVUsedStorage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("usedStorage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZVLabel::Options options;
    options.tooltip = [this] { return tooltip(); };
    m_label = new ZVLabel([this] { return text(); }, ViewType::form, options, this);
    layout->addWidget(m_label);
    new ZVLoginGate(
        this,
        [this] {
            ZVTracerMixin::trace(lcZVUsedStorage(), QStringLiteral("_startListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->UsedStorageEventHandling.OnUsedStorageUpdate(this, &ZVUsedStorage::_EB_UsedStorage);
        },
        [this] {
            ZVTracerMixin::trace(lcZVUsedStorage(), QStringLiteral("_stopListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->_disconnect(this, &ZVUsedStorage::_EB_UsedStorage);
        });
}

QWidget* ZVUsedStorage::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVUsedStorage>(key, parameters);
}

QString ZVUsedStorage::text() const
{
    return IntExtension::formatBytes(m_value);
}

QString ZVUsedStorage::tooltip() const
{
    return ZVFooterTexts::pick(this, QStringLiteral("Database storage (RAM)"), QStringLiteral("Database opslag (RAM)"));
}

void ZVUsedStorage::_EB_UsedStorage(const UsedStorageUpdateEvent& event)
{
    ZVTracerMixin::trace(lcZVUsedStorage());
    if (event.value == m_value)
        return;
    m_value = event.value;
    m_label->refresh();
}
