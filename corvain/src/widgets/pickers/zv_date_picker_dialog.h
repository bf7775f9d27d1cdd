#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;

struct ZVDatePickerOptions
{
    QDate firstDate;
    QDate lastDate;
    // Brought into the range: a later date opens on the last one.
    QDate initialDate;
    QLocale locale;
    QString helpText;
    QString cancelText;
    QString confirmText = QStringLiteral("OK");
};

// The modal date picker: a calendar between a first and a last selectable date, with a help text above it and
// cancel and confirm buttons; a double click or Enter on a day picks it too.
class ZVDatePickerDialog : public QDialog
{
    Q_OBJECT

public:
    using Options = ZVDatePickerOptions;

    explicit ZVDatePickerDialog(const Options& options, QWidget* parent = nullptr);

    // Runs the picker over parent; nothing when it is cancelled or closed, or when parent goes meanwhile.
    [[nodiscard]] static std::optional<QDate> pick(QWidget* parent, const Options& options);

    [[nodiscard]] QCalendarWidget* calendar() const { return m_calendar; }
    [[nodiscard]] QLabel* helpLabel() const { return m_help; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QDate selectedDate() const;

private:
    QCalendarWidget* m_calendar;
    QLabel* m_help;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};
