#pragma once

#include <QWidget>

class QGridLayout;

// "CO buttons": the catalogue of the system's buttons, each on one line, with its label on the left and without it
// on the right. The page's own press handlers do nothing.
class ZVTestCoButtons : public QWidget
{
    Q_OBJECT

public:
    static constexpr int entryCount = 31;

    explicit ZVTestCoButtons(QWidget* parent = nullptr);

    // The entry of a row (0-based) in the labelled or the unlabelled column.
    [[nodiscard]] QWidget* entry(int row, bool labelled) const;

private:
    QGridLayout* m_grid;
};
