/*
 * Cuts a text into plain and link elements and shows them as a row of labels. linkify() starts
 * with the whole text as one element and hands the list from rule to rule; both rules go through
 * splitAt(), which cuts only plain elements. ZVLinkText then makes one label per element and keeps
 * the list, because its link labels point into it when they call the open handler.
 */
#include "widgets/zv_link_text.h"

#include <pkg_widgets/third_party/simple_tags/zv_flow_layout.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

#include <functional>
#include <typeinfo>

namespace {

class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString& text, std::function<void()> activated)
        : m_activated(std::move(activated))
    {
        setObjectName(QStringLiteral("link"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }

protected:
    // Accepted so that the press does not pass on to the parent widget; the link opens on release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // Releasing outside the label calls the link off, as does any button other than the left
        // one.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_activated();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            event->accept();
            m_activated();
            return;
        }
        QLabel::keyPressEvent(event);
    }

private:
    std::function<void()> m_activated;
};

QLabel* linkTextPlainLabel(const QString& text)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

bool LinkifyElement::equals(const LinkifyElement& other) const
{
    // The same type is required as well as the same text, so a plain piece never equals a link
    // that shows the same words.
    return typeid(*this) == typeid(other) && text() == other.text();
}

QString LinkifyElement::toString() const
{
    return QStringLiteral("TextElement: '") + text() + QLatin1Char('\'');
}

bool LinkableElement::equals(const LinkifyElement& other) const
{
    // The type test comes first and ends the expression on a mismatch, which is what makes the
    // cast in the last part valid.
    return typeid(*this) == typeid(other) && text() == other.text()
        && m_url == static_cast<const LinkableElement&>(other).url();
}

QString LinkableElement::toString() const
{
    // hash() is computed from this string, so it has to hold both the target and the text that
    // equals() compares.
    return QStringLiteral("LinkElement: '") + url() + QStringLiteral("' (") + text() + QLatin1Char(')');
}

LinkifyElements linkify(const QString& text, const QList<const Linkifier*>& linkifiers, const LinkifyOptions& options)
{
    LinkifyElements elements { std::make_shared<TextElement>(text) };
    // The order of the rules matters: what one rule has made a link is passed over by the next. An
    // address with an "@" inside a web link therefore stays part of that link if the web rule runs
    // first.
    for (const Linkifier* linkifier : linkifiers)
        elements = linkifier->parse(elements, options);
    return elements;
}

bool sameElements(const LinkifyElements& a, const LinkifyElements& b)
{
    if (a.size() != b.size())
        return false;
    // Compares position by position, so the same elements in another order count as different.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i]->equals(*b[i]))
            return false;
    }
    return true;
}

ZVLinkText::ZVLinkText(const LinkifyElements& elements, OnOpen onOpen, const QColor& textColor,
    const QColor& linkColor, QWidget* parent)
    : QWidget(parent)
    , m_elements(elements)
{
    setObjectName(QStringLiteral("linkText"));
    auto* layout = new ZVFlowLayout(0, 2, this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const LinkifyElementPtr& element : elements) {
        QLabel* label = nullptr;
        if (element->isLink()) {
            // The element is kept alive by the list this widget holds.
            const auto* link = static_cast<const LinkableElement*>(element.get());
            label = new LinkLabel(element->text(), [onOpen, link] {
                // An empty handler is allowed; the link then does nothing when activated.
                if (onOpen)
                    onOpen(*link);
            });
            m_links << label;
        } else {
            label = linkTextPlainLabel(element->text());
        }
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, element->isLink() ? linkColor : textColor);
        label->setPalette(palette);
        layout->addWidget(label);
    }
}

namespace {

// Cuts each plain-text element at the matches of pattern; link makes the element of one match.
LinkifyElements splitAt(const LinkifyElements& elements, const QRegularExpression& pattern,
    const std::function<LinkifyElementPtr(const QString& match)>& link)
{
    LinkifyElements parsed;
    for (const LinkifyElementPtr& element : elements) {
        if (element->isLink()) {
            parsed << element;
            continue;
        }
        const QString& text = element->text();
        // Start of the text not yet put into an element.
        qsizetype at = 0;
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            QString found = match.captured(0);
            qsizetype end = match.capturedEnd(0);
            // Gives closing punctuation back to the plain text. A match over positions 4 to 10
            // that ends in a comma becomes a link over 4 to 9, and the next plain piece starts at
            // 9 with the comma.
            while (found.endsWith(u'.') || found.endsWith(u',')) {
                found.chop(1);
                --end;
            }
            // Nothing but stops and commas makes no link; at is not moved, so those characters
            // stay in the plain text.
            if (found.isEmpty())
                continue;
            // Skipped when a link starts right where the last piece ended, so no empty element is
            // made.
            if (match.capturedStart(0) > at)
                parsed << std::make_shared<TextElement>(text.mid(at, match.capturedStart(0) - at));
            parsed << link(found);
            at = end;
        }
        // An empty plain element yields nothing here, so an empty text ends as an empty list once
        // a rule has run.
        if (at < text.size())
            parsed << std::make_shared<TextElement>(text.mid(at));
    }
    return parsed;
}

} // namespace

LinkifyElements UrlLinkifier::parse(const LinkifyElements& elements, const LinkifyOptions& options) const
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:https?://|www\\.)\\S+"), QRegularExpression::CaseInsensitiveOption);
    return splitAt(elements, pattern, [humanize = options.humanize](const QString& found) -> LinkifyElementPtr {
        const bool bare = found.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
        const QString url = bare ? QStringLiteral("http://") + found : found;
        QString shown = found;
        if (humanize && !bare)
            shown = found.mid(found.indexOf(QStringLiteral("//")) + 2);
        return std::make_shared<LinkableElement>(shown, url);
    });
}

LinkifyElements EmailLinkifier::parse(const LinkifyElements& elements, const LinkifyOptions&) const
{
    // The part after the "@" needs at least one dot with characters behind it, so "a@b" is not
    // taken for an address.
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)+"));
    return splitAt(elements, pattern, [](const QString& found) -> LinkifyElementPtr {
        // The options are not used: the address is shown as found, and only the target gets the
        // prefix.
        return std::make_shared<LinkableElement>(found, QStringLiteral("mailto:") + found);
    });
}
