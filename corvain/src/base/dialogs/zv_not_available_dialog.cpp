/*
 * Shows a modal placeholder with a header, one centred message and a Close button. The title is
 * passed on to the header as a function, while the message is a plain string, which changeEvent
 * has to fetch again when the language or locale changes.
 */
#include "base/dialogs/zv_not_available_dialog.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ZVNotAvailableDialog::ZVNotAvailableDialog(std::function<QString()> title, QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    FocusReturn::install(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ZVDialogHeader(std::move(title)));
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("notAvailable"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setText(MelvaneText::of(this).notAvailableYet());
    layout->addWidget(m_message, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    // reject() ends the dialog with QDialog::Rejected, which is 0.
    footer->addWidget(new ZVCloseButton({ .onPressed = [this] { reject(); }, .showLabel = true }));
    layout->addLayout(footer);
    resize(480, 240);
}

QString ZVNotAvailableDialog::messageText() const
{
    return m_message->text();
}

void ZVNotAvailableDialog::changeEvent(QEvent* event)
{
    // The base class handles the event first; the label is then refilled in place, so
    // messageText() follows the new language.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        m_message->setText(MelvaneText::of(this).notAvailableYet());
}
