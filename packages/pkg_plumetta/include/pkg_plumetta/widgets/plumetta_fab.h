#pragma once

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_plumetta/enums/element_type.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "pkg_widgets/fabs/zv_expandable_fab.h"

class ElementModel;
class QAbstractButton;

// The floating action menu of a canvas editor: a round main button that unfolds two rows of action buttons, chosen
// by the canvas's page count, the element selected last and whether a text is being typed (then only the host's
// buttons and the styled-text toolbar). CloseFabAction folds it in; a disabled menu shows one greyed main button.
class PlumettaFab : public QWidget
{
    Q_OBJECT

public:
    using ColorChooser = std::function<QFuture<std::optional<QColor>>(std::optional<QColor>)>;
    struct Options
    {
        // Made anew whenever the menu is rebuilt.
        std::function<QList<QWidget*>()> leading {};
        double spacing = 50;
        bool horizontal = true;
        bool disabled = false;
        ColorChooser colorChooser {};
    };

    // What the rows are chosen by.
    struct Conditions
    {
        bool editing = false;
        bool hasPages = false;
        bool hasElement = false;
        bool hasSiblings = false;
        bool anySelected = false;
        std::optional<ElementType> kind;
    };

    explicit PlumettaFab(Options options, QWidget* parent = nullptr);
    ~PlumettaFab() override;

    void setDisabled(bool disabled);
    [[nodiscard]] bool isDisabled() const { return m_options.disabled; }
    [[nodiscard]] ZVExpandableFab* fab() const { return m_fab; }
    [[nodiscard]] Conditions conditions() const;
    // The object names of the items of the lower and the upper row, in order ("ZVRichTextToolbar" for the toolbar,
    // "ArrangeMenu" for the arrange sub-menu); empty while the menu is disabled.
    [[nodiscard]] QStringList lowerRow() const { return m_rows[0]; }
    [[nodiscard]] QStringList upperRow() const { return m_rows[1]; }
    // The item of that object name in the menu, or null.
    [[nodiscard]] QWidget* item(const QString& name) const;

    // The row items a state gives, by name, host's items and toolbar left out.
    [[nodiscard]] static QStringList lowerNames(const Conditions& conditions);
    [[nodiscard]] static QStringList upperNames(const Conditions& conditions);

Q_SIGNALS:
    // The rows were built anew; their size may have changed.
    void rebuilt();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void subscribe();
    void rebuild();
    // The menu's button that is held down by the mouse or the space bar, or null.
    [[nodiscard]] QAbstractButton* pressedButton() const;
    [[nodiscard]] QWidget* arrangeMenu();

    Options m_options;
    QPointer<ZVExpandableFab> m_fab;
    // The button whose press holds back a rebuild until the press has ended and acted.
    QPointer<QAbstractButton> m_heldBy;
    std::array<QStringList, 2> m_rows;
    int m_pageCount = 0;
    QPointer<ElementModel> m_selected;
    QPointer<QObject> m_textController;
    bool m_subscribed = false;
    QList<EventBusSubscription> m_subscriptions;
};
