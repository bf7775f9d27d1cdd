/*
 * Shows the names of referenced records as a bulleted list in a form field, with an optional
 * button that opens a picker dialog. The text comes from the names function in the setup and is
 * read again on each refresh(). The constructor leaves the label empty, so refresh() or
 * setDisabledState() has to run before names appear. When the picker finishes, the field refreshes
 * itself and then tells its owner.
 */
#include "widgets/zv_record_reference_field.h"

#include "widgets/zv_form_field.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_disabled.h>

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString nameBullet = QStringLiteral("\u2022\u2002");
}

ZVRecordReferenceField::ZVRecordReferenceField(DatabaseObject record, Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_setup(std::move(setup))
{
    auto* value = new QWidget;
    auto* row = new QHBoxLayout(value);
    row->setContentsMargins(0, 0, 0, 0);
    m_names = new QLabel;
    m_names->setObjectName(QStringLiteral("names"));
    m_names->setTextFormat(Qt::PlainText);
    row->addWidget(m_names);
    row->addStretch(1);
    if (m_setup.showButton) {
        m_button = new ZVIconButton(ZVIcons::more, [this] { openPicker(); },
            { .tooltip = m_setup.label, .disabled = m_setup.disabled });
        m_button->setObjectName(QStringLiteral("picker"));
        row->addWidget(m_button, 0, Qt::AlignTop);
    }
    m_field = new ZVFormField(m_setup.label, value,
        { .dividerLines = ZVFormFieldDividerLines::bottomOnly, .disabled = m_setup.disabled, .minHeight = 42 });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

// The result follows the order of the cached records, not of the ids. Ids without a cached record
// are left out, and equal names appear once: two records called "A" give a single "A".
QStringList ZVRecordReferenceField::prettyNames(const QList<DatabaseObject>& cached, const QStringList& ids)
{
    QStringList names;
    for (const DatabaseObject& record : cached) {
        if (!ids.contains(record.recordId()))
            continue;
        const QString name = record.getString(QStringLiteral("name"), QStringLiteral("--"));
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// Reads back the label's text, bullets included. Without names it returns the single line "--"
// after a refresh.
QStringList ZVRecordReferenceField::shownLines() const
{
    return m_names->text().split(u'\n');
}

void ZVRecordReferenceField::refresh()
{
    const QStringList names = m_setup.names ? m_setup.names() : QStringList();
    QStringList lines;
    for (const QString& name : names)
        lines.append(nameBullet + name);
    m_names->setText(lines.isEmpty() ? QStringLiteral("--") : lines.join(u'\n'));
    ZVDisabled::apply(m_names, m_setup.disabled);
}

void ZVRecordReferenceField::setDisabledState(bool disabled)
{
    m_setup.disabled = disabled;
    // Starts from the field's current options so that the divider lines and minimum height survive
    // the change.
    ZVFormFieldOptions options = m_field->options();
    options.disabled = disabled;
    m_field->setOptions(options);
    if (m_button)
        m_button->setDisabledState(disabled);
    refresh();
}

void ZVRecordReferenceField::openPicker()
{
    // One picker at a time: m_dialog stays set until the finished handler clears it.
    if (m_dialog || !m_setup.dialog)
        return;
    m_dialog = m_setup.dialog(m_record, window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::finished, this, [this](int result) {
        // Cleared before the owner is called, so that onChanged can open the picker again.
        // onChanged runs whatever the result is, also after a cancel; the result itself is just
        // logged.
        m_dialog = nullptr;
        qDebug().noquote() << m_setup.returnedText + (result ? QStringLiteral("true") : QStringLiteral("false"));
        refresh();
        if (m_setup.onChanged)
            m_setup.onChanged(m_record);
    });
    // open() returns at once, so the outcome is handled in the connection above, which has to
    // exist first.
    m_dialog->open();
}
