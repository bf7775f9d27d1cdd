/*
 * Declares two pairs of widgets over one shared parameters model: a form that edits a group of
 * settings and a header that sums the same group up. User input enters through the _ON_ handlers,
 * which write to the model.
 */
#pragma once

#include "widgets/imposition/zv_imposition_component.h"

// One finished page: its width, height and orientation.
class ZVImpositionPageForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionPageForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& _positions();

    // The handlers take the field's raw text; turning it into a number, and falling back when
    // there is none, happens inside them.
    void _ON_WidthChanged(const QString& text);
    void _ON_HeightChanged(const QString& text);
    void _ON_PositionClick();

protected:
    void buildRows() override;
};

// The read-only summary of the page: width, height and orientation, read from the model by
// callbacks.
class ZVImpositionPageHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionPageHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};

// How the pages are spread over the sheet: type, anchors, grid, bleed and gutters.
class ZVImpositionDistributionForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionDistributionForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& _impositionTypes();
    // Only the vertical anchor has a list and a handler; the horizontal one is shown by a disabled
    // button.
    [[nodiscard]] static const QStringList& _verticalAnchors();

    void _ON_TypeClick();
    void _ON_VerticalAnchorClick();
    void _ON_GridXChanged(const QString& text);
    void _ON_GridYChanged(const QString& text);
    void _ON_BleedChanged(const QString& text);
    void _ON_HorizontalInterspaceChanged(const QString& text);
    void _ON_VerticalInterspaceChanged(const QString& text);

protected:
    void buildRows() override;
};

// The layout's summary, where both anchors share one item and columns and rows another.
class ZVImpositionDistributionHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionDistributionHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};
