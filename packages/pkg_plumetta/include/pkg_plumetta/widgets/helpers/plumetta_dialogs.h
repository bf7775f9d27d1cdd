#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

// The modal dialogs of the canvas editor: a title, an optional content and text buttons; a click outside them
// closes none. Escape closes one as its first button (No, Cancel) would.
namespace PlumettaDialogs {

inline constexpr QRgb red = 0xFFDC3545;
inline constexpr QRgb green = 0xFF198754;
inline constexpr QRgb grey = 0xFFDCDCDC;

// Every open dialog of the canvas editor carries this object name and its title in the "title" property.
inline constexpr const char* objectName = "plumettaDialog";

[[nodiscard]] QPushButton* textButton(const QString& objectName, const QString& text, QColor color);

// Shows the dialog over the window of context; the caller closes it with QDialog::done and hears of it through
// QDialog::finished (Escape gives the result -1).
QDialog* open(QWidget* context, const QString& title, QWidget* content, const QList<QPushButton*>& buttons,
    int width = 360);

// "No" then "Yes"; answered is called once, with true only after "Yes".
QDialog* confirm(QWidget* context, const QString& title, std::function<void(bool)> answered);

// A single-line text input filled with value, "Cancel" then "OK". closed gets the input's text after OK (or Enter
// when enterConfirms), value itself after Cancel or Escape.
QDialog* askText(QWidget* context, const QString& title, const QString& value, bool enterConfirms, int inputWidth,
    std::function<void(const QString&)> closed);

// The canvas editor's open dialogs, lowest first.
[[nodiscard]] QList<QDialog*> openDialogs();

} // namespace PlumettaDialogs
