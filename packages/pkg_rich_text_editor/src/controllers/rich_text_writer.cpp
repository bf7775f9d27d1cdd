/*
 * Turns a text and its per-character styles into one marked-up string: tagged text for the editor,
 * or inline option lists for PDFlib. write() visits the characters in order; Walk compares each
 * style with the state of the open attributes, ends what changed and starts what is new, while an
 * ITagStack appends the tags to the shared buffer and keeps them nested. write() clears and opens
 * the stack before the first tag and closes it after the last character. The colours met on the
 * way are collected for the caller.
 */
#include "pkg_rich_text_editor/controllers/rich_text_writer.h"

#include <pkg_colors/color/colors.h>
#include <pkg_core/extensions/double_extension.h>
#include <pkg_core_vantle/extensions/color_extension.h>

#include <QStringBuilder>

Q_LOGGING_CATEGORY(lcRichTextWriter, "ZVRichTextController")

void ITagStack::write(const QString& text)
{
    append(text);
    ++m_counter;
}

void ITagStack::write(QChar c)
{
    if (m_buffer)
        *m_buffer += c;
    ++m_counter;
}

void ITagStack::push(const QString& name, const QString& openText, const std::optional<QString>& closeText)
{
    // The counter grows with each piece written, so a tag's number is unique and sorts by opening
    // order in both text maps. A name can be open more than once, hence a list per name.
    m_positions[name].append(m_counter);
    m_openTexts[m_counter] = openText;
    m_closeTexts[m_counter] = closeText;
    writeOpen(openText);
    ++m_counter;
}

// Closes the most recently opened tag of this name. Tags opened after it are closed first,
// innermost first, and reopened afterwards, so that tags never overlap: with b and then i open,
// popping b closes i, closes b and opens i again. A name that is not open is ignored.
void ITagStack::pop(const QString& name)
{
    auto it = m_positions.find(name);
    if (m_positions.empty() || it == m_positions.end())
        return;
    const int p = it->second.takeLast();
    if (it->second.isEmpty())
        m_positions.erase(it);
    QList<int> later;
    for (auto open = m_openTexts.upper_bound(p); open != m_openTexts.end(); ++open)
        later.append(open->first);
    for (auto r = later.crbegin(); r != later.crend(); ++r)
        writeClose(*r);
    writeClose(p);
    // Reopened tags keep their old numbers, so later pops still see them in the right order.
    for (const int position : std::as_const(later))
        writeOpen(m_openTexts[position]);
    m_openTexts.erase(p);
    m_closeTexts.erase(p);
}

void ITagStack::clear()
{
    m_positions.clear();
    m_openTexts.clear();
    m_closeTexts.clear();
    m_counter = 0;
}

// Takes what lies between the opening bracket and the first blank or closing bracket, so an ff tag
// with a value attribute yields just ff.
static QString elementName(const QString& openText)
{
    const qsizetype lt = openText.indexOf(QLatin1Char('<'));
    const qsizetype gt = openText.indexOf(QLatin1Char('>'), lt + 1);
    QString name = openText.mid(lt + 1, gt < 0 ? -1 : gt - lt - 1);
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

void TagStackEditor::writeClose(int position)
{
    append(QStringLiteral("</") % elementName(m_openTexts[position]) % QStringLiteral(">"));
}

// The map is ordered by position, so walking it backwards closes the innermost tag first.
void TagStackEditor::close()
{
    for (auto r = m_openTexts.crbegin(); r != m_openTexts.crend(); ++r)
        append(QStringLiteral("</") % elementName(r->second) % QStringLiteral(">"));
    clear();
}

void TagStackPdflib::writeOpen(const QString& openText)
{
    append(m_delimiter % QStringLiteral("save ") % openText % QStringLiteral(">"));
}

// The colours pass their own closing text to push(); a tag without one ends with a plain restore.
void TagStackPdflib::writeClose(int position)
{
    const std::optional<QString>& closeText = m_closeTexts[position];
    append(closeText ? *closeText : QString(m_delimiter % QStringLiteral("restore>")));
}

void TagStackPdflib::close()
{
    for (std::size_t i = 0; i < m_openTexts.size(); ++i)
        append(m_delimiter % QStringLiteral("restore>"));
    clear();
}

namespace RichTextWriter {

QString precise(double x)
{
    return SpannableStyle::numberText(DoubleExtension::toPrecision(x, 6));
}

// Tries the characters from code 60, the less-than sign, down to 1 and takes the first one the
// text lacks. A text holding both code 60 and code 59 but no colon gets the colon, code 58. If all
// sixty occur, it falls back to the less-than sign.
QChar delimiterFor(const QString& text)
{
    for (char16_t c = 60; c >= 1; --c)
        if (!text.contains(QChar(c)))
            return QChar(c);
    return QLatin1Char('<');
}

// The hex text stands in when hex2name() has no name for the colour.
QString pdflibColorToName(const QColor& color)
{
    const QString hex = ColorExtension::toHtmlHex(color);
    const QString name = hex2name(hex);
    return name.isEmpty() ? hex : name;
}

namespace {

const quint32 opaqueBlack = 0xFF000000;

// Reshapes the colour text into blank-separated option values: a text like cmyk(0,0,0,1) becomes
// cmyk 0 0 0 1 with a blank at the end.
QString cmykText(const QColor& color)
{
    QString text = ColorExtension::toCmyk(color);
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    text.replace(QLatin1Char('('), QLatin1Char(' '));
    text.remove(QLatin1Char(')'));
    // The option list keeps a blank before its closing brace.
    if (!text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    return text;
}

// One pass over the characters. The state passed to its methods records which attributes currently
// have an open tag, so it must change together with each push and pop.
struct Walk
{
    const RichTextWriterInput& input;
    bool pdf;
    QChar delimiter;
    ITagStack& stack;

    // Size 0, height 0 and no family mean that no such tag is open, which makes the first
    // character open its own.
    static SpannableStyle emptyState()
    {
        SpannableStyle s;
        s.height = 0;
        s.fontSize = 0;
        s.fontFamily = QString();
        return s;
    }

    // Opens a tag for each attribute of c that the state does not have yet, and records it. It
    // relies on endState() having already closed the outdated ones.
    void startState(SpannableStyle& state, const SpannableStyle& c)
    {
        const bool boldHere = !state.bold && c.bold;
        const bool italicHere = !state.italic && c.italic;
        QString fontName;
        bool familyOpened = false;
        // For PDFlib a family named Sans becomes Sans-Regular, Sans-Bold, Sans-Italic or
        // Sans-BoldItalic.
        if (state.fontFamily != c.fontFamily) {
            familyOpened = true;
            if (pdf) {
                // The face follows the character's weight and slant, also when they stay on across the change.
                fontName = c.fontFamily % ((c.bold || c.italic) ? QStringLiteral("-") : QStringLiteral("-Regular"))
                    % (c.bold ? QStringLiteral("Bold") : QString()) % (c.italic ? QStringLiteral("Italic") : QString());
                stack.push(QStringLiteral("ff"),
                    QStringLiteral("fontname={") % fontName % QStringLiteral("} encoding=unicode"));
            } else {
                stack.push(QStringLiteral("ff"),
                    QStringLiteral("<ff value=\"") % SpannableStyle::escape(c.fontFamily) % QStringLiteral("\">"));
            }
            state.fontFamily = c.fontFamily;
        }
        // The editor text keeps the size as it is stored, while PDFlib gets it converted to
        // points.
        if (state.fontSize != c.fontSize && c.fontSize > 0) {
            stack.push(QStringLiteral("fs"),
                pdf ? QString(QStringLiteral("fontsize=") % precise(c.fontSize * pointsPerMillimetre))
                    : QString(QStringLiteral("<fs value=\"") % precise(c.fontSize) % QStringLiteral("\">")));
            state.fontSize = c.fontSize;
        }
        if (state.height != c.height && c.height > 0) {
            // The height is a factor of the font size, so PDFlib needs the product in points; the
            // editor text stores the bare factor.
            stack.push(QStringLiteral("h"),
                pdf ? QString(QStringLiteral("leading=") % precise(c.height * c.fontSize * pointsPerMillimetre))
                    : QString(QStringLiteral("<h value=\"") % precise(c.height) % QStringLiteral("\">")));
            state.height = c.height;
        }
        const QString face = familyOpened ? fontName : c.fontFamily;
        const bool faceAvailable = input.availableFonts.contains(face);
        if (boldHere) {
            // With an available face the option is empty, but the tag is still pushed so that the
            // later pop finds its match.
            stack.push(QStringLiteral("b"),
                pdf ? (faceAvailable ? QString() : QStringLiteral("fakebold")) : QStringLiteral("<b>"));
            state.bold = true;
        }
        if (italicHere) {
            stack.push(QStringLiteral("i"),
                pdf ? (faceAvailable ? QString() : QStringLiteral("italicangle=-12")) : QStringLiteral("<i>"));
            state.italic = true;
        }
        auto flag = [&](bool& on, bool wanted, const char* name, const char* pdfText) {
            if (!on && wanted) {
                const QString n = QString::fromLatin1(name);
                stack.push(n, pdf ? QString::fromLatin1(pdfText) : QString(QLatin1Char('<') % n % QLatin1Char('>')));
                on = true;
            }
        };
        flag(state.underline, c.underline, "u", "underline");
        flag(state.overline, c.overline, "o", "overline");
        flag(state.strikeThrough, c.strikeThrough, "s", "strikeout");
        // Raised and lowered text is set at 55% of the character's size: a size of 10 gives 5.5
        // before the conversion to points.
        auto small = [&c] { return precise(c.fontSize * 0.55 * pointsPerMillimetre); };
        if (!state.superscript && c.superscript) {
            stack.push(QStringLiteral("sup"),
                pdf ? QString(QStringLiteral("textrise=58% fontsize=") % small()) : QStringLiteral("<sup>"));
            state.superscript = true;
        }
        if (!state.subscript && c.subscript) {
            stack.push(QStringLiteral("sub"),
                pdf ? QString(QStringLiteral("textrise=-35% fontsize=") % small()) : QStringLiteral("<sub>"));
            state.subscript = true;
        }
        // Opaque black is the default and gets no tag. endState() has already put the state back
        // to black when a coloured run gives way to black text.
        if (state.foregroundColor != c.foregroundColor && c.foregroundColor.rgba() != opaqueBlack) {
            if (!pdf)
                stack.push(QStringLiteral("fg"),
                    QStringLiteral("<fg value=\"") % ColorExtension::toHtmlHex(c.foregroundColor) % QStringLiteral("\">"));
            else if (input.useSpotcolors)
                stack.push(QStringLiteral("fg"),
                    QStringLiteral("fillcolor={spotname {") % pdflibColorToName(c.foregroundColor) % QStringLiteral("} 1}"),
                    QString(delimiter % QStringLiteral("restore fillcolor={spotname {black} 1}>")));
            else
                stack.push(QStringLiteral("fg"),
                    QStringLiteral("fillcolor={") % cmykText(c.foregroundColor) % QStringLiteral("}"),
                    QString(delimiter % QStringLiteral("restore fillcolor={cmyk 0 0 0 1}>")));
            state.foregroundColor = c.foregroundColor;
        }
        // An RGBA value of 0 stands for no background. In PDFlib the colour is drawn by a
        // matchbox, which is closed by its own end option instead of a restore.
        if (state.backgroundColor != c.backgroundColor && c.backgroundColor.rgba() != 0) {
            if (!pdf)
                stack.push(QStringLiteral("bg"),
                    QStringLiteral("<bg value=\"") % ColorExtension::toHtmlHex(c.backgroundColor) % QStringLiteral("\">"));
            else
                stack.push(QStringLiteral("bg"),
                    QStringLiteral("matchbox={fillcolor={")
                        % (input.useSpotcolors ? QString(QStringLiteral("spotname {")
                                                       % pdflibColorToName(c.backgroundColor) % QStringLiteral("} 1"))
                                               : cmykText(c.backgroundColor))
                        % QStringLiteral("} boxheight={ascender descender}}"),
                    QString(delimiter % QStringLiteral("matchbox=end>")));
            state.backgroundColor = c.backgroundColor;
        }
    }

    // Closes the tags whose attribute differs in c and resets the state to the empty value. It
    // must run before startState(): for a change from size 10 to 12 it pops fs and sets 0, and
    // startState() then opens 12. In the other order the state would already say 12 and the old
    // tag would stay open.
    void endState(SpannableStyle& state, const SpannableStyle& c)
    {
        if (state.fontFamily != c.fontFamily) {
            // Size, height and other tags opened after the family are closed and reopened by
            // pop(), so they survive the change of family.
            stack.pop(QStringLiteral("ff"));
            state.fontFamily = QString();
        }
        if (state.fontSize != c.fontSize && state.fontSize > 0) {
            stack.pop(QStringLiteral("fs"));
            state.fontSize = 0;
        }
        if (state.height != c.height && state.height > 0) {
            stack.pop(QStringLiteral("h"));
            state.height = 0;
        }
        auto flag = [&](bool& on, bool wanted, const char* name) {
            if (on && !wanted) {
                stack.pop(QString::fromLatin1(name));
                on = false;
            }
        };
        flag(state.bold, c.bold, "b");
        flag(state.italic, c.italic, "i");
        flag(state.underline, c.underline, "u");
        flag(state.overline, c.overline, "o");
        flag(state.strikeThrough, c.strikeThrough, "s");
        flag(state.superscript, c.superscript, "sup");
        flag(state.subscript, c.subscript, "sub");
        // Only a colour other than black was pushed, so only such a colour may be popped.
        if (state.foregroundColor != c.foregroundColor && state.foregroundColor.rgba() != opaqueBlack) {
            stack.pop(QStringLiteral("fg"));
            state.foregroundColor = QColor::fromRgba(opaqueBlack);
        }
        if (state.backgroundColor != c.backgroundColor && state.backgroundColor.rgba() != 0) {
            stack.pop(QStringLiteral("bg"));
            state.backgroundColor = QColor::fromRgba(0);
        }
    }
};

int count(const QString& text, const QString& what)
{
    return int(text.count(what));
}

} // namespace

// Builds the whole string in one pass. usedColors, when given, receives each distinct colour once,
// foreground and background alike, in order of first appearance.
QString write(const RichTextWriterInput& input, bool forPdflib, bool interpolated, bool withMetrics,
    QList<QColor>* usedColors)
{
    const QString& text = input.text;
    const qsizetype n = text.size();
    const QChar delimiter = forPdflib ? delimiterFor(text) : QLatin1Char('<');
    TagStackEditor editorStack;
    TagStackPdflib pdfStack(delimiter);
    ITagStack& stack = forPdflib ? static_cast<ITagStack&>(pdfStack) : editorStack;
    stack.clear();
    if (forPdflib && text.startsWith(QLatin1String("<span>")))
        return QString();
    const qsizetype styleCount = input.styles ? input.styles->length() : 0;
    // Styles are matched to the text by index, one per UTF-16 unit, so differing lengths cannot be
    // written.
    if (n != styleCount)
        throw RichTextOutOfSyncError("textLength != styleList.length : \"NOT IN SYNC");

    QString buffer;
    buffer.reserve(n * 2 + 256);
    stack.open(&buffer);
    QList<QString> colorTexts;
    QSet<QString> seen;
    QSet<QRgb> seenValues;
    auto see = [&](const QColor& color) {
        // Most characters repeat a colour already seen: its hex text is made once.
        if (seenValues.contains(color.rgba()))
            return;
        seenValues.insert(color.rgba());
        const QString hex = ColorExtension::toHtmlHex(color);
        if (!seen.contains(hex)) {
            seen.insert(hex);
            colorTexts.append(hex);
        }
    };
    Walk walk { input, forPdflib, delimiter, stack };
    SpannableStyle state = Walk::emptyState();
    if (forPdflib) {
        // Written as plain text and not pushed, so no closing text follows for it.
        stack.write(delimiter
            % (input.useSpotcolors ? QStringLiteral("fillcolor={spotname {black} 1}>")
                                   : QStringLiteral("fillcolor={cmyk 0 0 0 1}>")));
        // Opens the default style's attributes as an outer layer that stays beneath the
        // characters' own tags until close(). The separate state keeps the main one empty, so the
        // first character still opens its own.
        SpannableStyle preamble = Walk::emptyState();
        walk.startState(preamble, SpannableStyle());
    } else {
        stack.write(QStringLiteral("<span>"));
    }
    const QSet<int> starts(input.lineStarts.cbegin(), input.lineStarts.cend());
    const QList<SpannableStyle>& styles = input.styles->list();
    for (qsizetype i = 0; i < n; ++i) {
        const SpannableStyle& c = styles.at(i);
        // The break goes in before the first character of each later line; position 0 needs none.
        // It comes before endState(), so it directly follows the previous character even where the
        // style changes.
        if ((forPdflib || withMetrics) && i > 0 && starts.contains(int(i))) {
            stack.write(QChar(u'\r'));
            if (!forPdflib && withMetrics) {
                const qsizetype line = input.lineStarts.indexOf(int(i));
                // A line without a measured value is written with 0.
                auto at = [line](const QList<double>& values) { return line < values.size() ? values.at(line) : 0.0; };
                const QPointF origin = line < input.lineOrigins.size() ? input.lineOrigins.at(line) : QPointF();
                stack.write(QStringLiteral("<?metrics pos=\"") % QString::number(i) % QStringLiteral("\" width=\"")
                    % precise(at(input.lineWidths)) % QStringLiteral("\" ascent=\"") % precise(at(input.lineAscents))
                    % QStringLiteral("\" descent=\"") % precise(at(input.lineDescents)) % QStringLiteral("\" dx=\"")
                    % precise(origin.x()) % QStringLiteral("\" dy=\"") % precise(origin.y()) % QStringLiteral("\"?>"));
            }
        }
        see(c.foregroundColor);
        see(c.backgroundColor);
        if (i > 0)
            walk.endState(state, c);
        walk.startState(state, c);
        const QChar ch = text.at(i);
        // Angle brackets are escaped in both forms, the ampersand only in the editor text. For
        // PDFlib blanks become no-break spaces.
        if (ch == QLatin1Char('<'))
            stack.write(QStringLiteral("&lt;"));
        else if (ch == QLatin1Char('>'))
            stack.write(QStringLiteral("&gt;"));
        else if (ch == QLatin1Char('&') && !forPdflib)
            stack.write(QStringLiteral("&amp;"));
        else if (ch == QLatin1Char(' ') && forPdflib)
            stack.write(QChar(0x00A0));
        else
            stack.write(ch);
    }
    // Closes what the last character left open, and must come before the closing span, which is
    // not on the stack.
    stack.close();
    if (!forPdflib)
        buffer += QLatin1String("</span>");
    if (usedColors) {
        usedColors->clear();
        for (const QString& hex : std::as_const(colorTexts))
            usedColors->append(ColorExtension::fromHex(hex));
    }
    QString result = buffer;
    // The callback gets the complete marked-up string, tags included, and its answer replaces it.
    if (interpolated && input.onInterpolate)
        result = input.onInterpolate(result);
    // Drops the blank at a line's end: "ab cd" broken before c gives "ab", the break and "cd". Of
    // two blanks there, one remains.
    if (forPdflib)
        result.replace(QString(QChar(0x00A0)) + QChar(u'\r'), QStringLiteral("\r"));
    // Every save needs a restore or a matchbox end. A mismatch, which the interpolation could also
    // introduce, is only logged, and the result is returned all the same.
    const QString d(delimiter);
    if (count(result, d + QLatin1String("save")) != count(result, d + QLatin1String("restore")) + count(result, d + QLatin1String("matchbox=end")))
        qCWarning(lcRichTextWriter).noquote() << "unbalanced option lists:" << result;
    stack.clear();
    return result;
}

} // namespace RichTextWriter
