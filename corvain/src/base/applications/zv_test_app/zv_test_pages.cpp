/*
 * Keeps the pages as static lists of names with creators, from which one function gives the names
 * in order and another makes the page of a name. The metadata pages come from their own functions:
 * their names go between the two lists, and their creator is asked last. Adding a component or
 * resource page takes just a new entry, since both functions read the same lists.
 */
#include "base/applications/zv_test_app/zv_test_pages.h"

#include "base/applications/zv_test_app/widgets/zv_test_co_buttons.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_chart.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_color.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_locale_text_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_log_viewer.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_plumetta.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_tabbed_pages.h"
#include "base/applications/zv_test_app/widgets/zv_test_io_vertx.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_pages.h"
#include "base/applications/zv_test_app/widgets/zv_test_rs_icons.h"

#include <functional>
#include <utility>

namespace {

using Create = std::function<QWidget*(QWidget* parent)>;

// The lambda makes the page only when it is called, so filling a list builds no widgets. Page
// needs a constructor that takes the parent.
template <typename Page> std::pair<QString, Create> entry(const char* name)
{
    return { QString::fromLatin1(name), [](QWidget* parent) -> QWidget* { return new Page(parent); } };
}

const QList<std::pair<QString, Create>>& componentPages()
{
    // Made on the first call and kept from then on, so callers may hold the reference.
    static const QList<std::pair<QString, Create>> pages {
        entry<ZVTestCoButtons>("CO buttons"),
        entry<ZVTestCoChart>("CO chart"),
        entry<ZVTestCoColor>("CO color"),
        entry<ZVTestCoLocaleTextInput>("CO localeTextInput"),
        entry<ZVTestCoLogViewer>("CO logViewer"),
        entry<ZVTestCoPlumetta>("CO plumetta"),
        entry<ZVTestCoTabbedPages>("CO tabbedPages"),
        entry<ZVTestIoVertx>("IO vertx"),
    };
    return pages;
}

const QList<std::pair<QString, Create>>& resourcePages()
{
    static const QList<std::pair<QString, Create>> pages { entry<ZVTestRsIcons>("RS icons") };
    return pages;
}

} // namespace

QStringList ZVTestPages::testPageNames()
{
    QStringList names;
    for (const auto& [name, create] : componentPages())
        names << name;
    names << testMdPageNames();
    for (const auto& [name, create] : resourcePages())
        names << name;
    return names;
}

QWidget* ZVTestPages::createTestPage(const QString& name, QWidget* parent)
{
    // The lookup goes through both lists before the metadata pages, so a name found in both places
    // gets the page from the list.
    for (const auto* pages : { &componentPages(), &resourcePages() }) {
        for (const auto& [pageName, create] : *pages) {
            if (pageName == name)
                return create(parent);
        }
    }
    return createTestMdPage(name, parent);
}
