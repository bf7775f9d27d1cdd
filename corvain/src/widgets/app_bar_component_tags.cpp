// The app bar's controls, created by tag so that each edition's scaffold can ask for them by name.
#include "core/factories/zv_widget_factory.h"
#include "widgets/buttons/zv_logout_button.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/buttons/zv_user_record_edit_button.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/pickers/zv_debug_user_groups_picker.h"

#include <algorithm>
#include <limits>

namespace {

// Wraps make in the creator signature of the factory. Missing parameters become an empty object,
// so make never has to deal with an absent one. A key turns into the object name; an empty key
// leaves the name the widget gave itself.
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

// The cart button's popup width and the tags it launches; each one missing keeps the button's own.
ZVShopCartButtonConfig shopCartConfig(const JsonObjectV2& parameters)
{
    ZVShopCartButtonConfig config;
    // Zero and negative widths keep the default. The value is limited before the cast, as a qint64
    // may not fit: 3000000000 becomes 2147483647 instead of an overflowed number.
    if (const qint64 width = parameters.getInteger(QStringLiteral("popupWidth")); width > 0)
        config.popupWidth = int(std::min<qint64>(width, std::numeric_limits<int>::max()));
    const auto tag = [&parameters](const char* key, QString& into) {
        const QString value = parameters.getString(QString::fromLatin1(key));
        if (!value.isEmpty())
            into = value;
    };
    // Parameter and field names differ for two of these: trunkFormTag fills trunkOrderFormTag and
    // pdfTemplateFormTag fills pdfTemplateOrderFormTag.
    tag("shopCartAppTag", config.shopCartAppTag);
    tag("shopAppTag", config.shopAppTag);
    tag("trunkFormTag", config.trunkOrderFormTag);
    tag("fileRecordViewerTag", config.fileRecordViewerTag);
    tag("pdfTemplateFormTag", config.pdfTemplateOrderFormTag);
    return config;
}

// The initialiser of this constant does the registering, while the program's statics are set up,
// so no function has to be called for it. The logout button shows its label unless told otherwise,
// the user record button hides it.
const bool appBarComponentTagsRegistered = [] {
    registerTag(QStringLiteral("zv-logout-button"),
        [](const JsonObjectV2& p) -> QWidget* { return new ZVLogoutButton(showLabel(p, true)); });
    registerTag(QStringLiteral("zv-user-record-edit-button"),
        [](const JsonObjectV2& p) -> QWidget* { return new ZVUserRecordEditButton(showLabel(p, false)); });
    registerTag(QStringLiteral("zv-shop-cart-button"),
        [](const JsonObjectV2& p) -> QWidget* { return new ZVShopCartButton(shopCartConfig(p)); });
    registerTag(
        QStringLiteral("zv-customer-picker"), [](const JsonObjectV2&) -> QWidget* { return new ZVCustomerPicker; });
    registerTag(QStringLiteral("zv-debug-user-groups-picker"),
        [](const JsonObjectV2&) -> QWidget* { return new ZVDebugUserGroupsPicker; });
    return true;
}();

} // namespace
