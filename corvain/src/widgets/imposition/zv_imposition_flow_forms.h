#pragma once

#include "widgets/imposition/zv_imposition_component.h"

// Where the page sequence starts on the grid and which way it runs.
class ZVImpositionFlowForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionFlowForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    // The corners clockwise.
    [[nodiscard]] static const QStringList& _flowStarts();
    [[nodiscard]] static const QStringList& _flowDirections();

    void _ON_FlowStartClick();
    void _ON_FlowDirectionClick();

protected:
    void buildRows() override;
};

class ZVImpositionFlowHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionFlowHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};

// How each page sits in its fit box: facing, orientation and the rotation, which is shown and not edited.
class ZVImpositionFitboxForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionFitboxForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& _fitboxFacings();
    [[nodiscard]] static const QStringList& _fitboxOrientations();

    void _ON_FitboxFacingClick();
    void _ON_FitboxOrientationClick();
    void _ON_FitboxRotationChanged(const QString& text);

protected:
    void buildRows() override;
};

class ZVImpositionFitboxHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionFitboxHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};
