/*
 * Ties the display names of the metadata input pages to the functions that construct them, so the
 * bench can list pages and later build one by its name. Both public functions read the same static
 * table: testMdPageNames copies out the names, and createTestMdPage searches for a name and runs
 * the function stored beside it. Listing therefore constructs no widget; a page comes into being
 * when its name is requested, and a second request for that name builds a second page. The caller
 * is expected to pass back a name exactly as the list gave it.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_pages.h"

#include "base/applications/zv_test_app/widgets/zv_test_md_check_box.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_combo_box.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_currency_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_date_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_email_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_file_link.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_float_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_folder_link.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_integer_check_box.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_integer_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_json_property.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_locale_text_area_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_locale_text_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_read_only_json_property.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_shop_trunk_order_button.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_stock_item.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_stock_item_viewer.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_text_area.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_text_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_workflow_select.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace {

using PageCreator = std::function<QWidget*(QWidget* parent)>;

// Name and maker of every page, in list order; one table serves both lookups.
const std::vector<std::pair<QString, PageCreator>>& pages()
{
    // Being local to the function, the table is filled on the first call and not during program
    // start-up, so it does not depend on the initialisation order of other static objects. An
    // entry's position is also its position in the name list. Names must stay unique: a repeated
    // name would be listed twice, but the lookup would stop at the first entry and the second page
    // could not be reached.
    static const std::vector<std::pair<QString, PageCreator>> table {
        { QStringLiteral("MD checkBox"), [](QWidget* parent) -> QWidget* { return new ZVTestMdCheckBox(parent); } },
        { QStringLiteral("MD comboBox"), [](QWidget* parent) -> QWidget* { return new ZVTestMdComboBox(parent); } },
        { QStringLiteral("MD currencyInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdCurrencyInput(parent); } },
        { QStringLiteral("MD dateInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdDateInput(parent); } },
        { QStringLiteral("MD emailInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdEmailInput(parent); } },
        { QStringLiteral("MD fileLink"), [](QWidget* parent) -> QWidget* { return new ZVTestMdFileLink(parent); } },
        { QStringLiteral("MD floatInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdFloatInput(parent); } },
        { QStringLiteral("MD folderLink"), [](QWidget* parent) -> QWidget* { return new ZVTestMdFolderLink(parent); } },
        { QStringLiteral("MD integerCheckbox"), [](QWidget* parent) -> QWidget* { return new ZVTestMdIntegerCheckBox(parent); } },
        { QStringLiteral("MD integerInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdIntegerInput(parent); } },
        { QStringLiteral("MD jsonProperty"), [](QWidget* parent) -> QWidget* { return new ZVTestMdJsonProperty(parent); } },
        { QStringLiteral("MD localeTextAreaInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdLocaleTextAreaInput(parent); } },
        { QStringLiteral("MD localeTextInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdLocaleTextInput(parent); } },
        { QStringLiteral("MD readOnlyJsonProperty"), [](QWidget* parent) -> QWidget* { return new ZVTestMdReadOnlyJsonProperty(parent); } },
        { QStringLiteral("MD shopTrunkOrderButton"), [](QWidget* parent) -> QWidget* { return new ZVTestMdShopTrunkOrderButton(parent); } },
        { QStringLiteral("MD stockItem"), [](QWidget* parent) -> QWidget* { return new ZVTestMdStockItem(parent); } },
        { QStringLiteral("MD stockItemViewer"), [](QWidget* parent) -> QWidget* { return new ZVTestMdStockItemViewer(parent); } },
        { QStringLiteral("MD textArea"), [](QWidget* parent) -> QWidget* { return new ZVTestMdTextArea(parent); } },
        { QStringLiteral("MD textInput"), [](QWidget* parent) -> QWidget* { return new ZVTestMdTextInput(parent); } },
        { QStringLiteral("MD workflowSelect"), [](QWidget* parent) -> QWidget* { return new ZVTestMdWorkflowSelect(parent); } },
    };
    // The reference stays valid after the return because the table is static; callers loop over it
    // without copying the stored functions.
    return table;
}

} // namespace

QStringList testMdPageNames()
{
    QStringList names;
    // The maker is bound but not called here. The result runs from "MD checkBox" to "MD
    // workflowSelect", in table order.
    for (const auto& [name, creator] : pages())
        names << name;
    return names;
}

// The comparison is exact and case-sensitive, and the spelling of the names is not uniform: "MD
// checkBox" has a capital B, while "MD integerCheckbox" has a small one, so asking for "MD
// integerCheckBox" finds nothing.
QWidget* createTestMdPage(const QString& name, QWidget* parent)
{
    // A linear scan suffices for a table this short and keeps the display order, which a sorted or
    // hashed map would lose.
    for (const auto& [pageName, creator] : pages())
        if (pageName == name)
            return creator(parent);
    // Reached when no entry matched, so a caller must test the result before using it as a widget.
    return nullptr;
}
