#pragma once

#include "base/applications/zv_scaffolded_application.h"

#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QPointer>

class QVBoxLayout;
class ZVIconButton;

// The test bench: one page at a time out of the page table, picked from a dropdown or stepped through with previous
// and next. Each switch disposes the page shown and makes the new one; the pages that scroll share one scroll
// container, so its offset carries over between them.
class ZVTestApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    // Wide enough for a metadata page's rows and settings form side by side beside the scrollbar.
    static constexpr int frameWidth = 1320;

    [[nodiscard]] static ZVTestApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // Reads nothing from the parameters.
    [[nodiscard]] static ZVTestApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] const QString& selectedPage() const { return _selectedPage; }
    // The page shown: a page component or the fallback box.
    [[nodiscard]] QWidget* page() const { return m_page; }
    // Null while the canvas page is shown.
    [[nodiscard]] ZVScrollContainer* scrollContainer() const { return m_scroll; }
    [[nodiscard]] QWidget* pageArea() const { return m_pageArea; }
    [[nodiscard]] ZVDropdownBase* dropdown() const { return m_dropdown; }
    [[nodiscard]] ZVIconButton* previousButton() const { return m_previous; }
    [[nodiscard]] ZVIconButton* nextButton() const { return m_next; }

    void _ON_PageSelected(const QString& name);
    void _ON_Previous();
    void _ON_Next();

    // The box shown for a name without a page.
    [[nodiscard]] static QWidget* fallback(const QString& name, QWidget* parent);

protected:
    explicit ZVTestApp(const QString& key);

    [[nodiscard]] QWidget* renderBody() override;

private:
    void rebuild();
    void renderHeader();
    void renderPage();

    QString _selectedPage;
    // The page built last, so that choosing it again keeps it.
    QString m_shownPage;
    QWidget* m_body = nullptr;
    QWidget* m_pageArea = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QPointer<QWidget> m_page;
    QPointer<ZVScrollContainer> m_scroll;
    QVBoxLayout* m_scrolledLayout = nullptr;
    QPointer<ZVDropdownBase> m_dropdown;
    QWidget* m_header = nullptr;
    ZVIconButton* m_previous = nullptr;
    ZVIconButton* m_next = nullptr;
};
