#pragma once

#include "pkg_core_vantle/utils/event_bus.h"

#include <QColor>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// The properties panel of a canvas editor: a card whose title names the selected element's kind (or the canvas's
// objects when none is selected); tapping the title asks the host to move the panel.
class PlumettaProperties : public QWidget
{
    Q_OBJECT

public:
    using ColorChooser = std::function<QFuture<std::optional<QColor>>(std::optional<QColor>)>;
    struct Options
    {
        ColorChooser colorChooser {};
        int width = 280;
        int decimals = 1;
        std::function<void()> onTitleTap {};
    };

    explicit PlumettaProperties(Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QWidget* header() const { return m_header; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void subscribe();
    void showSelection(const QString& kind);

    Options m_options;
    QWidget* m_header;
    QLabel* m_title;
    EventBusSubscription m_selected;
    EventBusSubscription m_unselected;
    EventBusSubscription m_loaded;
};
