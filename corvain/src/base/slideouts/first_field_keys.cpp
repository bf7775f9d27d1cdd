/*
 * Moves the keyboard focus from a slideout frame to the first input field of its form, once per
 * helper. place() makes the move and is reached from the frame's FocusIn event, from formChanged()
 * and from the signals that waitsForFields() connects. It acts only while the frame itself has the
 * focus. m_done ends the work for good, set either by a finished move or by the focus going from
 * the frame to another widget.
 */
#include "base/slideouts/first_field_keys.h"

#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_tabs.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include <pkg_widgets/misc/focus_cycle.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// QTextEdit and QPlainTextEdit are unrelated classes, so each needs its own cast. A read-only
// field is refused and firstField() goes on to the next stop.
bool takesInput(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (qobject_cast<QComboBox*>(widget))
        return true;
    // A check box or a switch; a button that opens a picker is no field of its own.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isCheckable();
    return false;
}

void selectAll(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        text->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->selectAll();
}

} // namespace

FirstFieldKeys* FirstFieldKeys::install(ZVSlideoutScaffold* frame, QWidget* form)
{
    return frame ? new FirstFieldKeys(frame, form) : nullptr;
}

FirstFieldKeys::FirstFieldKeys(ZVSlideoutScaffold* frame, QWidget* form)
    : QObject(frame)
    , m_frame(frame)
    , m_form(form)
{
    frame->installEventFilter(this);
    // Once the panel has had the keys, wherever they go next is the user's choice.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A change to no widget at all, as when the window loses activation, does not count: the
        // frame may still get the focus back.
        if (old == m_frame && now && now != m_frame)
            m_done = true;
    });
}

bool FirstFieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::FocusIn)
        place();
    return QObject::eventFilter(watched, event);
}

void FirstFieldKeys::formChanged()
{
    place();
}

void FirstFieldKeys::place()
{
    // waitsForFields() stands last, so that it connects signals only while the move is still open
    // and the frame has the focus.
    if (m_done || QApplication::focusWidget() != m_frame || waitsForFields())
        return;
    QWidget* field = firstField();
    // m_done stays false here, so a later formChanged() can try again.
    if (!field)
        return;
    // Set before the focus moves, so that a place() set off by that change returns at once.
    m_done = true;
    field->setFocus(Qt::TabFocusReason);
    selectAll(field);
}

bool FirstFieldKeys::waitsForFields()
{
    // A form that draws itself again (with the definitions of the record's own customer) brings new fields.
    for (ZVMetadataContainerState* state : m_frame->findChildren<ZVMetadataContainerState*>())
        connect(state, &ZVMetadataContainerState::rebuilt, this, &FirstFieldKeys::place, Qt::UniqueConnection);
    bool waits = false;
    for (ZVMetadataTabs* tabs : m_frame->findChildren<ZVMetadataTabs*>()) {
        if (tabs->isReady() || !tabs->isVisible())
            continue;
        waits = true;
        // Each try of place() comes through here again; the unique connection keeps one signal
        // from calling it twice.
        connect(tabs, &ZVMetadataTabs::levelsBuilt, this, &FirstFieldKeys::place, Qt::UniqueConnection);
    }
    return waits;
}

QWidget* FirstFieldKeys::firstField() const
{
    const QWidget* header = m_frame->header();
    const QWidget* footer = m_frame->footerBar();
    // With no form named, or one destroyed since, the QPointer is null and the whole panel is
    // searched.
    for (QWidget* stop : FocusCycle::stopsIn(m_form ? m_form.data() : m_frame->panel())) {
        if ((header && header->isAncestorOf(stop)) || (footer && footer->isAncestorOf(stop)))
            continue;
        if (takesInput(stop))
            return stop;
    }
    return nullptr;
}
