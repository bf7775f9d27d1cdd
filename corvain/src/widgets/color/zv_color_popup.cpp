/*
 * Shows the current colour in a face and lets the user change it through a dialog. The hex and
 * table are held here and pushed to the face on each change. The setters do not call the callback;
 * a colour chosen in the dialog does, after it has been stored, so a callback that reads hex()
 * sees the new value.
 */
#include "widgets/color/zv_color_popup.h"

#include "widgets/color/zv_color_chooser_dialog.h"
#include "widgets/color/zv_color_field_face.h"

#include <pkg_colors/color/colors.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

ZVColorPopup::ZVColorPopup(
    Colorspace colorspace, const QString& hex, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_hex(hex)
    , m_table(colorspace2table(ColorspaceHelper::name(colorspace)))
    , m_onChanged(std::move(onChanged))
    , m_face(new ZVColorFieldFace(m_hex, m_table))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_face);
}

void ZVColorPopup::setColorspace(Colorspace colorspace)
{
    m_table = colorspace2table(ColorspaceHelper::name(colorspace));
    m_face->setColor(m_hex, m_table);
}

void ZVColorPopup::setHex(const QString& hex)
{
    m_hex = hex;
    m_face->setColor(m_hex, m_table);
}

void ZVColorPopup::open()
{
    // The dialog deletes itself on close and the QPointer then turns null, so this blocks a second
    // dialog while one exists but allows a later one.
    if (!m_table || m_dialog)
        return;
    m_dialog = new ZVColorChooserDialog(*m_table, m_hex, this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    ZVColorChooserDialog* dialog = m_dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // No result leaves the colour as it was and reports nothing.
        const std::optional<QString> chosen = dialog->result();
        if (!chosen)
            return;
        setHex(*chosen);
        if (m_onChanged)
            m_onChanged(*chosen);
    });
    // Returns at once; the answer arrives through finished.
    m_dialog->open();
}

void ZVColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the field cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void ZVColorPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        open();
    else
        QWidget::keyPressEvent(event);
}
