/*
 * Turns markup into plain text and a list that holds one style for each UTF-16 unit of it.
 * fromString() resets the members, repairs the input and streams it through an XML reader; start
 * elements change the current style, text is stored with a copy of it, and end elements put back
 * fixed defaults. No stack of styles is kept. Sizes and heights met on the way are also passed to
 * the controller. Errors are thrown as SpannableTextParseError, and the callback runs after a
 * complete parse.
 */
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/enums/xml_tag.h"

#include <pkg_core_vantle/extensions/color_extension.h>

#include <QRegularExpression>
#include <QStringBuilder>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcSpannableTextParserSync, "SpannableTextParserSync")

namespace {

struct TagName
{
    QLatin1String name;
    XmlTag tag;
};

const TagName tagNames[] = {
    { QLatin1String("b"), XmlTag::b },
    { QLatin1String("bg"), XmlTag::bg },
    { QLatin1String("ff"), XmlTag::ff },
    { QLatin1String("fg"), XmlTag::fg },
    { QLatin1String("fs"), XmlTag::fs },
    { QLatin1String("h"), XmlTag::h },
    { QLatin1String("i"), XmlTag::i },
    { QLatin1String("o"), XmlTag::o },
    { QLatin1String("s"), XmlTag::s },
    { QLatin1String("span"), XmlTag::span },
    { QLatin1String("sub"), XmlTag::sub },
    { QLatin1String("sup"), XmlTag::sup },
    { QLatin1String("u"), XmlTag::u },
};

// The pointer leads into the style passed in and must not outlive it. Null marks the elements that
// are no switches: span and those that carry a value.
bool* flagOf(SpannableStyle& style, XmlTag tag)
{
    switch (tag) {
    case XmlTag::b:
        return &style.bold;
    case XmlTag::i:
        return &style.italic;
    case XmlTag::u:
        return &style.underline;
    case XmlTag::o:
        return &style.overline;
    case XmlTag::s:
        return &style.strikeThrough;
    case XmlTag::sup:
        return &style.superscript;
    case XmlTag::sub:
        return &style.subscript;
    default:
        return nullptr;
    }
}

// Blanks around the number are accepted; empty or unreadable text gives no value, and the caller
// then keeps what it has.
std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QColor readColor(const QString& text)
{
    try {
        return ColorExtension::fromHex(text);
    } catch (const std::exception& e) {
        // Rethrown as the parser's own error, so that a bad colour reaches the caller like other
        // markup errors.
        throw SpannableTextParseError(std::string("unreadable colour: ") + text.toStdString());
    }
}

} // namespace

std::optional<XmlTag> xmlTagFromName(QStringView name)
{
    for (const TagName& t : tagNames)
        if (name == t.name)
            return t.tag;
    return std::nullopt;
}

// Keys are the element name with the attribute name joined on, so fs with value gives fsvalue. The
// same attribute on b gives bvalue, which is unknown.
std::optional<XmlAttribute> xmlAttributeFromKey(QStringView key)
{
    if (key == QLatin1String("bgvalue"))
        return XmlAttribute::bgvalue;
    if (key == QLatin1String("ffvalue"))
        return XmlAttribute::ffvalue;
    if (key == QLatin1String("fgvalue"))
        return XmlAttribute::fgvalue;
    if (key == QLatin1String("fsvalue"))
        return XmlAttribute::fsvalue;
    if (key == QLatin1String("hvalue"))
        return XmlAttribute::hvalue;
    return std::nullopt;
}

// Input that doesn't start with a plain span element is taken as content and wrapped with the
// default family and size. The wrapping comes before the ampersands are mended, which leaves the
// entities written by escape() as they are.
QString SpannableTextParserSync::repair(const QString& input) const
{
    QString text = input;
    if (!text.startsWith(QLatin1String("<span>"))) {
        const RichTextStyle& style = m_controller.defaultStyle;
        text = QStringLiteral("<span><ff value=\"") % SpannableStyle::escape(style.fontFamily.value_or(QStringLiteral("Roboto")))
            % QStringLiteral("\"><fs value=\"") % SpannableStyle::numberText(style.fontSize.value_or(14))
            % QStringLiteral("\">") % text % QStringLiteral("</fs></ff></span>");
    }
    // Older markup wrote a literal ampersand as it is.
    static const QRegularExpression bareAmpersand(
        QStringLiteral("&(?!(?:lt|gt|amp|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    // An ampersand that begins a listed entity or a numeric reference stays. The one in "a & b" is
    // escaped, and so is the one in &nbsp;, which plain XML does not define.
    text.replace(bareAmpersand, QStringLiteral("&amp;"));
    // The pair has to go first; otherwise the next step would make two newlines of it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void SpannableTextParserSync::startElement(QStringView name, const QXmlStreamAttributes& attributes)
{
    m_open.append(name.toString());
    const std::optional<XmlTag> tag = xmlTagFromName(name);
    if (!tag)
        throw SpannableTextParseError("unknown element: " + name.toString().toStdString());
    if (bool* flag = flagOf(m_style, *tag))
        *flag = true;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString key = name.toString() + attribute.name().toString();
        const std::optional<XmlAttribute> which = xmlAttributeFromKey(key);
        if (!which)
            throw SpannableTextParseError("unknown attribute: " + key.toStdString());
        const QString value = attribute.value().toString();
        switch (*which) {
        case XmlAttribute::ffvalue:
            if (!value.isEmpty())
                m_style.fontFamily = value;
            break;
        case XmlAttribute::fsvalue:
            // An unreadable size leaves the current one, and that one is what the controller is
            // told.
            if (const auto size = readNumber(value))
                m_style.fontSize = *size;
            m_controller.adoptTextSize(m_style.fontSize, std::nullopt);
            break;
        case XmlAttribute::hvalue:
            if (const auto height = readNumber(value))
                m_style.height = *height;
            m_controller.adoptTextSize(std::nullopt, m_style.height);
            break;
        case XmlAttribute::fgvalue:
            // An empty value means black for the foreground and white for the background, unlike
            // the end elements, which go back to a transparent background.
            m_style.foregroundColor = readColor(value.isEmpty() ? QStringLiteral("000000") : value);
            break;
        case XmlAttribute::bgvalue:
            m_style.backgroundColor = readColor(value.isEmpty() ? QStringLiteral("FFFFFF") : value);
            break;
        }
    }
}

// A flag goes off at its end element whatever encloses it. Family, size and height have no case
// here: they stay in force until another element sets them.
void SpannableTextParserSync::endElement(QStringView name)
{
    if (const std::optional<XmlTag> tag = xmlTagFromName(name)) {
        if (bool* flag = flagOf(m_style, *tag))
            *flag = false;
        else if (*tag == XmlTag::fg)
            m_style.foregroundColor = QColor::fromRgba(0xFF000000);
        else if (*tag == XmlTag::bg)
            m_style.backgroundColor = QColor::fromRgba(0x00000000);
    }
    if (!m_open.isEmpty())
        m_open.removeLast();
}

// Keeps text and styles equally long, so that index i means the same character in both. A
// character outside the basic plane takes two units and gets two entries.
void SpannableTextParserSync::appendText(QStringView text)
{
    m_text += text;
    for (qsizetype i = 0; i < text.size(); ++i)
        m_list.list().append(m_style);
}

void SpannableTextParserSync::fromString(const QString& input, const Callback& callback)
{
    m_style = SpannableStyle();
    // Characters that the markup gives no size of their own take the text's default size and height, with which
    // its lines are measured: they are drawn and printed as high as their lines.
    if (const std::optional<double> size = m_controller.defaultStyle.fontSize; size && *size > 0)
        m_style.fontSize = *size;
    if (const std::optional<double> height = m_controller.defaultStyle.height; height && *height > 0)
        m_style.height = *height;
    m_open.clear();
    m_text.clear();
    m_list.clear();
    const QString text = repair(input);

    // QXmlStreamReader reports a self-closing element as a start and an end; here it has no end.
    auto selfClosing = [&text](const QXmlStreamReader& reader) {
        // After a start element the offset stands just behind its closing bracket, so the two
        // characters before it tell a self-closing element from an open one. This compares against
        // the repaired text, the same string the reader was given.
        const qint64 end = reader.characterOffset();
        return end >= 2 && QStringView(text).mid(end - 2, 2) == QLatin1String("/>");
    };
    auto unhandled = [](const QXmlStreamReader& reader) {
        qCWarning(lcSpannableTextParserSync).noquote()
            << "UNHANDLED ELEMENT:" << reader.tokenString() << reader.text().toString();
    };

    QXmlStreamReader reader(text);
    int depth = 0;
    bool skipEnd = false;
    qint64 rootEnd = -1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            startElement(reader.name(), reader.attributes());
            // The end that the reader reports next for such an element is skipped, so its style
            // goes on applying to the text that follows.
            skipEnd = selfClosing(reader);
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (!skipEnd)
                endElement(reader.name());
            skipEnd = false;
            break;
        case QXmlStreamReader::Characters:
            appendText(reader.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            unhandled(reader);
            break;
        default:
            break;
        }
        // Leaves at the end of the root, because the reader would report text behind it as an
        // error. The offset marks where that text begins.
        if (token == QXmlStreamReader::EndElement && depth == 0) {
            rootEnd = reader.characterOffset();
            break;
        }
    }
    // Checked before the missing root, so that broken markup is reported with the reader's own
    // message.
    if (reader.hasError())
        throw SpannableTextParseError(reader.errorString().toStdString());
    if (rootEnd < 0)
        throw SpannableTextParseError("no complete root element");

    // Text after the root is text; another element there is a second root.
    const QString rest = text.mid(rootEnd);
    if (!rest.isEmpty()) {
        // Text alone is not a document, so an artificial root is put around it. The first read
        // steps over that root, and a start element after it must come from the input. The text
        // gets the style left when the real root ended.
        QXmlStreamReader tail(QStringLiteral("<r>") + rest + QStringLiteral("</r>"));
        tail.readNextStartElement();
        while (!tail.atEnd()) {
            const QXmlStreamReader::TokenType token = tail.readNext();
            if (token == QXmlStreamReader::StartElement)
                throw SpannableTextParseError("a second root element");
            if (token == QXmlStreamReader::Characters)
                appendText(tail.text());
            else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction)
                unhandled(tail);
        }
        if (tail.hasError())
            throw SpannableTextParseError(tail.errorString().toStdString());
    }
    callback(m_text, m_list);
}
