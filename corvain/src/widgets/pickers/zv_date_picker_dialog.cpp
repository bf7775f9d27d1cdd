/*
 * Sets up a modal QCalendarWidget dialog from a set of options and hands the chosen day back as an
 * optional. pick() is the whole round trip: it constructs the dialog, blocks in exec(), reads the
 * date and deletes the dialog. The constructor does the rest, leading the calendar's activation
 * and the confirm button to the same accept().
 */
#include "widgets/pickers/zv_date_picker_dialog.h"

#include "pkg_core_vantle/extensions/focus_return.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ZVDatePickerDialog::ZVDatePickerDialog(const Options& options, QWidget* parent)
    : QDialog(parent)
    , m_calendar(new QCalendarWidget)
    , m_help(new QLabel(options.helpText))
{
    setObjectName(QStringLiteral("datePicker"));
    setModal(true);
    FocusReturn::install(this);
    setWindowTitle(options.helpText);
    setLocale(options.locale);
    m_help->setTextFormat(Qt::PlainText);
    m_help->setObjectName(QStringLiteral("help"));
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(options.locale);
    m_calendar->setFirstDayOfWeek(options.locale.firstDayOfWeek());
    m_calendar->setGridVisible(true);
    // The theme's button look would draw the month and year white on the light navigation bar.
    m_calendar->setStyleSheet(
        QStringLiteral("QWidget#qt_calendar_navigationbar { background: palette(window); }"
                       "QWidget#qt_calendar_navigationbar QToolButton { color: palette(window-text);"
                       " background: transparent; font-weight: bold; }"));
    m_calendar->setDateRange(options.firstDate, options.lastDate);
    // An invalid initial date stands for today. std::clamp is undefined when the lower bound is
    // above the upper one, hence the check of the range first. With a range of 1 January to 31
    // March, 15 May opens on 31 March.
    QDate initial = options.initialDate.isValid() ? options.initialDate : QDate::currentDate();
    if (options.firstDate.isValid() && options.lastDate.isValid() && options.firstDate <= options.lastDate)
        initial = std::clamp(initial, options.firstDate, options.lastDate);
    m_calendar->setSelectedDate(initial);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox;
    m_cancel = buttons->addButton(options.cancelText, QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_confirm = buttons->addButton(options.confirmText, QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_help);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    m_calendar->setFocus();
}

QDate ZVDatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

std::optional<QDate> ZVDatePickerDialog::pick(QWidget* parent, const Options& options)
{
    // exec() runs its own event loop, in which the parent window can be destroyed and take the
    // dialog with it. The QPointer is null then, and neither the date nor the delete may touch the
    // dialog.
    QPointer<ZVDatePickerDialog> dialog = new ZVDatePickerDialog(options, parent ? parent->window() : nullptr);
    const int result = dialog->exec();
    if (!dialog)
        return std::nullopt;
    const QDate picked = dialog->selectedDate();
    delete dialog;
    if (result != QDialog::Accepted || !picked.isValid())
        return std::nullopt;
    return picked;
}
