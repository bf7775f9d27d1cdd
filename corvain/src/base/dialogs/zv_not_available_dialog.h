#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// A dialog whose screen this version does not have yet: its title, a message in the user's language that says so,
// and a close button. It closes with the result false, as the full dialog does when nothing was changed.
class ZVNotAvailableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZVNotAvailableDialog(std::function<QString()> title, QWidget* parent = nullptr);

    [[nodiscard]] QString messageText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_message = nullptr;
};
