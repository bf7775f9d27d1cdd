#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
struct ZVToolkitTheme;

using ZVDrawerWrapper = std::function<QWidget*(QWidget* row)>;

// A sub-entry of a drawer menu; made by render, which gives none when the entry is not to be shown.
struct ZVDrawerSubMenuItem
{
    ZVIcons icon {};
    std::function<QString()> label {};
    std::function<void()> onTap {};
    ZVDrawerWrapper wrapper {};

    // onClick is called with info when the sub-entry is chosen.
    template <typename Info>
    [[nodiscard]] static std::optional<ZVDrawerSubMenuItem> render(ZVIcons icon, const Info& info,
        std::function<QString()> label, std::function<void(const Info& info)> onClick, bool show,
        const ZVToolkitTheme& theme)
    {
        Q_UNUSED(theme);
        if (!show)
            return std::nullopt;
        return ZVDrawerSubMenuItem { icon, std::move(label), [onClick, info] { onClick(info); }, {} };
    }

    [[nodiscard]] QWidget* makeLabelCell() const;
};

// An entry of a drawer menu; made by render, which gives none when the entry is not to be shown, so that callers
// can leave entries out by permission and filter them with present().
struct ZVDrawerMenuItem
{
    ZVIcons icon {};
    std::function<QString()> label {};
    // Shown instead of the label when given; made anew for every build.
    std::function<QWidget*()> labelComponent {};
    std::function<void()> onTap {};
    QList<ZVDrawerSubMenuItem> subMenuItems {};
    ZVDrawerWrapper wrapper {};

    template <typename Info>
    [[nodiscard]] static std::optional<ZVDrawerMenuItem> render(ZVIcons icon, const Info& info,
        std::function<QString()> label, std::function<void(const Info& info)> onClick, bool show,
        QList<ZVDrawerSubMenuItem> subMenuItems, const ZVToolkitTheme& theme,
        std::function<QWidget*()> labelComponent = {})
    {
        Q_UNUSED(theme);
        if (!show)
            return std::nullopt;
        return ZVDrawerMenuItem { icon, std::move(label), std::move(labelComponent), [onClick, info] { onClick(info); },
            std::move(subMenuItems), {} };
    }

    [[nodiscard]] bool hasSubMenu() const { return !subMenuItems.isEmpty(); }

    // The entries that were made, in order.
    template <typename Item> [[nodiscard]] static QList<Item> present(const QList<std::optional<Item>>& entries)
    {
        QList<Item> result;
        for (const auto& entry : entries) {
            if (entry)
                result << *entry;
        }
        return result;
    }
};

// The menu that slides in from the left of a scaffold: a column of entries under a header in the left half; an
// entry with sub-entries opens them in the right half, level with the entry and pointed at by a small arrow,
// drawn upwards when there is no room below. The entries are taken once, when the menu is made.
class ZVDrawerMenu : public QWidget
{
    Q_OBJECT

public:
    ZVDrawerMenu(QWidget* header, QList<ZVDrawerMenuItem> items, QColor highlightColor = QColor(0xFFCFD8DC),
        int itemHeight = 56, QSize size = QSize(500, 700), QWidget* parent = nullptr);

    void openSubDrawer(int index);
    void closeSubDrawer();
    // The keyboard starts at the first entry; the arrows walk the entries and sub-entries, Enter chooses.
    void focusFirstEntry();
    // Measures the header and sets every entry's top to i x item height + header height, less the list's scroll.
    void getPositions();
    // The menu takes the height of widget (the window it was made as high as) now and whenever it is resized.
    void followHeightOf(QWidget* widget);

    [[nodiscard]] int openIndex() const { return m_openIndex; }
    [[nodiscard]] int lastOpenIndex() const { return m_lastOpenIndex; }
    [[nodiscard]] const QList<double>& positions() const { return m_positions; }
    [[nodiscard]] int entryCount() const { return int(m_items.size()); }
    [[nodiscard]] QWidget* entryRow(int index) const;
    [[nodiscard]] QWidget* subEntryRow(int index) const;
    // The open sub-drawer, null when none is open.
    [[nodiscard]] QWidget* subDrawer() const { return m_subDrawer; }
    [[nodiscard]] bool isSubDrawerFlipped() const { return m_flipped; }
    [[nodiscard]] QScrollArea* list() const { return m_scroll; }

    [[nodiscard]] static QColor background();
    [[nodiscard]] static QColor entryBorderColor();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEntries();
    void buildSubDrawer(int previousOpen);
    void chooseEntry(int index);
    void chooseSubEntry(int index);
    // Keys of the rows: true when handled.
    bool entryKey(int index, int key);
    bool subEntryKey(int index, int key);
    void followScaffoldModel();
    void setMenuHeight(int height);

    QPointer<QWidget> m_header;
    QList<ZVDrawerMenuItem> m_items;
    QColor m_highlightColor;
    int m_itemHeight;
    QSize m_size;
    QList<double> m_positions { 0, 0, 0, 0 };
    int m_openIndex = -1;
    int m_lastOpenIndex = 0;
    bool m_flipped = false;
    QWidget* m_column;
    QScrollArea* m_scroll;
    QWidget* m_listBox = nullptr;
    QList<QWidget*> m_rows;
    QPointer<QWidget> m_subDrawer;
    QList<QWidget*> m_subRows;
    QPointer<QObject> m_scaffoldModel;
    QPointer<QWidget> m_heightSource;
};
