/*
 * Holds a text with one style per character, and the marked-up source it came from. In display
 * mode the source is interpolated and parsed; on leaving edit mode the text and styles are written
 * back to it. Text changes go through setValue, which records an undo step and diffs old against
 * new text to keep the styles in line with the characters. Building a span in display mode also
 * lays it out and refreshes the line metrics and the written text buffers. Listeners hear of
 * changes through changed(), while onRedraw is called later from the event loop.
 */
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"

#include "pkg_rich_text_editor/controllers/rich_text_writer.h"
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "text_diff.h"

#include <QPointer>
#include <QStringBuilder>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVRichTextController, "ZVRichTextController")

QString ControllerHistory::toString() const
{
    return QStringLiteral("_ControllerHistory(text: ") % value.text % QStringLiteral(", styleList: ")
        % styleList.toString() % QStringLiteral(", textAlign: ") % alignName(textAlign) % QStringLiteral(")");
}

QString TextChange::toString() const
{
    return QStringLiteral("_TextChange(operation: ") % QString::number(operation) % QStringLiteral(", offset: ")
        % QString::number(offset) % QStringLiteral(", length: ") % QString::number(length) % QStringLiteral(")");
}

// The editing, enabled and alignment members read m_options, because options has been moved from
// by then. Members are initialised in the order of their declaration, so m_options must be
// declared before those three and after defaultStyle and strutStyle.
ZVRichTextController::ZVRichTextController(Options options, QObject* parent)
    : QObject(parent)
    , defaultStyle(options.defaultStyle)
    , strutStyle(RichTextStrut::fromStyle(options.defaultStyle))
    , m_options(std::move(options))
    , m_editing(m_options.editing)
    , m_enabled(m_options.enabled)
    , m_textAlign(m_options.textAlign)
    , m_focusNode(new RichTextFocusNode(this))
{
    m_sourceText = m_options.text;
    m_value = TextEditingValue { m_options.text, {}, {} };
    m_styles = SpannableList::generate(m_options.text.size());
    // Text without an angle bracket stays as given with default styles, neither interpolated nor
    // parsed.
    if (m_options.text.contains(QLatin1Char('<')))
        setText(m_editing ? m_options.text : interpolate(m_options.text));
    if (m_options.onFocusChanged)
        connect(m_focusNode, &RichTextFocusNode::focusChanged, this, [this] { m_options.onFocusChanged(*this); });
}

ZVRichTextController::~ZVRichTextController() = default;

QString ZVRichTextController::interpolate(const QString& text) const
{
    return m_options.onInterpolate ? m_options.onInterpolate(text) : text;
}

void ZVRichTextController::setText(const QString& input)
{
    // Stays false if the parser throws before it hands over a result, and buildTextSpan then
    // answers an empty span in display mode.
    m_isParsed = false;
    QString text = input;
    // Windows line ends reach the parser as a bare newline.
    text.remove(QLatin1Char('\r'));
    try {
        SpannableTextParserSync parser(*this);
        parser.fromString(text, [this](const QString& plain, const SpannableList& styles) {
            setValue(TextEditingValue { QString(), TextSelection::collapsed(0), {} });
            // New typing starts from the default size and height, with the same fallbacks of 14
            // and 1.2 as RichTextStrut::fromStyle.
            m_composingStyle = SpannableStyle().copyWith(
                { .height = defaultStyle.height.value_or(1.2), .fontSize = defaultStyle.fontSize.value_or(14) });
            m_undoHistory.clear();
            m_redoHistory.clear();
            m_applyingHistory = false;
            setValue(TextEditingValue { plain, {}, {} });
            // Must follow setValue, whose updateList fills the list with the composing style. The
            // second notification then shows the text with its parsed styles.
            m_styles = styles;
            m_isParsed = true;
            notifyListeners();
        });
    } catch (const std::exception& e) {
        qCWarning(lcZVRichTextController).noquote() << "cannot read the markup:" << e.what() << text;
    }
}

// Only a changed text makes an undo step; a new selection alone does not. m_applyingHistory holds
// for one call: it skips the recording and the style update, and is then reset even if the value
// turns out to be the same.
void ZVRichTextController::setValue(const TextEditingValue& value)
{
    if (value.text != m_value.text && !m_applyingHistory) {
        // Takes its snapshot from m_value and m_styles, so it has to run before updateList and
        // before the new value is stored.
        updateHistories(m_undoHistory);
        m_redoHistory.clear();
        updateList(m_value.text, value.text);
    }
    m_applyingHistory = false;
    if (value == m_value)
        return;
    m_value = value;
    notifyListeners();
}

void ZVRichTextController::setSelection(const TextSelection& selection)
{
    if (selection == m_value.selection)
        return;
    m_composingStyle = getSelectionStyle();
    m_value.selection = selection;
    notifyListeners();
}

void ZVRichTextController::setComposingStyle(const SpannableStyle& style)
{
    if (style == m_composingStyle)
        return;
    m_composingStyle = style;
    notifyListeners();
}

void ZVRichTextController::setCursorColor(const std::optional<QColor>& color)
{
    if (color == m_cursorColor)
        return;
    m_cursorColor = color;
    notifyListeners();
}

void ZVRichTextController::setEnabled(bool enabled)
{
    m_enabled = enabled;
    notifyListeners();
}

// Switches between the raw source for editing and the interpolated text for display. The
// placeholders of the source survive, because display never writes its interpolated text back to
// m_sourceText.
void ZVRichTextController::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    // Has to happen before setText, which replaces the text and styles that are written here.
    if (m_editing)
        m_sourceText = writeText();
    m_editing = editing;
    setText(editing ? m_sourceText : interpolate(m_sourceText));
    setSelection(TextSelection::collapsed(int(m_value.text.size())));
    notifyListeners();
}

void ZVRichTextController::setTextAlign(RichTextAlign align)
{
    // Recorded first, so that the snapshot still carries the old alignment.
    updateHistories(m_undoHistory);
    m_textAlign = align;
    notifyRedraw();
    notifyListeners();
}

// Gives the changes in style count, with 1 for insertion, -1 for removal and offsets in the old
// text. A replacement yields only the difference in length, so the remaining characters keep the
// styles of those they replace. From "abc" to "axyc" the parts are equal "a", remove "b", insert
// "xy", equal "c", which gives one insertion of length 1 at offset 2: "x" keeps the style of "b",
// and "y" gets a new one.
QList<TextChange> ZVRichTextController::calculateTextChanges(const QString& oldText, const QString& newText)
{
    const QList<TextDiff::Part> parts = TextDiff::diff(oldText, newText, 1000);
    QList<TextChange> changes;
    int offset = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const TextDiff::Part& part = parts.at(i);
        const int length = int(part.text.size());
        if (part.operation == TextDiff::Operation::equal) {
            offset += length;
        } else if (part.operation == TextDiff::Operation::remove) {
            if (i + 1 < parts.size() && parts.at(i + 1).operation == TextDiff::Operation::insert) {
                const int inserted = int(parts.at(i + 1).text.size());
                if (inserted > length)
                    changes.append({ 1, offset + 1, inserted - length });
                else if (inserted < length)
                    changes.append({ -1, offset, length - inserted });
                // The insertion was handled together with its deletion. This relies on the
                // deletion coming first in each run.
                ++i;
            } else {
                changes.append({ -1, offset, length });
            }
            // Only equal and removed text moves the offset, as inserted text has no place in the
            // old one.
            offset += length;
        } else {
            changes.append({ 1, offset, length });
        }
    }
    return changes;
}

void ZVRichTextController::updateList(const QString& oldText, const QString& newText)
{
    QList<SpannableStyle>& list = m_styles.list();
    // The offsets count characters of the old text, so they fit only a list of that length.
    // Otherwise the list is just cut or filled up below.
    if (list.size() == oldText.size()) {
        const QList<TextChange> changes = calculateTextChanges(oldText, newText);
        // From the last stretch back, so that the offsets of the earlier ones still hold.
        for (auto it = changes.crbegin(); it != changes.crend(); ++it) {
            const qsizetype at = std::clamp<qsizetype>(it->offset, 0, list.size());
            if (it->operation > 0)
                list.insert(at, it->length, m_composingStyle);
            else
                list.remove(at, std::min<qsizetype>(it->length, list.size() - at));
        }
    }
    // The text and its styles stay equally long whatever the diff found.
    if (list.size() > newText.size())
        list.resize(newText.size());
    while (list.size() < newText.size())
        list.append(m_composingStyle);
}

// Appends the current state and drops the oldest entry once the limit is reached. The styles are
// copied because later edits change the list in place.
void ZVRichTextController::updateHistories(std::deque<ControllerHistory>& queue)
{
    if (queue.size() >= std::size_t(historyLimit))
        queue.pop_front();
    queue.push_back({ m_value, m_styles.copy(), m_textAlign });
}

void ZVRichTextController::applyHistory(const ControllerHistory& entry)
{
    const RichTextAlign before = m_textAlign;
    // Has to be set before setValue, which would otherwise record a new step, clear the redo
    // history and run updateList over the restored styles.
    m_applyingHistory = true;
    m_textAlign = entry.textAlign;
    m_styles = entry.styleList;
    setValue(entry.value);
    // setValue stays silent if the value is the same, as after a step that changed only the
    // alignment, so a new alignment is announced separately.
    if (before != m_textAlign) {
        notifyRedraw();
        notifyListeners();
    }
}

// Moves the current state to the redo history and goes back one entry. With A in the undo history
// and B shown, A is shown afterwards and B waits for redo.
void ZVRichTextController::undo()
{
    if (m_undoHistory.empty())
        return;
    updateHistories(m_redoHistory);
    // Copied, because pop_back destroys the entry in the queue.
    const ControllerHistory entry = m_undoHistory.back();
    m_undoHistory.pop_back();
    applyHistory(entry);
}

// The mirror of undo. It calls updateHistories directly, so the remaining redo entries survive,
// whereas a typed change clears them.
void ZVRichTextController::redo()
{
    if (m_redoHistory.empty())
        return;
    updateHistories(m_undoHistory);
    const ControllerHistory entry = m_redoHistory.back();
    m_redoHistory.pop_back();
    applyHistory(entry);
}

// A negative start or end counts as no selection.
bool ZVRichTextController::validSelection() const
{
    const TextSelection& s = m_value.selection;
    return s.start() >= 0 && s.end() >= 0;
}

// Answers the style that typing or a toggle should start from. A disabled controller goes by its
// first character; an empty text or a missing selection gives the composing style.
SpannableStyle ZVRichTextController::getSelectionStyle() const
{
    if (m_styles.isEmpty())
        return m_composingStyle;
    if (!m_enabled)
        return m_styles.at(0);
    if (!validSelection())
        return m_composingStyle;
    const TextSelection& s = m_value.selection;
    // A caret takes the style of the character before it: at position 3 it reads index 2, at 0 it
    // reads index 0. The clamp covers a selection past the end of the list.
    qsizetype index = s.start();
    if (s.isCollapsed() && index > 0)
        --index;
    return m_styles.at(std::clamp<qsizetype>(index, 0, m_styles.length() - 1));
}

// Enabled, it changes the selected characters and records an undo step; disabled, it changes all
// characters and records none. A collapsed selection alters no character, so a toggle then shows
// only in the composing style.
void ZVRichTextController::setSelectionStyle(const StyleFunction& fn)
{
    QList<SpannableStyle>& list = m_styles.list();
    if (m_enabled) {
        if (validSelection()) {
            updateHistories(m_undoHistory);
            const qsizetype end = std::min<qsizetype>(m_value.selection.end(), list.size());
            for (qsizetype i = m_value.selection.start(); i < end; ++i)
                list[i] = fn(list.at(i));
        }
    } else {
        for (SpannableStyle& style : list)
            style = fn(style);
    }
    notifyListeners();
}

// Ignores the selection and the enabled state, and makes one undo step for the whole text.
void ZVRichTextController::setAllStyle(const StyleFunction& fn)
{
    updateHistories(m_undoHistory);
    for (SpannableStyle& style : m_styles.list())
        style = fn(style);
    notifyRedraw();
    notifyListeners();
}

// Decides on one new value from the given style or the selection style and applies it throughout.
// A selection that starts bold and goes on plain therefore ends up all plain, not swapped
// character by character.
void ZVRichTextController::toggle(bool SpannableStyle::*field, const std::optional<SpannableStyle>& given)
{
    SpannableStyle s = given.value_or(getSelectionStyle());
    const bool on = !(s.*field);
    setSelectionStyle([field, on](const SpannableStyle& style) {
        SpannableStyle next = style;
        next.*field = on;
        return next;
    });
    s.*field = on;
    // Text typed next follows the toggle too, since updateList gives new characters the composing
    // style.
    setComposingStyle(s);
    m_focusNode->requestFocus();
}

void ZVRichTextController::toggleBold(const std::optional<SpannableStyle>& spannableStyle)
{
    toggle(&SpannableStyle::bold, spannableStyle);
}

void ZVRichTextController::toggleItalic(const std::optional<SpannableStyle>& spannableStyle)
{
    toggle(&SpannableStyle::italic, spannableStyle);
}

// Replaces the whole text, keeps the style of its first character and leaves edit mode without
// saving what was being edited. The emptied textPdflibBuffer lets computeMetrics report its
// completion once more.
void ZVRichTextController::updateText(const QString& text)
{
    // An empty text has no first character: the style of what would be typed stands in.
    const SpannableStyle style = m_styles.isEmpty() ? m_composingStyle : m_styles.at(0);
    const QString markup = style.format(text);
    m_editing = false;
    m_sourceText = markup;
    textBuffer.clear();
    textInterpolatedBuffer.clear();
    textPdflibBuffer.clear();
    setText(interpolate(markup));
}

// Runs the interpolation again on the kept source. While editing it does nothing, since reading
// the source again would discard unsaved changes.
void ZVRichTextController::forceUpdate()
{
    if (!m_editing)
        setText(interpolate(m_sourceText));
}

// Leaves edit mode first, so that m_sourceText holds the latest edits. Without interpolation it
// answers that source and ignores the other two flags.
QString ZVRichTextController::getText(bool forPdflib, bool interpolated, bool withMetrics)
{
    if (m_editing)
        setEditing(false);
    return interpolated ? writeText(forPdflib, interpolated, withMetrics) : m_sourceText;
}

QString ZVRichTextController::writeText(bool forPdflib, bool interpolated, bool withMetrics)
{
    RichTextWriterInput input;
    input.text = m_value.text;
    // The writer gets a pointer to the live list, not a copy. The line metrics passed below are
    // those of the last computeMetrics run.
    input.styles = &m_styles;
    input.useSpotcolors = m_options.useSpotcolors;
    input.availableFonts = m_options.availableFonts;
    input.lineStarts = lineStarts;
    input.lineWidths = lineWidths;
    input.lineAscents = lineAscents;
    input.lineDescents = lineDescents;
    input.lineOrigins = lineOrigins;
    input.onInterpolate = [this](const QString& text) { return interpolate(text); };
    return RichTextWriter::write(input, forPdflib, interpolated, withMetrics, &usedColors);
}

// Lists each family once, in order of first use.
QStringList ZVRichTextController::fonts() const
{
    QStringList families;
    for (const SpannableStyle& style : m_styles.list())
        if (!families.contains(style.fontFamily))
            families.append(style.fontFamily);
    return families;
}

TextSelection ZVRichTextController::getFullSelection() const
{
    return { 0, int(m_styles.length()) };
}

QString ZVRichTextController::toJson(bool) const
{
    return m_styles.toJson();
}

void ZVRichTextController::notifyListeners()
{
    Q_EMIT changed();
}

// Several requests before the next turn of the event loop lead to one call. Queuing also keeps
// onRedraw from running inside computeMetrics, which may ask for it while a span is being built.
// With this as context, the call is dropped if the controller is destroyed first.
void ZVRichTextController::notifyRedraw()
{
    if (!onRedraw || m_redrawQueued)
        return;
    m_redrawQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the call, so that a request made during the redraw is queued anew.
            // onRedraw is tested again because it may have been unset in the meantime.
            m_redrawQueued = false;
            if (onRedraw)
                onRedraw();
        },
        Qt::QueuedConnection);
}

RichTextStyle ZVRichTextController::firstStyle() const
{
    RichTextStyle style = defaultStyle;
    if (m_styles.isNotEmpty()) {
        style.fontSize = m_styles.at(0).fontSize;
        style.height = m_styles.at(0).height;
    }
    return style;
}

// Applies to the defaults and to what is typed next; characters already in the text keep their
// size. The strut is derived from defaultStyle and so is rebuilt last.
void ZVRichTextController::adoptTextSize(std::optional<double> fontSize, std::optional<double> height)
{
    if (fontSize) {
        defaultStyle.fontSize = *fontSize;
        m_composingStyle.fontSize = *fontSize;
    }
    if (height) {
        defaultStyle.height = *height;
        m_composingStyle.height = *height;
    }
    strutStyle = RichTextStrut::fromStyle(defaultStyle);
}

RichTextSpan ZVRichTextController::buildTextSpan(const RichTextStyle& style, bool)
{
    // What is typed shows also before any markup was read; the display waits for a read text.
    if (!m_isParsed && !m_editing)
        return RichTextSpan { style, {} };
    RichTextSpan span = m_styles.toTextSpan(m_value.text, style, m_editing);
    computeMetrics(span);
    return span;
}

QList<PlaceholderDimensions> ZVRichTextController::getPlaceholderDimensions(const RichTextSpan& span) const
{
    QList<PlaceholderDimensions> dimensions;
    for (const RichTextRun& run : span.children)
        if (run.kind == RichTextRun::Kind::placeholder)
            dimensions.append(RichTextLayout::placeholderDimensions(run, strutStyle));
    return dimensions;
}

// Lays out the span, stores the metrics of its lines and writes the text buffers from them.
// Returning early in edit mode also matters for getText below, which would otherwise end the
// editing.
void ZVRichTextController::computeMetrics(const RichTextSpan& span)
{
    if (m_editing)
        return;
    const RichTextLayout layout(span, { m_textAlign, strutStyle, measuredWidth() });
    const QList<RichTextLineMetrics>& lines = layout.lines();
    lineStarts.clear();
    lineWidths.clear();
    lineAscents.clear();
    lineDescents.clear();
    lineOrigins.clear();
    if (lines.isEmpty())
        return;
    // For a first line of height 20, ascent 14 and descent 5 this gives 20 - 7 = 13 with the
    // option set, and 5 - 1 = 4 without it.
    computedOffsetTop = m_options.usePlumettaFixes ? lines.first().height - lines.first().ascent / 2
                                                   : lines.first().descent - 1;
    computedOffsetBottom = lines.last().descent;
    for (const RichTextLineMetrics& line : lines) {
        // Justified lines count as filling the layout width, whatever width was measured.
        lineWidths.append(m_textAlign == RichTextAlign::justify ? layoutWidth : line.width);
        lineOrigins.append(QPointF(line.left, line.baseline));
        lineAscents.append(line.ascent);
        lineDescents.append(line.descent);
        lineStarts.append(line.start);
    }
    // Noted before the buffer is overwritten, so that onComputationsFinished is called when the
    // buffer goes from empty to filled and not on each later layout. The metric lists must be
    // complete by now, as writeText hands them to the writer.
    const bool pdfWasEmpty = textPdflibBuffer.isEmpty();
    textBuffer = getText();
    const QString before = textInterpolatedBuffer;
    textInterpolatedBuffer = getText(false, true, true);
    textPdflibBuffer = getText(true, true, true);
    if (pdfWasEmpty && !textPdflibBuffer.isEmpty() && m_options.onComputationsFinished)
        m_options.onComputationsFinished();
    // Asks only if the written text differs. If a redraw builds the span again, an unconditional
    // request would repeat without end.
    if (textInterpolatedBuffer != before)
        notifyRedraw();
}
