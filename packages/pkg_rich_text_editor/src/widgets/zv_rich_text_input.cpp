/*
 * Shows the rich text held by a controller and turns keys, mouse, input method and clipboard into
 * new controller values. The widget keeps no text of its own: an edit builds a whole
 * TextEditingValue and hands it to setValue(), and when the controller signals a change the cached
 * layout is dropped and a repaint is scheduled. layout() rebuilds that cache on demand, and
 * painting, hit testing and caret movement read the same one, shifted by textOrigin(). Typing,
 * pasting and deleting pass through acceptsInput(), while moving the caret, selecting and copying
 * also work when the text is only displayed.
 */
#include "pkg_rich_text_editor/widgets/zv_rich_text_input.h"

#include "pkg_rich_text_editor/actions/rich_text_actions.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/rich_text_fonts.h"
#include "pkg_rich_text_editor/painters/rich_text_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

ZVRichTextInput::ZVRichTextInput(ZVRichTextController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The flash time covers a full on and off cycle, so the timer runs at half of it: 1000 ms
    // gives a toggle every 500 ms. A flash time of zero or less falls back to 500 ms.
    m_blink.setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretVisible = !m_caretVisible;
        update();
    });
    // A null controller is allowed: the widget then paints nothing and ignores keys.
    if (m_controller) {
        m_controller->focusNode()->attach(this);
        // Any change may alter the text height, so the size hint is announced again as well.
        // Showing the caret at once keeps it from being in its hidden phase right after a
        // keystroke.
        connect(m_controller, &ZVRichTextController::changed, this, [this] {
            relayout();
            m_caretVisible = true;
            updateGeometry();
        });
    }
}

// Defined here, where RichTextLayout is a complete type, because destroying m_layout needs that.
ZVRichTextInput::~ZVRichTextInput() = default;

void ZVRichTextInput::setPadding(double top, double bottom)
{
    m_padTop = top;
    m_padBottom = bottom;
    // sizeHint() includes both paddings, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

// Alignment only moves textOrigin(), so a repaint is enough: the line breaks and the size hint
// stay the same.
void ZVRichTextInput::setVerticalAlignment(RichTextVerticalAlignment alignment)
{
    m_vertical = alignment;
    update();
}

void ZVRichTextInput::setInputEnabled(bool enabled)
{
    m_inputEnabled = enabled;
    // Uses acceptsInput() rather than the flag alone, so enabling the input of a controller that
    // is disabled or not editing still leaves the widget without focus and input method.
    setFocusPolicy(acceptsInput() ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, acceptsInput());
}

// The one gate for changing text. All four conditions must hold, and a null controller gives
// false, so code behind this test may use m_controller directly.
bool ZVRichTextInput::acceptsInput() const
{
    return m_inputEnabled && m_controller && m_controller->enabled() && m_controller->editing();
}

// Only drops the cache; the next call of layout() builds the new one, so several changes before a
// repaint cost a single rebuild.
void ZVRichTextInput::relayout()
{
    m_layout.reset();
    update();
}

// Builds the layout on first use after relayout(). The returned reference lasts only until the
// next relayout(), so take positions from it before setting a new value on the controller.
const RichTextLayout& ZVRichTextInput::layout() const
{
    if (!m_layout) {
        // Lines wrap at the width the controller gives, not at the width of this widget. Without a
        // controller an empty span is laid out at 20.
        const double width = m_controller ? m_controller->measuredWidth() : 20;
        RichTextSpan span;
        RichTextStrut strut;
        RichTextAlign align = RichTextAlign::left;
        if (m_controller) {
            span = m_controller->buildTextSpan(m_controller->firstStyle());
            strut = m_controller->strutStyle;
            align = m_controller->textAlign();
        }
        m_layout = std::make_unique<RichTextLayout>(span, RichTextLayout::Options { align, strut, width });
    }
    return *m_layout;
}

// Top left corner of the text inside the widget. With height 100, paddings of 10 and content of
// 40, 40 is free: top alignment gives y 10, middle 30 and bottom 50. When the content is too tall,
// the free space is negative and counts as 0, so the text starts at the top padding in all three
// cases.
QPointF ZVRichTextInput::textOrigin() const
{
    // The strut height is the lower limit, so an empty text is still placed as if it had one line.
    const double content = std::max(layout().height(), RichTextFonts::strutMetrics(
                                                           m_controller ? m_controller->strutStyle : RichTextStrut {})
                                                           .height);
    const double free = height() - m_padTop - m_padBottom - content;
    double top = m_padTop;
    if (m_vertical == RichTextVerticalAlignment::middle)
        top += std::max(0.0, free / 2);
    else if (m_vertical == RichTextVerticalAlignment::bottom)
        top += std::max(0.0, free);
    return QPointF(0, top);
}

QSize ZVRichTextInput::sizeHint() const
{
    const double strut = RichTextFonts::strutMetrics(m_controller ? m_controller->strutStyle : RichTextStrut {}).height;
    const double content = std::max(layout().height(), strut);
    // Rounded up so that no part of a line is cut off: content 33.2 with paddings of 4 and 4 gives
    // 42.
    return QSize(200, int(std::ceil(content + m_padTop + m_padBottom)));
}

// Asks for the same height as sizeHint(), so a parent layout may narrow the widget but not squeeze
// the text vertically.
QSize ZVRichTextInput::minimumSizeHint() const
{
    return QSize(20, sizeHint().height());
}

void ZVRichTextInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ZVRichTextInput::paintEvent(QPaintEvent*)
{
    if (!m_controller)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    try {
        const RichTextLayout& l = layout();
        const QPointF origin = textOrigin();
        QList<QTextLayout::FormatRange> selections;
        const TextSelection& s = m_controller->selection();
        // The selection is drawn as a format laid over the text, so the layout needs no rebuild
        // when only the highlight changes. Offsets 2 to 5 become start 2, length 3.
        if (s.isValid() && !s.isCollapsed()) {
            QTextLayout::FormatRange range;
            range.start = s.start();
            range.length = s.end() - s.start();
            range.format.setBackground(palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
        // Text still being composed by the input method is already part of the controller's text;
        // the underline is what sets it apart.
        const TextRange& composing = m_controller->value().composing;
        if (composing.isValid() && composing.end > composing.start) {
            QTextLayout::FormatRange range;
            range.start = composing.start;
            range.length = composing.end - composing.start;
            range.format.setFontUnderline(true);
            selections.append(range);
        }
        l.draw(&painter, origin, selections);
        l.drawRaised(&painter, origin, false);
        // The caret is painted last, over the text, and only in the visible half of the blink
        // while the widget has focus and can be edited.
        if (hasFocus() && acceptsInput() && m_caretVisible && s.isValid()) {
            const QColor color = m_controller->cursorColor().value_or(palette().color(QPalette::Text));
            painter.fillRect(l.caretRect(s.extentOffset, 2).translated(origin), color);
        }
    } catch (const std::exception& e) {
        qCWarning(lcZVRichTextController) << "painting the input failed:" << e.what();
    }
}

// Takes a point in widget coordinates and undoes the shift that painting applies, so a click hits
// the character drawn there.
int ZVRichTextInput::positionAt(QPointF point) const
{
    return layout().positionAt(point - textOrigin());
}

// Precondition: a controller is set. An invalid or collapsed selection gives an empty string,
// which callers use as the test for nothing selected.
QString ZVRichTextInput::selectedText() const
{
    const TextSelection& s = m_controller->selection();
    if (!s.isValid() || s.isCollapsed())
        return {};
    return m_controller->text().mid(s.start(), s.end() - s.start());
}

// Common end of typing, pasting, cutting and deleting. In "abcd" with 1 to 3 selected, inserting
// "X" gives "aXd" with the caret at 2. An empty string deletes the selection.
void ZVRichTextInput::replaceSelection(const QString& inserted)
{
    if (!acceptsInput())
        return;
    const QString& text = m_controller->text();
    // Without a valid selection the insertion goes to the end of the text. The clamps below keep
    // stale offsets inside the text.
    TextSelection s = m_controller->selection();
    if (!s.isValid())
        s = TextSelection::collapsed(int(text.size()));
    const int start = std::clamp(s.start(), 0, int(text.size()));
    const int end = std::clamp(s.end(), 0, int(text.size()));
    const QString next = text.left(start) + inserted + text.mid(end);
    // The empty third member ends any running composition, since its range would no longer fit the
    // new text.
    m_controller->setValue({ next, TextSelection::collapsed(start + int(inserted.size())), {} });
    m_preferredX = -1;
}

// Moves the caret, clamped to the text. Extending keeps the base offset and moves only the other
// end, so a selection may run backwards. It leaves m_preferredX alone; callers reset or keep it.
void ZVRichTextInput::moveTo(int position, bool extend)
{
    const int length = int(m_controller->text().size());
    position = std::clamp(position, 0, length);
    TextSelection s = m_controller->selection();
    TextEditingValue v = m_controller->value();
    // Extending needs a valid selection to start from; otherwise the caret is simply placed.
    v.selection = extend && s.isValid() ? TextSelection { s.baseOffset, position } : TextSelection::collapsed(position);
    m_controller->setValue(v);
    if (!extend)
        _ON_Tap();
}

void ZVRichTextInput::_ON_Tap()
{
    // What is typed next takes the style found where the caret now is.
    if (m_controller)
        m_controller->setComposingStyle(m_controller->getSelectionStyle());
}

// Finds the position one line up (-1) or down (1) at the same horizontal place. It reads
// m_preferredX but does not set it.
int ZVRichTextInput::lineNeighbour(int position, int direction) const
{
    const RichTextLayout& l = layout();
    const int line = l.lineIndexOf(position);
    const int target = line + direction;
    // Up from the first line goes to the start of the text, and down from the last line goes to
    // its end.
    if (line < 0 || target < 0)
        return 0;
    if (target >= l.lines().size())
        return int(m_controller->text().size());
    const QRectF caret = l.caretRect(position);
    const double x = m_preferredX >= 0 ? m_preferredX : caret.x();
    const RichTextLineMetrics& m = l.lines().at(target);
    // The baseline of the target line serves as the y of the hit test, which makes the point fall
    // on that line.
    return l.positionAt(QPointF(x, m.baseline));
}

// With nothing selected the clipboard keeps what it had. Works on a text that cannot be edited
// too.
void ZVRichTextInput::copy()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void ZVRichTextInput::cut()
{
    if (!acceptsInput())
        return;
    // Must come before the replacement, which collapses the selection that is being copied.
    copy();
    if (!selectedText().isEmpty())
        replaceSelection(QString());
}

void ZVRichTextInput::paste()
{
    QString text = QGuiApplication::clipboard()->text();
    // Turns "a\r\nb" into "a\nb", as lines are parted by "\n" alone here. What is left empty is
    // not pasted, so the selection survives.
    text.remove(QLatin1Char('\r'));
    if (!text.isEmpty())
        replaceSelection(text);
}

void ZVRichTextInput::selectAll()
{
    TextEditingValue v = m_controller->value();
    v.selection = { 0, int(v.text.size()) };
    m_controller->setValue(v);
}

// Handles keys in a fixed order: shortcuts first, then caret movement, which needs no editing
// mode, then the acceptsInput() gate, and only after it the keys that change text. A new editing
// key belongs below that gate.
void ZVRichTextInput::keyPressEvent(QKeyEvent* event)
{
    if (!m_controller) {
        event->ignore();
        return;
    }
    // Keypad keys carry an extra modifier; without removing it, the exact comparisons with Control
    // below would fail for them.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Control alone, on every platform, and repeats too.
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_B) {
        BoldAction(m_controller).invoke(BoldIntent {});
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_I) {
        ItalicAction(m_controller).invoke(ItalicIntent {});
        return;
    }
    // When input is not accepted the key is still consumed, so undo does not reach a parent
    // widget. Redo and paste do the same.
    if (event->matches(QKeySequence::Undo)) {
        if (acceptsInput())
            m_controller->undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        if (acceptsInput())
            m_controller->redo();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (acceptsInput())
            paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }

    const QString& text = m_controller->text();
    // An invalid selection is treated as a caret at the end of the text, the same place
    // replaceSelection() would insert at.
    const TextSelection s = m_controller->selection().isValid() ? m_controller->selection()
                                                                 : TextSelection::collapsed(int(text.size()));
    const int caret = s.extentOffset;
    const bool extend = mods & Qt::ShiftModifier;
    const bool word = mods & Qt::ControlModifier;
    // This belongs to the cached layout, which relayout() destroys. The cases below therefore work
    // out their target from it first and set the value afterwards. Moving by cursor positions also
    // keeps the caret from landing inside a surrogate pair.
    QTextLayout& l = layout().textLayout();
    const QTextLayout::CursorMode mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    switch (event->key()) {
    case Qt::Key_Left:
        // A plain arrow with a selection only collapses it: with 2 to 5 selected, Left goes to 2
        // and Right to 5, even with Control held.
        if (!extend && !s.isCollapsed())
            moveTo(s.start(), false);
        else
            moveTo(l.previousCursorPosition(caret, mode), extend);
        m_preferredX = -1;
        return;
    case Qt::Key_Right:
        if (!extend && !s.isCollapsed())
            moveTo(s.end(), false);
        else
            moveTo(l.nextCursorPosition(caret, mode), extend);
        m_preferredX = -1;
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double x = layout().caretRect(caret).x();
        const int target = lineNeighbour(caret, event->key() == Qt::Key_Up ? -1 : 1);
        // The first vertical step records the column and later ones reuse it, so passing through a
        // short line does not pull the caret left for good. Horizontal moves, Home, End, clicks
        // and edits set it back to -1.
        if (m_preferredX < 0)
            m_preferredX = x;
        const double keep = m_preferredX;
        moveTo(target, extend);
        m_preferredX = keep;
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        int target = event->key() == Qt::Key_Home ? 0 : int(text.size());
        // With Control held, Home and End go to the ends of the whole text; otherwise they stay on
        // the caret's line.
        if (!word) {
            const int line = layout().lineIndexOf(caret);
            if (line >= 0) {
                const RichTextLineMetrics& m = layout().lines().at(line);
                target = event->key() == Qt::Key_Home ? m.start : m.start + m.length;
                // The line length counts its closing line break. For "abc\n" starting at 0, start
                // plus length is 4, already the next line, so End steps back to 3.
                const bool breakEnds = m.length > 0 && m.start + m.length <= text.size()
                    && text.at(m.start + m.length - 1) == QLatin1Char('\n');
                if (event->key() == Qt::Key_End && breakEnds)
                    --target;
            }
        }
        moveTo(target, extend);
        m_preferredX = -1;
        return;
    }
    default:
        break;
    }
    // Ignoring the event lets a parent widget handle keys that a display-only text has no use for.
    if (!acceptsInput()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        // With just a caret, the character before it, or the word with Control, is selected first
        // and then removed like any other selection. At position 0 nothing gets selected and the
        // text stays as it is.
        if (s.isCollapsed() && caret > 0) {
            TextEditingValue v = m_controller->value();
            v.selection = { l.previousCursorPosition(caret, mode), caret };
            m_controller->setValue(v);
        }
        replaceSelection(QString());
        return;
    case Qt::Key_Delete:
        // Mirrors Backspace towards the end of the text; with the caret at the end nothing is
        // removed.
        if (s.isCollapsed() && caret < text.size()) {
            TextEditingValue v = m_controller->value();
            v.selection = { caret, l.nextCursorPosition(caret, mode) };
            m_controller->setValue(v);
        }
        replaceSelection(QString());
        return;
    // Modifiers are not looked at, so Shift with Enter breaks the line as well.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        replaceSelection(QStringLiteral("\n"));
        return;
    default:
        break;
    }
    QString typed = event->text();
    typed.remove(QLatin1Char('\r'));
    // Control and Meta combinations may carry text too, so they are excluded here; one unprintable
    // character other than a tab rejects the whole string.
    const bool printable = !typed.isEmpty() && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
        && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isPrint() || c == QLatin1Char('\t'); });
    if (printable) {
        replaceSelection(typed);
        return;
    }
    event->ignore();
}

// Writes the preedit text straight into the controller's text and remembers its range as
// composing, so the next event can replace it. With "ab" and composing 1 to 2, commit "X" and
// preedit "yz" give "aXyz", composing 2 to 4 and the caret at 4.
void ZVRichTextInput::inputMethodEvent(QInputMethodEvent* event)
{
    if (!acceptsInput()) {
        event->ignore();
        return;
    }
    const TextEditingValue old = m_controller->value();
    QString text = old.text;
    int start;
    int end;
    // The earlier preedit is replaced first of all; without one the selection is replaced, and
    // without that the text is added at the end.
    if (old.composing.isValid()) {
        start = old.composing.start;
        end = old.composing.end;
    } else if (old.selection.isValid()) {
        start = old.selection.start();
        end = old.selection.end();
    } else {
        start = end = int(text.size());
    }
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    // The replacement start is relative to the range found above. With the caret at 5, a start of
    // -2 and a length of 2 replace 3 to 5. The range can grow but its end does not move back.
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        start = std::clamp(start + event->replacementStart(), 0, int(text.size()));
        end = std::clamp(std::max(end, start + event->replacementLength()), start, int(text.size()));
    }
    const QString commit = event->commitString();
    QString preedit = event->preeditString();
    preedit.remove(QLatin1Char('\r'));
    text = text.left(start) + commit + preedit + text.mid(end);
    const int preeditStart = start + int(commit.size());
    TextEditingValue next;
    next.text = text;
    int caret = preeditStart + int(preedit.size());
    // The input method may place the caret inside the preedit; without such an attribute it stands
    // after it.
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            caret = preeditStart + std::clamp(a.start, 0, int(preedit.size()));
    next.selection = TextSelection::collapsed(caret);
    // An empty preedit leaves composing at its default, which ends the composition and lets the
    // next event work from the selection.
    if (!preedit.isEmpty())
        next.composing = { preeditStart, preeditStart + int(preedit.size()) };
    m_controller->setValue(next);
    event->accept();
}

QVariant ZVRichTextInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_controller)
        return QWidget::inputMethodQuery(query);
    const TextSelection s = m_controller->selection();
    switch (query) {
    case Qt::ImEnabled:
        return acceptsInput();
    case Qt::ImCursorRectangle:
        // The input method expects widget coordinates, so the text origin is added. Negative
        // offsets of an invalid selection are raised to 0.
        return layout().caretRect(std::max(0, s.extentOffset)).translated(textOrigin()).toRect();
    case Qt::ImFont:
        return RichTextFonts::font(m_controller->firstStyle());
    case Qt::ImCursorPosition:
        return std::max(0, s.extentOffset);
    case Qt::ImAnchorPosition:
        return std::max(0, s.baseOffset);
    case Qt::ImSurroundingText:
        return m_controller->text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine | Qt::ImhNoPredictiveText);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void ZVRichTextInput::mousePressEvent(QMouseEvent* event)
{
    if (!m_controller || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Clicking a text that cannot be edited still sets the selection below, but does not take the
    // focus for it.
    if (acceptsInput())
        setFocus(Qt::MouseFocusReason);
    moveTo(positionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
    m_preferredX = -1;
}

// The press has set the base offset, so extending to each new point selects from there, in either
// direction.
void ZVRichTextInput::mouseMoveEvent(QMouseEvent* event)
{
    if (m_controller && (event->buttons() & Qt::LeftButton))
        moveTo(positionAt(event->position()), true);
}

// Selects the word under the pointer. In "one two" a double click at 5 gives 4 to 7.
void ZVRichTextInput::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_controller || event->button() != Qt::LeftButton)
        return;
    const QString& text = m_controller->text();
    const int at = positionAt(event->position());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(at);
    // At the very start of a word the position itself is the start; stepping back from there would
    // take in what lies before the word.
    int start = finder.isAtBoundary() && (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) ? at
                                                                                                      : int(finder.toPreviousBoundary());
    // toPreviousBoundary() may have moved the finder, so it is put back before searching forwards.
    // Either search gives -1 when it finds no boundary, and the end of the text on that side is
    // used instead.
    finder.setPosition(at);
    int end = int(finder.toNextBoundary());
    if (start < 0)
        start = 0;
    if (end < 0)
        end = int(text.size());
    TextEditingValue v = m_controller->value();
    v.selection = { start, end };
    m_controller->setValue(v);
}

// A right click does not pass through the selection code of mousePressEvent(), so the menu acts on
// the selection that was there. exec() blocks until a choice is made, so the menu can live on the
// stack.
void ZVRichTextInput::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_controller)
        return;
    QMenu menu(this);
    const bool input = acceptsInput();
    const bool selected = !selectedText().isEmpty();
    menu.addAction(tr("Undo"), this, [this] { m_controller->undo(); })->setEnabled(input && m_controller->canUndo());
    menu.addAction(tr("Redo"), this, [this] { m_controller->redo(); })->setEnabled(input && m_controller->canRedo());
    menu.addSeparator();
    menu.addAction(tr("Cut"), this, &ZVRichTextInput::cut)->setEnabled(input && selected);
    menu.addAction(tr("Copy"), this, &ZVRichTextInput::copy)->setEnabled(selected);
    menu.addAction(tr("Paste"), this, &ZVRichTextInput::paste)
        ->setEnabled(input && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(tr("Select all"), this, &ZVRichTextInput::selectAll)->setEnabled(!m_controller->text().isEmpty());
    menu.exec(event->globalPos());
}

// Restarts the blink in its visible half, so the caret shows as soon as the focus arrives.
void ZVRichTextInput::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_caretVisible = true;
    m_blink.start();
    update();
}

// The repaint removes the caret and changes the selection to the inactive highlight colour.
void ZVRichTextInput::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_blink.stop();
    update();
}

bool ZVRichTextInput::event(QEvent* event)
{
    // Tab and Backtab stay with the focus chain; everything else that is a key reaches keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the combination as an ordinary key press instead
        // of triggering an application shortcut with the same keys. The list must match the
        // shortcuts handled in keyPressEvent().
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::SelectAll)
            || ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
                && (key->key() == Qt::Key_B || key->key() == Qt::Key_I))) {
            event->accept();
            return true;
        }
    }
    // Exceptions must not travel through Qt's event loop. One thrown by a handler is logged here
    // and the event counts as handled.
    try {
        return QWidget::event(event);
    } catch (const std::exception& e) {
        qCWarning(lcZVRichTextController) << "the input failed on an event:" << e.what();
        return true;
    }
}
