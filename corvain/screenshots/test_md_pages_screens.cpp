#include "test_md_pages_screens.h"

#include "../tests/metadata_session.h"

#include "base/applications/zv_test_app/widgets/zv_test_md_pages.h"

#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QTest>

#include <memory>

bool writeTestMdPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    for (const QString& name : testMdPageNames()) {
        // In a scroll container, as the test bench shows its pages.
        auto* page = createTestMdPage(name, nullptr);
        auto window = std::make_unique<ZVScrollContainer>(page);
        window->resize(1366, 900);
        window->show();
        // Workflow names, paths and stock figures come from the server after the first frame.
        QTest::qWait(800);
        write(*window, folder + QStringLiteral("/test-md-") + name.mid(3) + QStringLiteral(".png"));
    }
    return true;
}
