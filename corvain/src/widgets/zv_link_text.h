#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// One piece of a text cut up by link detection: plain text, or a link that shows a text and leads to a target.
class LinkifyElement
{
public:
    explicit LinkifyElement(QString text)
        : m_text(std::move(text))
    { }
    virtual ~LinkifyElement() = default;

    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] virtual bool isLink() const { return false; }
    // Equal only to an element of the same kind with the same texts.
    [[nodiscard]] virtual bool equals(const LinkifyElement& other) const;
    [[nodiscard]] virtual QString toString() const;
    [[nodiscard]] size_t hash() const { return qHash(toString()); }

private:
    QString m_text;
};

class TextElement : public LinkifyElement
{
public:
    using LinkifyElement::LinkifyElement;
};

class LinkableElement : public LinkifyElement
{
public:
    LinkableElement(QString text, QString url)
        : LinkifyElement(std::move(text))
        , m_url(std::move(url))
    { }

    // The link as it was found in the text.
    [[nodiscard]] const QString& url() const { return m_url; }
    [[nodiscard]] bool isLink() const override { return true; }
    [[nodiscard]] bool equals(const LinkifyElement& other) const override;
    [[nodiscard]] QString toString() const override;

private:
    QString m_url;
};

using LinkifyElementPtr = std::shared_ptr<const LinkifyElement>;
using LinkifyElements = QList<LinkifyElementPtr>;

// How rules treat what they find; the rules of this program keep links as they stand.
struct LinkifyOptions
{
    bool humanize = true;
};

// A link-detection rule: turns the plain-text elements of a list into text and link elements, leaving the others.
class Linkifier
{
public:
    virtual ~Linkifier() = default;
    [[nodiscard]] virtual LinkifyElements parse(const LinkifyElements& elements, const LinkifyOptions& options) const
        = 0;
};

// The text as one plain-text element passed through each rule in turn.
[[nodiscard]] LinkifyElements linkify(
    const QString& text, const QList<const Linkifier*>& linkifiers, const LinkifyOptions& options = {});
[[nodiscard]] bool sameElements(const LinkifyElements& a, const LinkifyElements& b);

// A text with links in it, drawn as plain-text pieces and underlined link pieces in a flowing line (never as rich
// text). A click on a link, or Enter or Space on a focused one, calls onOpen with it.
class ZVLinkText : public QWidget
{
    Q_OBJECT

public:
    using OnOpen = std::function<void(const LinkableElement& link)>;

    ZVLinkText(const LinkifyElements& elements, OnOpen onOpen, const QColor& textColor, const QColor& linkColor,
        QWidget* parent = nullptr);

    [[nodiscard]] const LinkifyElements& elements() const { return m_elements; }
    // The widgets of the link elements, in order.
    [[nodiscard]] QList<QWidget*> linkWidgets() const { return m_links; }

private:
    LinkifyElements m_elements;
    QList<QWidget*> m_links;
};

// Finds web addresses ("http://", "https://" or "www." up to the next blank) in plain-text elements; a final full
// stop or comma stays outside the link. With humanize the shown text drops the scheme; a "www." link leads to
// "http://" and the address.
class UrlLinkifier : public Linkifier
{
public:
    [[nodiscard]] LinkifyElements parse(const LinkifyElements& elements, const LinkifyOptions& options) const override;
};

// Finds e-mail addresses in plain-text elements; each leads to "mailto:" and the address.
class EmailLinkifier : public Linkifier
{
public:
    [[nodiscard]] LinkifyElements parse(const LinkifyElements& elements, const LinkifyOptions& options) const override;
};
