#pragma once

#include "pkg_core_vantle/utils/event_bus.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "pkg_widgets/fabs/zv_expandable_fab.h"

// The floating action menu of a canvas editor: a round main button that unfolds the host's leading buttons. Closed
// by CloseFabAction on the canvas event bus above it; a disabled menu shows one greyed main button.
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

    explicit PlumettaFab(Options options, QWidget* parent = nullptr);

    void setDisabled(bool disabled);
    [[nodiscard]] bool isDisabled() const { return m_options.disabled; }
    [[nodiscard]] ZVExpandableFab* fab() const { return m_fab; }

private:
    void rebuild();

    Options m_options;
    QPointer<ZVExpandableFab> m_fab;
    EventBusSubscription m_close;
};
