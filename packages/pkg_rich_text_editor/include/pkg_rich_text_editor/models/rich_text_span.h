#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

enum class RichTextAlign
{
    left,
    center,
    right,
    justify,
};

// "left", "center", "right", "justify".
[[nodiscard]] QString alignName(RichTextAlign align);

// A text style that inherits what it leaves empty from the style it is merged onto.
struct RichTextStyle
{
    std::optional<QString> fontFamily {};
    std::optional<double> fontSize {};
    std::optional<double> height {};
    std::optional<bool> bold {};
    std::optional<bool> italic {};
    std::optional<QColor> color {};
    std::optional<QColor> backgroundColor {};
    bool underline = false;
    bool overline = false;
    bool lineThrough = false;
    // The OpenType features "sups" and "subs".
    bool sups = false;
    bool subs = false;

    [[nodiscard]] static RichTextStyle sized(double fontSize, double height)
    {
        RichTextStyle style;
        style.fontSize = fontSize;
        style.height = height;
        return style;
    }

    // This style with every field that other sets taken from other; decorations and features add up.
    [[nodiscard]] RichTextStyle merge(const RichTextStyle& other) const;
    [[nodiscard]] RichTextStyle withoutFeatures() const;
    [[nodiscard]] bool operator==(const RichTextStyle& other) const = default;
};

// Line height for every line: fontSize × height, the spare space split evenly above and below the glyphs.
struct RichTextStrut
{
    std::optional<QString> fontFamily {};
    double fontSize = 14;
    double height = 1.2;
    bool forceStrutHeight = true;

    // A strut from a text style, with its size and height (14 and 1.2 where it has none).
    [[nodiscard]] static RichTextStrut fromStyle(const RichTextStyle& style, std::optional<double> height = {});
    [[nodiscard]] bool operator==(const RichTextStrut& other) const = default;
};

enum class PlaceholderAlignment
{
    // Bottom edge on the baseline.
    aboveBaseline,
    // Bottom edge on the bottom of the line.
    bottom,
};

// One child of a display span: styled characters, or a placeholder box holding a small moved text.
struct RichTextRun
{
    enum class Kind
    {
        text,
        placeholder,
    };
    Kind kind = Kind::text;
    QString text;
    // Index of the run's first character in the whole text.
    qsizetype start = 0;
    RichTextStyle style;
    // Placeholders only.
    PlaceholderAlignment alignment = PlaceholderAlignment::bottom;
    double scale = 1;
    QPointF offset {};

    [[nodiscard]] bool operator==(const RichTextRun& other) const = default;
};

struct RichTextSpan
{
    RichTextStyle style;
    QList<RichTextRun> children;

    [[nodiscard]] bool isEmpty() const { return children.isEmpty(); }
    [[nodiscard]] QString text() const;
};
