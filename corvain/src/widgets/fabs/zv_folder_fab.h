#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

// The floating button for the folders selected in the file system browser: nothing while none is selected, else
// a red round button with the folder icon. Hero tag "editFab".
class ZVFolderFab : public QWidget
{
    Q_OBJECT

public:
    ZVFolderFab(int selectionCount, std::function<void()> onPressed, QWidget* parent = nullptr);

    void setSelectionCount(int selectionCount);
    [[nodiscard]] QAbstractButton* button() const { return m_button; }
    [[nodiscard]] static int elevation() { return 6; }

private:
    void rebuild();

    int m_selectionCount;
    std::function<void()> m_onPressed;
    QAbstractButton* m_button = nullptr;
};
