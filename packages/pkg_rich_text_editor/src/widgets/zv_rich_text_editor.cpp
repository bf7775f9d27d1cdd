/*
 * Shows a controller's text through one of two child widgets: an input while the controller is
 * editing, and a static view otherwise. Setters, redraw requests and resizes all end in rebuild(),
 * which picks the visible child, lays it out and tells the parent layout that the size may have
 * changed. The height reported to that layout comes from the visible child.
 */
#include "pkg_rich_text_editor/widgets/zv_rich_text_editor.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/widgets/zv_rich_text_static.h"

#include <QResizeEvent>

#include <cmath>

ZVRichTextEditor::ZVRichTextEditor(ZVRichTextController* controller, bool inputEnabled,
    RichTextVerticalAlignment verticalAlignment, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_inputEnabled(inputEnabled)
    , m_vertical(verticalAlignment)
    , m_input(new ZVRichTextInput(controller, this))
    , m_static(new ZVRichTextStatic(controller, 0, 0, this))
{
    setFocusProxy(m_input);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_controller) {
        // The controller holds this callback and may outlive the editor; the guarded pointer then
        // turns a redraw request into a no-op.
        m_controller->onRedraw = [self = QPointer<ZVRichTextEditor>(this)] {
            if (self)
                self->_ON_RedrawRequested();
        };
        // The input follows the controller's enabled flag as it changes.
        connect(m_controller, &ZVRichTextController::changed, this, [this] { m_input->setInputEnabled(m_inputEnabled); });
    }
    rebuild();
    // Focus is taken after rebuild(), which has by then shown the input and passed on
    // m_inputEnabled.
    if (m_controller && m_controller->editing() && m_input->acceptsInput())
        m_input->setFocus(Qt::OtherFocusReason);
}

void ZVRichTextEditor::setInputEnabled(bool enabled)
{
    m_inputEnabled = enabled;
    rebuild();
}

void ZVRichTextEditor::setVerticalAlignment(RichTextVerticalAlignment alignment)
{
    m_vertical = alignment;
    rebuild();
}

void ZVRichTextEditor::_ON_RedrawRequested()
{
    m_redraw = !m_redraw;
    rebuild();
}

// Adds the last line's descent to its baseline: a baseline at 40 with a descent of 5 gives 45.
// Before any line has been measured the fallback is 1000.
double ZVRichTextEditor::displayHeight() const
{
    if (!m_controller || m_controller->lineOrigins.isEmpty())
        return 1000;
    // The last line's descenders stay inside the view.
    return m_controller->lineOrigins.last().y() + m_controller->lineDescents.value(m_controller->lineDescents.size() - 1);
}

void ZVRichTextEditor::rebuild()
{
    if (!m_controller)
        return;
    m_controller->layoutWidth = width();
    const bool editing = m_controller->editing();
    m_input->setVisible(editing);
    m_static->setVisible(!editing);
    if (editing) {
        m_input->setPadding(m_controller->computedOffsetTop, m_controller->computedOffsetBottom);
        m_input->setVerticalAlignment(m_vertical);
        m_input->setInputEnabled(m_inputEnabled);
        m_input->relayout();
        m_input->setGeometry(rect());
    } else {
        // Measuring happens while the span is built; the height follows the measured lines.
        (void)m_controller->buildTextSpan(m_controller->firstStyle());
        // Has to follow buildTextSpan(); before it, displayHeight() would still read the lines of
        // the previous measuring.
        m_static->setExtent(width(), displayHeight());
        m_static->move(0, 0);
    }
    updateGeometry();
}

QSize ZVRichTextEditor::sizeHint() const
{
    return QSize(300, heightForWidth(width() > 0 ? width() : 300));
}

// The width argument is ignored: the result belongs to the width of the last rebuild(). After a
// resize, rebuild() lays the text out again and updateGeometry() makes the layout ask once more.
// Fractions round up, so 45.2 becomes 46 and the last line is not cut.
int ZVRichTextEditor::heightForWidth(int) const
{
    if (!m_controller)
        return 20;
    if (m_controller->editing())
        return m_input->sizeHint().height();
    return m_static->isEmptyBox() ? 10 : int(std::ceil(m_static->extentHeight()));
}

void ZVRichTextEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The static view's layout depends on the width alone, so a pure height change is skipped. The
    // input fills the whole rectangle and needs both.
    if (event->size().width() != event->oldSize().width() || (m_controller && m_controller->editing()))
        rebuild();
}
