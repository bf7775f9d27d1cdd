/*
 * Shows a tabbed-pages widget with two text tabs, the first selected by index 0, inside a red box
 * 320 pixels high on a page 600 pixels wide.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_tabbed_pages.h"

#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QVBoxLayout>

namespace {

ZVTabPagePtr tab(const QString& id, const QString& text)
{
    // The lambda keeps its own copy of id, so it can still run after the reference parameter has
    // gone.
    return std::make_shared<ZVTabPage>(id, [id] { return id; }, new ZVText(text));
}

} // namespace

ZVTestCoTabbedPages::ZVTestCoTabbedPages(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZVTestCoTabbedPages"));
    setFixedWidth(600);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("tabbedPagesBox"));
    box->setFixedHeight(320);
    // A plain child widget does not paint its own background by default; without this the red set
    // below would not show.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::red);
    box->setPalette(palette);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    m_tabs = new ZVTabbedPages({ tab(QStringLiteral("1"), QStringLiteral("one")), tab(QStringLiteral("2"), QStringLiteral("two")) },
        0, {}, box);
    inner->addWidget(m_tabs);
    column->addWidget(box);
}
