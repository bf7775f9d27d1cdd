#pragma once

#include "base/slideouts/zv_file_content_viewer_slideout.h"

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QTextBrowser>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QTreeWidget;
class ZVXmlViewer;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerHtmlSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerMarkdownSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerJsonSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerXmlSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerTxtSlideout)

// The rules by which a downloaded content becomes text.
namespace ZVContentText {

// The body decoded by the charset of the Content-Type; without a charset Qt can decode, as UTF-8 for
// application/json and as Latin-1 otherwise. None when the bytes are not valid in the charset.
[[nodiscard]] std::optional<QString> decode(const QByteArray& body, const QByteArray& contentType);
// The text the JSON panel shows as an object: a top level that is no object stands under "objects".
[[nodiscard]] JsonObjectV2 jsonTree(const QString& text);
// The links a content panel hands to the desktop: http, https and mailto only.
[[nodiscard]] bool isOpenableLink(const QUrl& url);
// Why a text gives the JSON panel nothing to show: it is nested deeper than the reader goes, or it is no JSON at
// all; none when it is JSON or empty. Dutch or English.
[[nodiscard]] std::optional<QString> jsonProblem(const QString& text, bool dutch);
// Lines longer than maxLineLength are broken into pieces of that length; lines is the number of lines broken.
inline constexpr qsizetype maxLineLength = 4096;
[[nodiscard]] QString withLongLinesBroken(const QString& text, qsizetype* lines = nullptr);

} // namespace ZVContentText

// A read-only rich text view that loads nothing from outside: images and other resources that a document names
// stay empty.
class ZVContentTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ZVContentTextBrowser(QWidget* parent = nullptr);

    [[nodiscard]] QVariant loadResource(int type, const QUrl& name) override;
};

// The panels that download the file's content as text and show it. Until the content has arrived the body is
// empty; an answer that is no content (an error status, no connection, bytes that are no text) shows a message.
class ZVFileContentViewerTextSlideout : public ZVFileContentViewerSlideout
{
    Q_OBJECT

public:
    [[nodiscard]] bool hasContent() const { return m_hasContent; }
    // The message shown in place of the content; empty while none is shown.
    [[nodiscard]] QString message() const;
    // The notice shown above the content; empty while none is shown.
    [[nodiscard]] QString notice() const;

protected:
    ZVFileContentViewerTextSlideout(const QLoggingCategory& logger, QString type, std::optional<JsonObjectV2> parameters,
        QWidget* parent);

    void _init(const DatabaseObject& record, const QString& version) override;
    // The decoded content, once, with the view shown; it may show a message or a notice instead.
    virtual void setContent(const QString& text) = 0;
    // The view that shows the content; made by the subclass's constructor.
    void setView(QWidget* view);
    void showMessage(const QString& text);
    void showNotice(const QString& text);
    [[nodiscard]] bool isDutch() const;

private:
    void received(QFuture<HttpResponse> done);

    QStackedLayout* m_stack;
    QLabel* m_notice;
    QLabel* m_message;
    QWidget* m_empty;
    bool m_hasContent = false;
};

// Markdown and HTML share the rendering and the link rule: a link goes to the desktop only when it is an http,
// https or mailto address.
class ZVFileContentViewerRenderedSlideout : public ZVFileContentViewerTextSlideout
{
    Q_OBJECT

public:
    [[nodiscard]] ZVContentTextBrowser* browser() const { return m_browser; }
    // The Markdown the panel renders.
    [[nodiscard]] const QString& markdown() const { return m_markdown; }

    void _ON_Hyperlink(const QString& text, const QString& target, const QString& title);

protected:
    ZVFileContentViewerRenderedSlideout(const QLoggingCategory& logger, QString type,
        std::optional<JsonObjectV2> parameters, QWidget* parent);

    void render(const QString& markdown);

private:
    ZVContentTextBrowser* m_browser;
    QString m_markdown;
};

class ZVFileContentViewerMarkdownSlideout : public ZVFileContentViewerRenderedSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("markdown");

    explicit ZVFileContentViewerMarkdownSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    void setContent(const QString& text) override;
};

// HTML is turned into Markdown first, so that it reads like a Markdown file of the same structure; no script,
// style sheet or outside resource of the page takes effect.
class ZVFileContentViewerHtmlSlideout : public ZVFileContentViewerRenderedSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("html");

    explicit ZVFileContentViewerHtmlSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] static QString toMarkdown(const QString& html);

protected:
    void setContent(const QString& text) override;
};

// JSON as an expandable tree of keys and values, in the monospace font.
class ZVFileContentViewerJsonSlideout : public ZVFileContentViewerTextSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("json");

    explicit ZVFileContentViewerJsonSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QTreeWidget* tree() const { return m_tree; }
    [[nodiscard]] const JsonObjectV2& object() const { return m_object; }

protected:
    void setContent(const QString& text) override;

private:
    QTreeWidget* m_tree;
    JsonObjectV2 m_object;
};

class ZVFileContentViewerXmlSlideout : public ZVFileContentViewerTextSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("xml");

    explicit ZVFileContentViewerXmlSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] ZVXmlViewer* viewer() const { return m_viewer; }

protected:
    void setContent(const QString& text) override;

private:
    ZVXmlViewer* m_viewer;
};

class ZVFileContentViewerTxtSlideout : public ZVFileContentViewerTextSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("txt");

    explicit ZVFileContentViewerTxtSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QPlainTextEdit* view() const { return m_view; }

protected:
    void setContent(const QString& text) override;

private:
    QPlainTextEdit* m_view;
};
