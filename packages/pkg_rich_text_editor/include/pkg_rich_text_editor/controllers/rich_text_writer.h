#pragma once

#include "pkg_rich_text_editor/models/spannable_list.h"

#include <QColor>
#include <QList>
#include <QLoggingCategory>
#include <QPointF>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcRichTextWriter)

// Text and style list of different lengths.
class RichTextOutOfSyncError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Opens and closes the formatting of the writer's walk; the form decides the syntax.
class ITagStack
{
public:
    virtual ~ITagStack() = default;
    void open(QString* buffer) { m_buffer = buffer; }
    void write(const QString& text);
    void write(QChar c);
    void push(const QString& name, const QString& openText, const std::optional<QString>& closeText = {});
    void pop(const QString& name);
    virtual void close() = 0;
    void clear();

protected:
    virtual void writeOpen(const QString& openText) = 0;
    virtual void writeClose(int position) = 0;
    void append(const QString& text)
    {
        if (m_buffer)
            *m_buffer += text;
    }

    std::map<QString, QList<int>> m_positions;
    std::map<int, QString> m_openTexts;
    std::map<int, std::optional<QString>> m_closeTexts;
    QString* m_buffer = nullptr;
    int m_counter = 0;
};

// Elements of the markup form.
class TagStackEditor : public ITagStack
{
public:
    void close() override;

protected:
    void writeOpen(const QString& openText) override { append(openText); }
    void writeClose(int position) override;
};

// Inline option lists of the PDF textflow, with save and restore.
class TagStackPdflib : public ITagStack
{
public:
    explicit TagStackPdflib(QChar delimiter)
        : m_delimiter(delimiter)
    { }
    void close() override;

protected:
    void writeOpen(const QString& openText) override;
    void writeClose(int position) override;

private:
    QChar m_delimiter;
};

// What the writer reads of its controller.
struct RichTextWriterInput
{
    QString text;
    const SpannableList* styles = nullptr;
    bool useSpotcolors = false;
    QSet<QString> availableFonts {};
    QList<int> lineStarts {};
    QList<double> lineWidths {};
    QList<double> lineAscents {};
    QList<double> lineDescents {};
    QList<QPointF> lineOrigins {};
    std::function<QString(const QString&)> onInterpolate {};
};

// Writes a styled text as markup, or as a PDF textflow with inline option lists.
namespace RichTextWriter {

inline constexpr double pointsPerMillimetre = 2.834645669291339;

// The text: markup form, or PDF form with forPdflib; withMetrics adds line breaks and metrics instructions to the
// markup form. usedColors, when given, receives the colours of the text in first-seen order.
[[nodiscard]] QString write(const RichTextWriterInput& input, bool forPdflib = false, bool interpolated = false,
    bool withMetrics = false, QList<QColor>* usedColors = nullptr);

// The option-list opener: the highest character from "<" down to U+0001 that the text does not hold.
[[nodiscard]] QChar delimiterFor(const QString& text);
// The name the colour tables give the colour's hex text, or that text.
[[nodiscard]] QString pdflibColorToName(const QColor& color);
// x rounded to 6 decimals, as number text.
[[nodiscard]] QString precise(double x);

} // namespace RichTextWriter
