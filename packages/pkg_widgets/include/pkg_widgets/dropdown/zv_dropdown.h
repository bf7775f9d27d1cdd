#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

class ZVCheckBox;
class ZVLabel;

enum class ZVDropdownMode
{
    label,
    checkbox,
    icon,
    color,
    custom,
};

// "ZVDropdownMode." followed by the value's name.
[[nodiscard]] QString toString(ZVDropdownMode mode);

// One entry of a dropdown menu.
template <typename T> struct ZVDropdownOption
{
    std::function<QString()> label;
    T value;
    std::function<void(const T&)> onSelected {};
    std::optional<ZVIcons> icon {};
    bool disabled = false;
    // The current choice: drawn greyed out, still choosable.
    bool selected = false;
};

// An option with its value bound into its callbacks, as the menu uses it.
struct ZVDropdownEntryData
{
    std::function<QString()> label;
    // Calls the option's callback with the option's value.
    std::function<void()> choose;
    // Check-box mode: the value shown at first and the callback of a switch.
    bool checked = false;
    std::function<void(bool)> switched;
    // Colour mode: the value's text, shown as the colour "#" + text.
    QString colorText;
    std::optional<ZVIcons> icon;
    bool disabled = false;
    bool selected = false;
};

// One entry of the open menu, 48 high.
class ZVDropdownMenuEntry : public QWidget
{
    Q_OBJECT

public:
    ZVDropdownMenuEntry(const ZVDropdownEntryData& data, ZVDropdownMode mode, QWidget* parent = nullptr);

    [[nodiscard]] bool checkValue() const { return m_value; }
    [[nodiscard]] ZVCheckBox* checkBox() const { return m_checkBox; }
    [[nodiscard]] ZVLabel* label() const { return m_label; }
    [[nodiscard]] QWidget* iconWidget() const { return m_icon; }
    [[nodiscard]] const ZVDropdownEntryData& data() const { return m_data; }

Q_SIGNALS:
    void chosen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ZVDropdownMenu;
    void setCheckValue(bool value);
    void setCurrent(bool current);

    ZVDropdownEntryData m_data;
    ZVDropdownMode m_mode;
    bool m_value = false;
    ZVCheckBox* m_checkBox = nullptr;
    ZVLabel* m_label = nullptr;
    QWidget* m_icon = nullptr;
    bool m_current = false;
};

class ZVDropdownPaintedList;

// The pop-up list of a dropdown's entries on a white background. Long label and colour lists are painted row by
// row in a scrolling list instead of one widget per entry, so that they open at once.
class ZVDropdownMenu : public QFrame
{
    Q_OBJECT

public:
    ZVDropdownMenu(const QList<ZVDropdownEntryData>& entries, ZVDropdownMode mode, QWidget* parent = nullptr);

    // From this many entries on, or when their rows would be taller than the maximum height, label and colour
    // menus are painted; other menus scroll their entries from that height on.
    static constexpr int paintedFrom = 64;
    static constexpr int maximumHeight = 480;
    static constexpr int verticalPadding = 8;

    // The entry widgets; empty for a painted menu.
    [[nodiscard]] const QList<ZVDropdownMenuEntry*>& entries() const { return m_entries; }
    [[nodiscard]] const QList<ZVDropdownEntryData>& entryData() const { return m_data; }
    [[nodiscard]] ZVDropdownPaintedList* paintedList() const { return m_painted; }
    // Closes the menu and calls the entry's callback.
    void choose(qsizetype index);
    // Below the anchor, or above it where the screen has no room below; never beyond the screen.
    void placeBelow(const QWidget* anchor);
    // The entry the arrow keys are on; -1 before the first key.
    [[nodiscard]] qsizetype currentEntry() const { return m_current; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setCurrentEntry(qsizetype index);

    QList<ZVDropdownEntryData> m_data;
    QList<ZVDropdownMenuEntry*> m_entries;
    ZVDropdownPaintedList* m_painted = nullptr;
    qsizetype m_current = -1;
};

struct ZVDropdownOptions
{
    std::function<QString()> tooltip {};
    // The button face instead of the icon; the dropdown takes it over.
    QWidget* child = nullptr;
    bool disabled = false;
};

// The program's menu button: an icon or a face given by the owner that opens a menu of options, each with its own
// value and callback, drawn as labels, labels with icons, colour swatches, check boxes or empty entries.
class ZVDropdownBase : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVDropdownOptions;

    ZVDropdownBase(QList<ZVDropdownEntryData> entries, ZVIcons icon, ZVDropdownMode mode, Options options = {},
        QWidget* parent = nullptr);
    ~ZVDropdownBase() override;

    static const QColor inactiveIconColor;

    [[nodiscard]] bool canOpen() const;
    // Opens the menu below the button when it can open.
    void open();
    [[nodiscard]] bool isMenuOpen() const;
    [[nodiscard]] ZVDropdownMenu* menu() const { return m_menu; }
    [[nodiscard]] QWidget* face() const { return m_face; }
    [[nodiscard]] ZVDropdownMode mode() const { return m_mode; }
    [[nodiscard]] bool hasTooltip() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space, Enter and the down arrow open the menu of a dropdown that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<ZVDropdownEntryData> m_entries;
    ZVDropdownMode m_mode;
    Options m_options;
    QWidget* m_face;
    QPointer<ZVDropdownMenu> m_menu;
};

// The dropdown over options whose values are of type T (yes/no values in check-box mode).
template <typename T> class ZVDropdown : public ZVDropdownBase
{
public:
    ZVDropdown(const QList<ZVDropdownOption<T>>& options, ZVIcons icon, ZVDropdownMode mode, Options extra = {},
        QWidget* parent = nullptr)
        : ZVDropdownBase(erase(options), icon, mode, extra, parent)
    { }

private:
    static QList<ZVDropdownEntryData> erase(const QList<ZVDropdownOption<T>>& options)
    {
        QList<ZVDropdownEntryData> entries;
        for (const ZVDropdownOption<T>& option : options) {
            ZVDropdownEntryData entry;
            entry.label = option.label;
            entry.choose = [fn = option.onSelected, value = option.value] {
                if (fn)
                    fn(value);
            };
            if constexpr (std::is_same_v<T, bool>) {
                entry.checked = option.value;
                entry.switched = [fn = option.onSelected](bool value) {
                    if (fn)
                        fn(value);
                };
            }
            if constexpr (std::is_convertible_v<T, QString>)
                entry.colorText = QString(option.value);
            entry.icon = option.icon;
            entry.disabled = option.disabled;
            entry.selected = option.selected;
            entries.append(std::move(entry));
        }
        return entries;
    }
};

// The usual dropdown face: the arrow, then the current choice.
class ZVDropdownSelectedItem : public QWidget
{
    Q_OBJECT

public:
    ZVDropdownSelectedItem(std::function<QString()> label, std::optional<double> width = {}, bool disabled = false,
        QWidget* parent = nullptr);

    [[nodiscard]] ZVLabel* label() const { return m_label; }

private:
    ZVLabel* m_label;
};

// The dropdown arrow icon at size 24.
class ZVDropdownArrow : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDropdownArrow(QWidget* parent = nullptr);
};
