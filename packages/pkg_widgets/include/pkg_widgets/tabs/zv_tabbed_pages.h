#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QVariantAnimation;
class ZVTabbedPages;

// One tab of ZVTabbedPages: its label, its page and the prefix under which the page's fields appear in the
// validation report and the history differences. The page widget is handed over to the tabbed pages.
class ZVTabPage
{
public:
    ZVTabPage(QString id, std::function<QString()> label, QWidget* page, std::optional<QString> validationKey = {});
    virtual ~ZVTabPage() = default;

    [[nodiscard]] const QString& id() const { return m_id; }
    [[nodiscard]] const std::function<QString()>& label() const { return m_label; }
    [[nodiscard]] QWidget* page() const { return m_page; }
    [[nodiscard]] const std::optional<QString>& validationKey() const { return m_validationKey; }

    // The tab, 56 high and named "tab_" + id; its label recolours with the report and the differences in effect.
    [[nodiscard]] virtual QWidget* renderTab() const;
    // The page under the tab, named "page_" + id.
    [[nodiscard]] virtual QWidget* renderPage() const;
    // Takes the page's own widgets out of the last rendered page, so that they outlive it.
    virtual void releaseWidgets() const;

    // The label colour: red when the report names the key, else by the differences under "/" + key (add green,
    // remove red, replace amber, any other blue), else the plain colour of the light or dark theme.
    [[nodiscard]] static QColor tabLabelColor(const std::optional<JsonObjectV2>& report,
        const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey, bool lightTheme);
    // The validation or history colour alone; none when neither marks the key (or there is no key).
    [[nodiscard]] static std::optional<QColor> markColor(const std::optional<JsonObjectV2>& report,
        const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey);

private:
    QString m_id;
    std::function<QString()> m_label;
    QPointer<QWidget> m_page;
    std::optional<QString> m_validationKey;
};

using ZVTabPagePtr = std::shared_ptr<ZVTabPage>;

// Where the selected tab lives: its length and index; notifies on every change of the index.
class ZVTabController : public QObject
{
    Q_OBJECT

public:
    ZVTabController(int length, int initialIndex, QObject* parent = nullptr);

    [[nodiscard]] int length() const { return m_length; }
    [[nodiscard]] int index() const { return m_index; }
    // Moves with the tab animation.
    void animateTo(int index);
    // Moves at once.
    void jumpTo(int index);
    [[nodiscard]] bool lastMoveAnimated() const { return m_animated; }

signals:
    void changed();

private:
    void moveTo(int index, bool animated);

    int m_length;
    int m_index;
    bool m_animated = false;
};

// A row of tabs over a stack of pages; every page stays built while only the selected one shows. The owner keeps
// the selected index and hands it back with each setPages; onTabChanged hears every change of the selection.
class ZVTabbedPages : public QWidget
{
    Q_OBJECT

public:
    ZVTabbedPages(QList<ZVTabPagePtr> pages, int selectedIndex = 0, std::function<void(int)> onTabChanged = {},
        QWidget* parent = nullptr);
    ~ZVTabbedPages() override;

    // The owner's rebuild: the same number of pages moves to selectedIndex without animation; another number
    // makes a new controller that starts at selectedIndex.
    void setPages(QList<ZVTabPagePtr> pages, int selectedIndex);

    void navigateTo(int index);

    // Shows the tab bar also over a single page, for owners whose tabs carry controls of their own.
    void setAlwaysShowTabBar(bool always);

    [[nodiscard]] ZVTabController* controller() const { return m_controller; }
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] QWidget* tabBar() const { return m_tabBar; }
    [[nodiscard]] QStackedWidget* stack() const { return m_stack; }
    [[nodiscard]] const QList<ZVTabPagePtr>& pages() const { return m_pages; }
    [[nodiscard]] QWidget* tab(int index) const;
    // Where the selection indicator now stands, in tab-bar coordinates.
    [[nodiscard]] double indicatorPosition() const { return m_indicatorX; }
    [[nodiscard]] bool isIndicatorMoving() const;

    [[nodiscard]] static QColor background();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void makeController(int selectedIndex);
    void onTabChangedInternal();
    void placeIndicator(bool animated);

    QList<ZVTabPagePtr> m_pages;
    std::function<void(int)> m_onTabChanged;
    QPointer<ZVTabController> m_controller;
    QWidget* m_tabBar = nullptr;
    QWidget* m_tabRow = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVariantAnimation* m_indicatorAnimation = nullptr;
    double m_indicatorX = 0;
    bool m_alwaysShowTabBar = false;
    int m_shownIndex = 0;
    QList<QWidget*> m_tabs;
};
