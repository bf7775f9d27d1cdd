#pragma once

#include "widgets/imposition/zv_imposition_component.h"

#include <QList>

// Crop marks with their length and weight, the extra horizontal and vertical lines, and the slug lines.
class ZVImpositionMarksForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionMarksForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& _sluglinesLocations();

    void _ON_CropMarksAddChanged(std::optional<bool> value);
    void _ON_LengthChanged(const QString& text);
    void _ON_WeightChanged(const QString& text);
    void _ON_HorizontalLinesChanged(const std::optional<QList<double>>& lines);
    void _ON_VerticalLinesChanged(const std::optional<QList<double>>& lines);
    void _ON_SluglinesAddChanged(std::optional<bool> value);
    void _ON_SluglinesLocationClick();

protected:
    void buildRows() override;
    [[nodiscard]] QString rowsKey() const override;
};

class ZVImpositionMarksHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionMarksHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};

// Whether the PDF gets normal page boxes or all of them set to the media box.
class ZVImpositionOtherForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionOtherForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    void _ON_ProperPageboxesChanged(std::optional<bool> value);

protected:
    void buildRows() override;
};

class ZVImpositionOtherHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionOtherHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};
