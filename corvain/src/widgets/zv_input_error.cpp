/*
 * Shows an error message as a wrapped, coloured label of fixed width, built once in the
 * constructor.
 */
#include "widgets/zv_input_error.h"

#include <QHBoxLayout>
#include <QLabel>

const QColor ZVInputError::background = QColor(0xFFDC3545);

ZVInputError::ZVInputError(double width, const QString& message, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // An empty message leaves a widget of size 0 by 0 and no label, so messageLabel() returns null
    // and callers must check it.
    if (message.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    m_label = new QLabel(message);
    m_label->setObjectName(QStringLiteral("inputError"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFixedWidth(int(width));
    m_label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: rgba(255, 255, 255, 70%); padding: 10px; }")
            .arg(background.name()));
    row->addWidget(m_label);
    row->addStretch(1);
}
