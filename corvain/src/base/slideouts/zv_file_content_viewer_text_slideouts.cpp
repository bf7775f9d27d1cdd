/*
 * Shows the text of one file in a panel, as HTML, Markdown, JSON, XML or plain text. When the
 * panel starts, _init requests the content, received turns the reply into text or an error
 * message, and setContent of the concrete panel fills its view. Construction order matters: the
 * shared base lays down an empty page and a message page, and setView adds the view behind them,
 * so the last page is the content. The decoding and text rules sit in ZVContentText, apart from
 * the widgets. HTML becomes Markdown first, so both kinds share one browser and one link check.
 */
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"

#include "core/factories/zv_widget_factory.h"
#include "l10n/melvane_text.h"
#include "widgets/zv_xml_viewer.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_melvane_api/services/file_content_download_service.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/misc/zv_monospace_font.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// Each macro defines a function that returns a static category object. The panels keep a reference
// to the category they are given, so it has to outlive them.
Q_LOGGING_CATEGORY(lcZVFileContentViewerHtmlSlideout, "ZVFileContentViewerHtmlSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerMarkdownSlideout, "ZVFileContentViewerMarkdownSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerJsonSlideout, "ZVFileContentViewerJsonSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerXmlSlideout, "ZVFileContentViewerXmlSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerTxtSlideout, "ZVFileContentViewerTxtSlideout")

namespace {

// The constant exists only to run this lambda while static objects are set up, so that each tag
// can be turned into its panel by the factory without any call from elsewhere.
const bool zvFileContentViewerTextSlideoutsRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerHtmlSlideout::type),
            &ZVFileContentViewerHtmlSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerMarkdownSlideout::type),
            &ZVFileContentViewerMarkdownSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerJsonSlideout::type),
            &ZVFileContentViewerJsonSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerXmlSlideout::type),
            &ZVFileContentViewerXmlSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerTxtSlideout::type),
            &ZVFileContentViewerTxtSlideout::create },
    });
    return true;
}();

bool fileContentViewerTextSlideoutsDutch(const QWidget* context)
{
    return MelvaneText::of(context).isDutch();
}

// The charset parameter of a Content-Type, lower-cased and unquoted; empty without one.
QByteArray charsetOf(const QByteArray& contentType)
{
    // Part 0 is the media type, so the search starts at 1. For text/html; Charset="UTF-8" the
    // second part gives the name charset and the value "UTF-8", which leaves as utf-8.
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype equals = part.indexOf('=');
        // A parameter without an equals sign is passed over, and names match in any case. The
        // first charset parameter decides; later ones are not looked at.
        if (equals < 0 || part.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(equals + 1).trimmed();
        // A lone quote both starts and ends with a quote; the size check keeps it from being taken
        // for a quoted value.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

// Declared ahead because jsonItem and addJsonItems call each other, one round for each level of
// nesting.
void addJsonItems(QTreeWidgetItem* parent, const JsonValue& value);

// Builds the row of one value with everything below it. The row belongs to no tree yet: the caller
// must add it to a parent item or a tree, which then owns and deletes it.
QTreeWidgetItem* jsonItem(const QString& key, const JsonValue& value)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, key);
    // Lists and objects leave the second column blank and show their content as child rows; a
    // plain value has its text there and no children.
    if (value.isMapLike() || value.isList())
        addJsonItems(item, value);
    else
        item->setText(1, value.isString() ? value.toText() : value.textForm());
    return item;
}

void addJsonItems(QTreeWidgetItem* parent, const JsonValue& value)
{
    // List elements have no key, so their position serves as one: ["a","b"] gives the rows 0 with
    // a and 1 with b.
    if (value.isList()) {
        const JsonListPtr list = value.toList();
        qsizetype index = 0;
        for (const JsonValue& element : *list)
            parent->addChild(jsonItem(QString::number(index++), element));
        return;
    }
    for (const auto& entry : JsonObjectV2(value).entries())
        parent->addChild(jsonItem(entry.first, entry.second));
}

} // namespace

// ---- decoding

std::optional<QString> ZVContentText::decode(const QByteArray& body, const QByteArray& contentType)
{
    // Only the part before the first semicolon counts, so "application/json; charset=x" is still
    // JSON for the fallback below. An empty header gives an empty media type.
    const QByteArray mediaType = contentType.split(';').value(0).trimmed().toLower();
    QByteArray charset = charsetOf(contentType);
    std::optional<QStringDecoder> decoder;
    if (!charset.isEmpty()) {
        // This decoder only tests whether Qt knows the name. An unknown charset leaves the
        // optional empty, which leads to the fallback and not to a failure.
        QStringDecoder named(charset.constData(), QStringConverter::Flag::Stateless);
        if (named.isValid())
            decoder.emplace(charset.constData(), QStringConverter::Flag::Stateless);
    }
    // Without a usable charset the byte pair C3 A9 reads as one é in application/json, but as the
    // two characters Ã and © in any other type. Latin-1 maps each byte to a character, so that
    // fallback cannot fail.
    if (!decoder) {
        // Qt knows UTF-8, UTF-16, UTF-32 and Latin-1 by name; any other charset takes this rule too.
        decoder.emplace(mediaType == "application/json" ? QStringConverter::Utf8 : QStringConverter::Latin1,
            QStringConverter::Flag::Stateless);
    }
    // The decoder does its work when its result is converted to QString, so hasError has to be
    // asked after this line. Being stateless, it reports a sequence cut off at the end of the body
    // as an error and does not wait for more bytes.
    QString text = decoder->decode(body);
    // Malformed bytes come out as replacement characters; bytes that held one themselves are kept.
    static const QByteArray replacement = QStringLiteral("\uFFFD").toUtf8();
    // A body that already spells the character as the bytes EF BF BD passes the second test, but
    // an error reported by the decoder still rejects it.
    if (decoder->hasError() || (text.contains(QChar::ReplacementCharacter) && !body.contains(replacement)))
        return std::nullopt;
    return text;
}

// Returns an object whatever the top level is, since the tree is built from entries: [1,2] comes
// out as {"objects":[1,2]}. A null value leaves the object empty, just as {} does, so an empty
// result alone does not say whether the text was readable; jsonProblem settles that.
JsonObjectV2 ZVContentText::jsonTree(const QString& text)
{
    // An array at the very start becomes the value of "objects"; so does any other top level that is no object.
    const QString wrapped
        = text.startsWith(u'[') ? QStringLiteral("{\"objects\":") + text + QStringLiteral("}") : text;
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(wrapped);
    if (parsed.heldMap())
        return JsonObjectV2(JsonValue(parsed.toMap()));
    JsonObjectV2 object;
    if (!parsed.heldValue().isNull())
        object.put(QStringLiteral("objects"), parsed.heldValue());
    return object;
}

// Gives the message to show, or nothing when the text is blank or parses. It is asked after
// jsonTree came back empty, so that a file holding {} shows an empty tree and a broken one shows a
// reason.
std::optional<QString> ZVContentText::jsonProblem(const QString& text, bool dutch)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString wrapped
        = trimmed.startsWith(u'[') ? QStringLiteral("{\"objects\":") + trimmed + QStringLiteral("}") : trimmed;
    if (isJsonParsable(wrapped))
        return std::nullopt;
    // The deepest nesting of lists and objects, strings left out.
    qsizetype depth = 0;
    // The added "objects" wrapper counts as a level: [[1]] is scanned as {"objects":[[1]]} and
    // reaches 3.
    qsizetype deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        const QChar c = wrapped.at(i);
        // Brackets inside a string are text. The character after a backslash is skipped, so the
        // escaped quote in "a\"[" does not end the string and the bracket behind it is not
        // counted.
        if (inString) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'{' || c == u'[') {
            // The level is raised before it is compared, so {"a":[1]} gives 2. Only the peak
            // matters; closing brackets just bring the running level down.
            deepest = std::max(deepest, ++depth);
        } else if (c == u'}' || c == u']') {
            --depth;
        }
    }
    // Tested before the general message, so text that is too deep gets this reason even if it has
    // other errors as well.
    if (deepest > JsonValue::MaxDepth) {
        const QString levels = QString::number(JsonValue::MaxDepth);
        return dutch
            ? QStringLiteral("De JSON kan niet worden getoond: hij is dieper genest dan %1 niveaus.").arg(levels)
            : QStringLiteral("The JSON cannot be shown: it is nested deeper than %1 levels.").arg(levels);
    }
    return dutch
        ? QStringLiteral("De inhoud is geen geldige JSON en kan niet worden getoond.")
        : QStringLiteral("The content is no valid JSON and cannot be shown.");
}

// Splits lines longer than maxLineLength into pieces of that length and reports how many lines
// were split, not how many breaks were added. With a limit of 4, "ab\nabcdefghij\nc" becomes
// "ab\nabcd\nefgh\nij\nc" and the count is 1. A line of exactly the limit stays whole.
QString ZVContentText::withLongLinesBroken(const QString& text, qsizetype* lines)
{
    qsizetype broken = 0;
    QString out;
    qsizetype copied = 0;
    qsizetype lineStart = 0;
    // Runs one step past the last character so that a final line without a newline is measured
    // too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\n')
            continue;
        if (i - lineStart > maxLineLength) {
            // Space is set aside at the first long line only; a text without one is returned as it
            // came and nothing is built.
            if (out.isEmpty())
                out.reserve(text.size() + text.size() / maxLineLength + 1);
            // Brings over everything since the last copied position, meaning the short lines in
            // between with their newlines, before the pieces of this line are added.
            out.append(QStringView(text).mid(copied, lineStart - copied));
            for (qsizetype at = lineStart; at < i; at += maxLineLength) {
                if (at > lineStart)
                    out.append(u'\n');
                out.append(QStringView(text).mid(at, std::min(maxLineLength, i - at)));
            }
            // Stops in front of the line's own newline, which goes along with the next copy or
            // with the rest after the loop.
            copied = i;
            ++broken;
        }
        lineStart = i + 1;
    }
    if (lines)
        *lines = broken;
    if (broken == 0)
        return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

bool ZVContentText::isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// ---- browser

namespace {

// The document of the browser and of the HTML reader: no resource a downloaded document names is read, from a local
// file or from anywhere. An image that has no resource is read by Qt's image handler from the file of that name, so
// every image gets an empty placeholder instead.
class ZVNoResourceDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Style sheets and other kinds get an empty answer. All images share one transparent 16 x 16
    // picture, made on first use.
    QVariant loadResource(int type, const QUrl&) override
    {
        if (type != QTextDocument::ImageResource)
            return {};
        static const QImage placeholder = [] {
            QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            return image;
        }();
        return placeholder;
    }
};

} // namespace

ZVContentTextBrowser::ZVContentTextBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // Qt's own document passes resource requests on to the text edit that is its parent; this one
    // answers them itself. The browser is its parent and deletes it.
    setDocument(new ZVNoResourceDocument(this));
    // With this off the browser does not navigate on a click and only emits anchorClicked, which
    // leaves the decision about a link to the panel.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    // Must follow setReadOnly, which sets these flags itself and would bring text selection back.
    // Links stay reachable by mouse and keyboard.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

QVariant ZVContentTextBrowser::loadResource(int, const QUrl&)
{
    // A downloaded document may name local files and servers; none of them is read.
    return {};
}

// ---- text panels

ZVFileContentViewerTextSlideout::ZVFileContentViewerTextSlideout(
    const QLoggingCategory& logger, QString type, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerSlideout(logger, std::move(type), std::move(parameters), parent)
    , m_notice(new QLabel)
    , m_message(new QLabel)
    , m_empty(new QWidget)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_notice->setObjectName(QStringLiteral("contentNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->hide();
    column->addWidget(m_notice);
    m_stack = new QStackedLayout;
    column->addLayout(m_stack, 1);
    // The first page added to a stack is the current one, so the body stays blank until a reply or
    // a message arrives.
    m_stack->addWidget(m_empty);
    m_message->setObjectName(QStringLiteral("contentMessage"));
    // A message can carry the server's reason phrase; as plain text, markup in it is shown and not
    // rendered.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_stack->addWidget(m_message);
    // The views scroll vertically by themselves.
    build(body, false, true);
}

// Puts the content view into the stack. The view may be a scroll area itself or hold one; if there
// is neither, no focus mark is made.
void ZVFileContentViewerTextSlideout::setView(QWidget* view)
{
    // The text takes the keys, which scroll it, and draws no mark of them itself.
    auto* text = qobject_cast<QAbstractScrollArea*>(view);
    if (!text)
        text = view->findChild<QAbstractScrollArea*>();
    if (text)
        new ZVFocusMark(text, true);
    // The view has to remain the last page, because received finds it by the page count. A page
    // added later would be shown in its place.
    m_stack->addWidget(view);
}

// The label keeps its last text after the stack moves on, so the text counts only while the
// message page is the current one.
QString ZVFileContentViewerTextSlideout::message() const
{
    return m_stack->currentWidget() == m_message ? m_message->text() : QString();
}

void ZVFileContentViewerTextSlideout::showMessage(const QString& text)
{
    m_message->setText(text);
    m_stack->setCurrentWidget(m_message);
}

QString ZVFileContentViewerTextSlideout::notice() const
{
    // isHidden looks at the label's own state, so a notice is reported even while the panel around
    // it is not on screen; isVisible would be false then.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void ZVFileContentViewerTextSlideout::showNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

bool ZVFileContentViewerTextSlideout::isDutch() const
{
    return fileContentViewerTextSlideoutsDutch(this);
}

void ZVFileContentViewerTextSlideout::_init(const DatabaseObject& record, const QString& version)
{
    trace("_init");
    const QString url = FileContentDownloadService::request(record.recordId(), version);
    // The continuation takes the future and not the response, so it also runs after a failed
    // request and received can turn the failure into a message.
    guarded(this, HttpClient::get(HttpClient::rawUrl(url))).then([this](QFuture<HttpResponse> done) {
        received(done);
    });
}

void ZVFileContentViewerTextSlideout::received(QFuture<HttpResponse> done)
{
    const bool nl = fileContentViewerTextSlideoutsDutch(this);
    HttpResponse response;
    try {
        // result() throws again what the request failed with. A transport error adds its own text
        // to the message; anything else gets the general sentence.
        response = done.result();
    } catch (const HttpTransportException& error) {
        showMessage((nl ? QStringLiteral("De inhoud kon niet worden geladen: ")
                        : QStringLiteral("The content could not be loaded: "))
            + error.errorString());
        return;
    } catch (...) {
        showMessage(nl ? QStringLiteral("De inhoud kon niet worden geladen") : QStringLiteral("The content could not be loaded"));
        return;
    }
    // An error page is no content of the file.
    if (response.statusCode < 200 || response.statusCode >= 300) {
        // A 404 reply with the phrase Not Found reads "The content could not be loaded (404 Not
        // Found)".
        showMessage((nl ? QStringLiteral("De inhoud kon niet worden geladen (") : QStringLiteral("The content could not be loaded ("))
            + QString::number(response.statusCode) + u' ' + response.reasonPhrase + u')');
        return;
    }
    QByteArray contentType;
    // The loop runs to the end, so the last Content-Type header counts if there are several.
    // Without one the type stays empty and decode falls back to Latin-1.
    for (const auto& [name, value] : response.headers) {
        if (name.toLower() == "content-type")
            contentType = value;
    }
    const std::optional<QString> text = ZVContentText::decode(response.body, contentType);
    if (!text) {
        showMessage(nl ? QStringLiteral("De inhoud is geen leesbare tekst in de tekenset die de server opgaf")
                       : QStringLiteral("The content is no readable text in the character set the server named"));
        return;
    }
    m_hasContent = true;
    // The page is switched before setContent because the JSON panel may call showMessage from
    // there. The other way round, the tree page would cover that message.
    m_stack->setCurrentIndex(m_stack->count() - 1);
    setContent(*text);
}

// ---- markdown and html

ZVFileContentViewerRenderedSlideout::ZVFileContentViewerRenderedSlideout(
    const QLoggingCategory& logger, QString type, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerTextSlideout(logger, std::move(type), std::move(parameters), parent)
    , m_browser(new ZVContentTextBrowser)
{
    m_browser->setObjectName(QStringLiteral("contentBrowser"));
    // The link is passed on fully encoded so that the strict parse in _ON_Hyperlink accepts
    // characters such as spaces, which arrive as %20.
    connect(m_browser, &QTextBrowser::anchorClicked, this,
        [this](const QUrl& link) { _ON_Hyperlink(QString(), link.toString(QUrl::FullyEncoded), QString()); });
    setView(m_browser);
}

void ZVFileContentViewerRenderedSlideout::render(const QString& markdown)
{
    m_markdown = markdown;
    m_browser->setMarkdown(markdown);
}

// Takes a clicked link, checks it and asks the platform to open it. A refused link or a failed
// launch leaves a warning in the log, and the panel itself does not change.
void ZVFileContentViewerRenderedSlideout::_ON_Hyperlink(const QString&, const QString& target, const QString&)
{
    trace("_ON_Hyperlink");
    if (target.isEmpty())
        return;
    const QUrl url(target, QUrl::StrictMode);
    // Paths, relative references and other schemes are never handed to the desktop.
    if (!ZVContentText::isOpenableLink(url)) {
        qCWarning(logger()).noquote() << "Could not launch " + target;
        return;
    }
    // Worked out here because the local variable type in the continuation hides the type() method.
    const QString className = type() == QLatin1String("html") ? QStringLiteral("ZVFileContentViewerHtmlSlideout")
                                                              : QStringLiteral("ZVFileContentViewerMarkdownSlideout");
    guarded(this,
        MessageChannels::invoke(
            MessageChannelNames::urlLauncher, QStringLiteral("launch"), { { QStringLiteral("url"), url.toString() } }))
        .then([this, target, className](QFuture<QVariant> launched) {
            QString type = QStringLiteral("done");
            QString message;
            try {
                // A launch can fail in three ways: an answer of false, a channel error with its
                // own text, or another exception, which is logged with an empty message.
                if (!launched.result().toBool()) {
                    type = QStringLiteral("error");
                    message = QStringLiteral("Could not launch ") + target;
                }
            } catch (const MessageChannelError& error) {
                type = QStringLiteral("error");
                message = error.toString();
            } catch (...) {
                type = QStringLiteral("error");
            }
            if (type != QLatin1String("done"))
                qCWarning(logger()).noquote() << className + " type=" + type + "  message=" + message;
        });
}

// The type passed on is the class's static constant, which exists before the base is constructed,
// unlike the inherited type() method.
ZVFileContentViewerMarkdownSlideout::ZVFileContentViewerMarkdownSlideout(
    std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerRenderedSlideout(lcZVFileContentViewerMarkdownSlideout(), type, std::move(parameters), parent)
{ }

// The key is not used. The panel is made without a parent, so whoever calls this has to take
// ownership.
QWidget* ZVFileContentViewerMarkdownSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerMarkdownSlideout(parameters);
}

void ZVFileContentViewerMarkdownSlideout::setContent(const QString& text)
{
    render(text);
}

ZVFileContentViewerHtmlSlideout::ZVFileContentViewerHtmlSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerRenderedSlideout(lcZVFileContentViewerHtmlSlideout(), type, std::move(parameters), parent)
{ }

QWidget* ZVFileContentViewerHtmlSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerHtmlSlideout(parameters);
}

QString ZVFileContentViewerHtmlSlideout::toMarkdown(const QString& html)
{
    // The rich text reader keeps structure (headings, lists, emphasis, links, tables) and drops scripts and styles.
    ZVNoResourceDocument document;
    document.setHtml(html);
    // The browser's setMarkdown reads the same dialect by default, so tables written here are
    // tables again when shown.
    return document.toMarkdown(QTextDocument::MarkdownDialectGitHub);
}

void ZVFileContentViewerHtmlSlideout::setContent(const QString& text)
{
    render(toMarkdown(text));
}

// ---- json

ZVFileContentViewerJsonSlideout::ZVFileContentViewerJsonSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerTextSlideout(lcZVFileContentViewerJsonSlideout(), type, std::move(parameters), parent)
    , m_tree(new QTreeWidget)
{
    m_tree->setObjectName(QStringLiteral("jsonTree"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ZVMonospaceFont::apply(m_tree);
    setView(m_tree);
}

QWidget* ZVFileContentViewerJsonSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerJsonSlideout(parameters);
}

void ZVFileContentViewerJsonSlideout::setContent(const QString& text)
{
    m_object = ZVContentText::jsonTree(text);
    // An empty object is shown as an empty tree unless jsonProblem finds a reason: {} keeps the
    // tree page, while {"a": replaces it with the message.
    if (m_object.isEmpty()) {
        if (const std::optional<QString> problem = ZVContentText::jsonProblem(text, isDutch())) {
            m_tree->clear();
            showMessage(*problem);
            return;
        }
    }
    m_tree->clear();
    for (const auto& entry : m_object.entries())
        m_tree->addTopLevelItem(jsonItem(entry.first, entry.second));
    // Expanding works only on items that are already in a tree, so it comes after they are added.
    // Just the first level is opened: a file holding an array shows "objects" open and its nested
    // elements closed.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setExpanded(true);
}

// ---- xml and plain text

ZVFileContentViewerXmlSlideout::ZVFileContentViewerXmlSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerTextSlideout(lcZVFileContentViewerXmlSlideout(), type, std::move(parameters), parent)
    , m_viewer(new ZVXmlViewer)
{
    m_viewer->setObjectName(QStringLiteral("xmlViewer"));
    setView(m_viewer);
}

QWidget* ZVFileContentViewerXmlSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerXmlSlideout(parameters);
}

void ZVFileContentViewerXmlSlideout::setContent(const QString& text)
{
    m_viewer->setXml(text);
}

ZVFileContentViewerTxtSlideout::ZVFileContentViewerTxtSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerTextSlideout(lcZVFileContentViewerTxtSlideout(), type, std::move(parameters), parent)
    , m_view(new QPlainTextEdit)
{
    m_view->setObjectName(QStringLiteral("textView"));
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    // Lines wrap at the width of the view, so long text needs no sideways scrolling.
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setView(m_view);
}

QWidget* ZVFileContentViewerTxtSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerTxtSlideout(parameters);
}

void ZVFileContentViewerTxtSlideout::setContent(const QString& text)
{
    qsizetype broken = 0;
    // The breaks put in here look like the file's own newlines, which is why the notice below
    // tells the reader about them.
    m_view->setPlainText(ZVContentText::withLongLinesBroken(text, &broken));
    if (broken == 0)
        return;
    const QString length = QString::number(ZVContentText::maxLineLength);
    // A single arg call fills both %1 places with the same number.
    showNotice(isDutch()
            ? QStringLiteral("Regels van meer dan %1 tekens worden in stukken van %1 tekens getoond.").arg(length)
            : QStringLiteral("Lines of more than %1 characters are shown in pieces of %1 characters.").arg(length));
}
