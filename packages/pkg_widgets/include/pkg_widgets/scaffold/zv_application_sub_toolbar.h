#pragma once

#include <QColor>
#include <QWidget>

// The row of tool controls under an app bar: 44 high on #FAFAFA with a bottom line, optionally with dividers
// between the controls; controls that do not fit are clipped unless the bar grows with them.
class ZVApplicationSubToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit ZVApplicationSubToolbar(
        const QList<QWidget*>& children, bool withDividers = false, QWidget* parent = nullptr);

    static constexpr int barHeight = 44;

    // At least barHeight high, and higher where a control needs more lines (a breadcrumb that wraps).
    void growWithContent();

    // A vertical divider of the bars: 20 wide, a line of 1 with 10 left free above and below.
    [[nodiscard]] static QWidget* divider(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
};
