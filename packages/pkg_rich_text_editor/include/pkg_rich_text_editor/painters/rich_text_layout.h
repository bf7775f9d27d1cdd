#pragma once

#include "pkg_rich_text_editor/models/rich_text_span.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QTextLayout>

#include <memory>

class QPainter;

struct PlaceholderDimensions
{
    QSizeF size;
    PlaceholderAlignment alignment = PlaceholderAlignment::bottom;
    [[nodiscard]] bool operator==(const PlaceholderDimensions& other) const = default;
};

struct RichTextLineMetrics
{
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double width = 0;
    double left = 0;
    double baseline = 0;
    int start = 0;
    int length = 0;
};

// One layout of a display span: lines of the available width, each as high as the forced strut, with its baseline
// where the strut puts it; raised and lowered runs keep a box in the line and are painted on their own. Line feeds
// are laid out as line separators, so positions are those of the text.
class RichTextLayout
{
public:
    struct Options
    {
        RichTextAlign align = RichTextAlign::left;
        RichTextStrut strut {};
        double width = 0;
    };

    RichTextLayout(const RichTextSpan& span, const Options& options);

    [[nodiscard]] const QList<RichTextLineMetrics>& lines() const { return m_lines; }
    [[nodiscard]] double height() const;
    [[nodiscard]] const QString& text() const { return m_text; }

    // The box of each raised or lowered run, in order.
    [[nodiscard]] QList<QRectF> placeholderBoxes() const;

    // Paints the text with its origin at origin; selections as the text layout takes them.
    void draw(QPainter* painter, QPointF origin, const QList<QTextLayout::FormatRange>& selections = {}) const;
    // The raised and lowered runs, each in its box; outlined in red when asked.
    void drawRaised(QPainter* painter, QPointF origin, bool outline) const;

    [[nodiscard]] int positionAt(QPointF point) const;
    [[nodiscard]] int lineIndexOf(int position) const;
    // The caret's top and bottom at a text position.
    [[nodiscard]] QRectF caretRect(int position, double width = 2) const;
    [[nodiscard]] QTextLayout& textLayout() const { return *m_layout; }

    // The size a placeholder's text takes laid out alone: its text at its scale, as high as the strut at that scale.
    [[nodiscard]] static PlaceholderDimensions placeholderDimensions(const RichTextRun& run, const RichTextStrut& strut);

private:
    struct Raised
    {
        RichTextRun run;
        PlaceholderDimensions dimensions;
    };

    std::unique_ptr<QTextLayout> m_layout;
    QString m_text;
    Options m_options;
    QList<RichTextLineMetrics> m_lines;
    QList<Raised> m_raised;
};
