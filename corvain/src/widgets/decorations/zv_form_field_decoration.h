#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <optional>

class QPainter;
class QRectF;

// Which divider lines a form row has; noneWithPadding keeps the vertical padding of a lined row.
enum class ZVFormFieldDividerLines
{
    none,
    both,
    topOnly,
    bottomOnly,
    noneWithPadding,
};

class ZVFormFieldDividerLinesPainter
{
public:
    explicit ZVFormFieldDividerLinesPainter(ZVFormFieldDividerLines dividerLines)
        : m_dividerLines(dividerLines)
    { }
    void paint(QPainter& painter, const QRectF& rect) const;

    static const QColor lineColor;

private:
    ZVFormFieldDividerLines m_dividerLines;
};

// Markers at the right edge of a row that takes part in a customer formula.
class ZVFormFieldFormulaPainter
{
public:
    ZVFormFieldFormulaPainter(QColor color, bool isFormulaSource, bool isFormulaTarget)
        : m_color(color)
        , m_isFormulaSource(isFormulaSource)
        , m_isFormulaTarget(isFormulaTarget)
    { }
    void paint(QPainter& painter, const QRectF& rect) const;

private:
    QColor m_color;
    bool m_isFormulaSource;
    bool m_isFormulaTarget;
};

// Markers at the right edge of a row that takes part in a customer visibility rule.
class ZVFormFieldVisibilityPainter
{
public:
    ZVFormFieldVisibilityPainter(QColor color, bool isVisibilitySource, bool isVisibilityTarget)
        : m_color(color)
        , m_isVisibilitySource(isVisibilitySource)
        , m_isVisibilityTarget(isVisibilityTarget)
    { }
    void paint(QPainter& painter, const QRectF& rect) const;

private:
    QColor m_color;
    bool m_isVisibilitySource;
    bool m_isVisibilityTarget;
};

struct ZVFormFieldDecoration;

// Paints a ZVFormFieldDecoration: divider lines, then formula markers, then visibility markers.
class ZVMetadataContainerDecorationPainter
{
public:
    explicit ZVMetadataContainerDecorationPainter(const ZVFormFieldDecoration& decoration);

    // Nothing without a size.
    void paint(QPainter& painter, QPointF offset, const std::optional<QSizeF>& size) const;

private:
    ZVFormFieldDividerLinesPainter _dividerLinesPainter;
    ZVFormFieldFormulaPainter _formulaPainter;
    ZVFormFieldVisibilityPainter _visibilityPainter;
};

// The decoration of a form row that takes part in a customer rule: its divider lines and the rule markers.
struct ZVFormFieldDecoration
{
    ZVFormFieldDividerLines dividerLines = ZVFormFieldDividerLines::bottomOnly;
    QColor formulaColor;
    bool isFormulaSource = false;
    bool isFormulaTarget = false;
    QColor visibilityColor;
    bool isVisibilitySource = false;
    bool isVisibilityTarget = false;

    [[nodiscard]] std::unique_ptr<ZVMetadataContainerDecorationPainter> createBoxPainter() const
    {
        return std::make_unique<ZVMetadataContainerDecorationPainter>(*this);
    }
};
