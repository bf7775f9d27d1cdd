// The app bar's controls, created by tag so that each edition's scaffold can ask for them by name.
#include "core/factories/zv_widget_factory.h"
#include "widgets/buttons/zv_logout_button.h"
#include "widgets/buttons/zv_user_record_edit_button.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/pickers/zv_debug_user_groups_picker.h"

namespace {

template <typename Make> void registerTag(const QString& tag, Make make)
{
    ZVWidgetFactory::registerCreator(
        tag, [make](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            QWidget* widget = make(parameters.value_or(JsonObjectV2()));
            if (!key.isEmpty())
                widget->setObjectName(key);
            return widget;
        });
}

bool showLabel(const JsonObjectV2& parameters, bool fallback)
{
    return parameters.getBoolean(QStringLiteral("showLabel"), fallback);
}

const bool registered = [] {
    registerTag(QStringLiteral("zv-logout-button"),
        [](const JsonObjectV2& p) -> QWidget* { return new ZVLogoutButton(showLabel(p, true)); });
    registerTag(QStringLiteral("zv-user-record-edit-button"),
        [](const JsonObjectV2& p) -> QWidget* { return new ZVUserRecordEditButton(showLabel(p, false)); });
    registerTag(
        QStringLiteral("zv-customer-picker"), [](const JsonObjectV2&) -> QWidget* { return new ZVCustomerPicker; });
    registerTag(QStringLiteral("zv-debug-user-groups-picker"),
        [](const JsonObjectV2&) -> QWidget* { return new ZVDebugUserGroupsPicker; });
    return true;
}();

} // namespace
