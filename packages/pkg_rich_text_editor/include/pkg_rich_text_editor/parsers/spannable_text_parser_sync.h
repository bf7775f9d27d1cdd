#pragma once

#include "pkg_rich_text_editor/models/spannable_list.h"

#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcSpannableTextParserSync)

class ZVRichTextController;

// Markup that cannot be read; the message says why.
class SpannableTextParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads styled-text markup into a plain text and one style per character, for one controller, whose default
// size, line height, strut and composing style follow the fs and h values read.
class SpannableTextParserSync
{
public:
    using Callback = std::function<void(const QString& plainText, const SpannableList& styles)>;

    explicit SpannableTextParserSync(ZVRichTextController& controller)
        : m_controller(controller)
    { }

    // Calls callback once when the whole text has been read; throws SpannableTextParseError otherwise.
    void fromString(const QString& text, const Callback& callback);

    // The input as it is parsed: wrapped when it is no markup, line ends unified, bare ampersands escaped.
    [[nodiscard]] QString repair(const QString& text) const;

private:
    void startElement(QStringView name, const class QXmlStreamAttributes& attributes);
    void endElement(QStringView name);
    void appendText(QStringView text);

    ZVRichTextController& m_controller;
    SpannableStyle m_style;
    QStringList m_open;
    QString m_text;
    SpannableList m_list;
};
