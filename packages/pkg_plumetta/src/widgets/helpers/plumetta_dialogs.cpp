/*
 * Opens the dialogs of the package: a yes/no question and a one-line text prompt, both put
 * together by open() from a header, an optional body and a footer of buttons. The functions return
 * the dialog at once and do not wait; the answer comes through a callback bound to
 * QDialog::finished, so that closing by any route reports exactly one result. Buttons end the
 * dialog with done(1) for agreement and done(0) for refusal. The shared object name lets
 * openDialogs() find them again.
 */
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"

#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_widgets/buttons/zv_dialog_button.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace PlumettaDialogs {

QPushButton* textButton(const QString& name, const QString& text, QColor color)
{
    auto* button = new ZVDialogButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The mask strips the alpha byte from the grey, because the style sheet writes the colour as
    // red, green and blue after the hash sign.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 6px 12px; }"
                                         "QPushButton:disabled { color: #%2; }"
                                         "QPushButton:focus { text-decoration: underline; }")
                              .arg(color.name(), QString::number(grey & 0xFFFFFF, 16)));
    return button;
}

// Without content there is no body, and the height is that of header and footer alone. Without a
// context the dialog gets no parent window and keeps the default locale.
QDialog* open(QWidget* context, const QString& title, QWidget* content, const QList<QPushButton*>& buttons, int width)
{
    QList<QWidget*> footerButtons(buttons.cbegin(), buttons.cend());
    auto* header = new ZVDialogHeader([title] { return title; });
    auto* body = content ? new ZVDialogBody({ content }) : nullptr;
    auto* footer = new ZVDialogFooter(footerButtons);
    // The bars keep their heights and the body gets what its content and padding ask, so nothing is cut.
    // A footer grows with a tall button beyond what its hint says.
    int height = header->sizeHint().height() + std::max(footer->sizeHint().height(), footer->minimumHeight());
    if (body) {
        // Style sheets and fonts are applied by polishing, which normally waits for the first
        // show. Without this the size hint below could be measured with the wrong font or padding.
        content->ensurePolished();
        height += body->sizeHint().height();
    }
    auto* frame = new ZVDialog(width, height, { header, body, footer });
    auto* dialog = static_cast<QDialog*>(ZVDialog::open(frame, context ? context->window() : nullptr));
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setProperty("title", title);
    if (context && context->window())
        dialog->setLocale(context->locale());
    return dialog;
}

// Any ending other than the yes button, such as Escape, gives a result other than 1 and is
// answered with false.
QDialog* confirm(QWidget* context, const QString& title, std::function<void(bool)> answered)
{
    const l10n::PlumettaText& texts = l10n::PlumettaText::of(context);
    QPushButton* no = textButton(QStringLiteral("no"), texts.no(), QColor::fromRgba(red));
    QPushButton* yes = textButton(QStringLiteral("yes"), texts.yes(), QColor::fromRgba(green));
    QDialog* dialog = open(context, title, nullptr, { no, yes }, 320);
    QObject::connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(dialog, &QDialog::finished, dialog, [answered = std::move(answered)](int result) {
        if (answered)
            answered(result == 1);
    });
    // The refusing button has the focus, so a key pressed by habit does not confirm.
    no->setFocus();
    return dialog;
}

// The callback runs on cancel too, and then gets the value the dialog started with; a caller
// cannot tell a cancel from an unchanged text.
QDialog* askText(QWidget* context, const QString& title, const QString& value, bool enterConfirms, int inputWidth,
    std::function<void(const QString&)> closed)
{
    const l10n::PlumettaText& texts = l10n::PlumettaText::of(context);
    ZVTextInput::Options options;
    options.value = value;
    options.autofocus = true;
    options.showBorder = true;
    options.dense = true;
    auto* input = new ZVTextInput({}, [title] { return title; }, options);
    input->setObjectName(QStringLiteral("dialogInput"));
    input->setFixedWidth(inputWidth);
    QPushButton* cancel = textButton(QStringLiteral("cancel"), texts.cancel(), QColor::fromRgba(red));
    QPushButton* ok = textButton(QStringLiteral("ok"), QStringLiteral("OK"), QColor::fromRgba(green));
    // The dialog leaves 60 around the input but is at least 360 wide: an input of 250 gives 360,
    // one of 400 gives 460.
    QDialog* dialog = open(context, title, input, { cancel, ok }, std::max(360, inputWidth + 60));
    // Shared between the confirming and the closing handler. It starts as the old value, so
    // whatever closes the dialog without confirming leaves that value in place.
    auto result = std::make_shared<QString>(value);
    const QPointer<ZVTextInput> field(input);
    // The text is copied before done(), because done() emits finished and the closing handler
    // reads the result there.
    const auto confirmed = [dialog, field, result, value] {
        *result = field ? field->text() : value;
        dialog->done(1);
    };
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    QObject::connect(ok, &QPushButton::clicked, dialog, confirmed);
    if (input->lineEdit()) {
        QObject::connect(input->lineEdit(), &QLineEdit::returnPressed, dialog, [enterConfirms, confirmed] {
            if (enterConfirms)
                confirmed();
        });
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [result, closed = std::move(closed)](int) {
        if (closed)
            closed(*result);
    });
    return dialog;
}

// Hidden dialogs are left out, since a closed one can exist for a while before it is deleted.
QList<QDialog*> openDialogs()
{
    QList<QDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->objectName() == QLatin1String(objectName) && dialog->isVisible())
            dialogs << dialog;
    }
    return dialogs;
}

} // namespace PlumettaDialogs
