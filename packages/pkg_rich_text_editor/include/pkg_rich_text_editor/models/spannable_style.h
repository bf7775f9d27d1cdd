#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QString>

#include <optional>

class JsonObjectV2;

// The style of one character of a styled text. A value: every change makes a new style.
struct SpannableStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool overline = false;
    bool strikeThrough = false;
    bool superscript = false;
    bool subscript = false;
    // Line height as a multiple of the font size.
    double height = 1.2;
    // Logical pixels on screen; the PDF writer reads it as millimetres.
    double fontSize = 14;
    QString fontFamily = QStringLiteral("Roboto");
    QColor foregroundColor = QColor::fromRgba(0xFF000000);
    QColor backgroundColor = QColor::fromRgba(0x00000000);

    // The fields copyWith replaces; those left empty are kept.
    struct Changes
    {
        std::optional<bool> bold {}, italic {}, underline {}, overline {}, strikeThrough {}, superscript {},
            subscript {};
        std::optional<double> height {}, fontSize {};
        std::optional<QString> fontFamily {};
        std::optional<QColor> foregroundColor {}, backgroundColor {};
    };

    [[nodiscard]] SpannableStyle copy() const { return *this; }
    [[nodiscard]] SpannableStyle copyWith(const Changes& changes) const;

    // Doubles compare numerically, so a style whose height is not a number equals no style.
    [[nodiscard]] bool operator==(const SpannableStyle& other) const;

    // The twelve fields in order, colours as their hex text.
    [[nodiscard]] JsonObjectV2 toMap() const;
    [[nodiscard]] QString toString() const;

    // The markup of one run holding text in this style. The family and the text are escaped, so that the result
    // always reads back as this style and text.
    [[nodiscard]] QString format(const QString& text) const;

    // Shortest text that reads back as the same double, whole numbers with one decimal ("14.0").
    [[nodiscard]] static QString numberText(double value);
    // "<", ">", "&" and the double quote as entities.
    [[nodiscard]] static QString escape(const QString& text);
};

[[nodiscard]] size_t qHash(const SpannableStyle& style, size_t seed = 0);
