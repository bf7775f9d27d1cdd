#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

// The floating button that edits the selected records of a list application: nothing while nothing is selected,
// a round "edit" button for a single selection, and an extended one with the number selected in multiple-selection
// mode. Red, hero tag "editFab".
class ZVEditFab : public QWidget
{
    Q_OBJECT

public:
    ZVEditFab(int selected, bool multiple, std::function<void()> onPressed, int elevation = 6,
        QWidget* parent = nullptr);

    void setSelection(int selected, bool multiple);

    [[nodiscard]] static QString heroTag() { return QStringLiteral("editFab"); }
    [[nodiscard]] int elevation() const { return m_elevation; }
    // The button shown, or null while nothing is selected.
    [[nodiscard]] QAbstractButton* button() const { return m_button; }
    // The extended button's label ("3 Selected"), empty for the round one.
    [[nodiscard]] QString labelText() const;

    static const QColor background;
    static const QColor foreground;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    int m_selected;
    bool m_multiple;
    std::function<void()> m_onPressed;
    int m_elevation;
    QAbstractButton* m_button = nullptr;
};
