#include "base/applications/zv_test_app/widgets/zv_test_md_pages.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace {

using PageCreator = std::function<QWidget*(QWidget* parent)>;

// Name and maker of every page, in list order; one table serves both lookups.
const std::vector<std::pair<QString, PageCreator>>& pages()
{
    static const std::vector<std::pair<QString, PageCreator>> table {
        { QStringLiteral("MD checkBox"), {} },
        { QStringLiteral("MD comboBox"), {} },
        { QStringLiteral("MD currencyInput"), {} },
        { QStringLiteral("MD dateInput"), {} },
        { QStringLiteral("MD emailInput"), {} },
        { QStringLiteral("MD fileLink"), {} },
        { QStringLiteral("MD floatInput"), {} },
        { QStringLiteral("MD folderLink"), {} },
        { QStringLiteral("MD integerCheckbox"), {} },
        { QStringLiteral("MD integerInput"), {} },
        { QStringLiteral("MD jsonProperty"), {} },
        { QStringLiteral("MD localeTextAreaInput"), {} },
        { QStringLiteral("MD localeTextInput"), {} },
        { QStringLiteral("MD readOnlyJsonProperty"), {} },
        { QStringLiteral("MD shopTrunkOrderButton"), {} },
        { QStringLiteral("MD stockItem"), {} },
        { QStringLiteral("MD stockItemViewer"), {} },
        { QStringLiteral("MD textArea"), {} },
        { QStringLiteral("MD textInput"), {} },
        { QStringLiteral("MD workflowSelect"), {} },
    };
    return table;
}

} // namespace

QStringList testMdPageNames()
{
    QStringList names;
    for (const auto& [name, creator] : pages())
        names << name;
    return names;
}

QWidget* createTestMdPage(const QString& name, QWidget* parent)
{
    for (const auto& [pageName, creator] : pages())
        if (pageName == name)
            return creator ? creator(parent) : nullptr;
    return nullptr;
}
