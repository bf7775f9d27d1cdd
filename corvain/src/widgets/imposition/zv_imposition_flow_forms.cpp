/*
 * Two panels of the imposition editor, one for the page flow and one for the place of a page in
 * its fit box, each with a form that edits and a header that sums up. They keep no values of their
 * own: both read the parameter model through getters, which the base classes ask again on a
 * refresh. A click on a choice button ends in a handler that writes the next value into the model,
 * and the refresh after the model's change shows it in form and header alike.
 */
#include "widgets/imposition/zv_imposition_flow_forms.h"

#include "core/models/zv_imposition_parameters_model.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

// ---- page flow

ZVImpositionFlowForm::ZVImpositionFlowForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionFlowForm"));
}

const QStringList& ZVImpositionFlowForm::_flowStarts()
{
    // Clicks walk this list in its order, so moving an entry changes what the button does next;
    // after "bottom-left" comes "top-left" again. The list is built once and stays valid until the
    // program ends, so a reference to it can be handed out.
    static const QStringList starts { QStringLiteral("top-left"), QStringLiteral("top-right"),
        QStringLiteral("bottom-right"), QStringLiteral("bottom-left") };
    return starts;
}

const QStringList& ZVImpositionFlowForm::_flowDirections()
{
    static const QStringList directions { QStringLiteral("horizontal"), QStringLiteral("vertical") };
    return directions;
}

void ZVImpositionFlowForm::buildRows()
{
    // The callback drops the value it is given, because the handler works out the same step from
    // the model and the same list. Button and handler must therefore keep sharing one list.
    auto* start = choiceButton([this] { return model()->flowStartIcon(); }, [this] { return model()->flowStart(); },
        _flowStarts(), [this](const QString&) { _ON_FlowStartClick(); });
    // The server's reasons find their control by this object name, so renaming it detaches them
    // from the row.
    start->setObjectName(QStringLiteral("flowStart"));
    addRow(QStringLiteral("Start"), QStringLiteral("Start"), start);
    auto* direction = choiceButton([this] { return model()->flowDirectionIcon(); },
        [this] { return model()->flowDirection(); }, _flowDirections(),
        [this](const QString&) { _ON_FlowDirectionClick(); });
    direction->setObjectName(QStringLiteral("flowDirection"));
    addRow(QStringLiteral("Direction"), QStringLiteral("Richting"), direction);
}

void ZVImpositionFlowForm::_ON_FlowStartClick()
{
    // A stored "top-right" becomes "bottom-right"; a stored value that is not in the list becomes
    // "top-left".
    model()->setFlowStart(nextValue(_flowStarts(), model()->flowStart()));
}

void ZVImpositionFlowForm::_ON_FlowDirectionClick()
{
    model()->setFlowDirection(nextValue(_flowDirections(), model()->flowDirection()));
}

ZVImpositionFlowHeader::ZVImpositionFlowHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Page flow"), QStringLiteral("Pagina flow"), parent)
{
    setObjectName(QStringLiteral("impositionFlowHeader"));
    const bool dutch = isDutch();
    // The constructor's parameter hides the member function model(), hence this->model() in the
    // getters. The empty second entry makes this an icon alone, with the value in the tooltip.
    addItem({ [this] { return this->model()->flowStartIcon(); }, {},
        [this]() -> QString { return QStringLiteral("Start: ") + this->model()->flowStart(); } });
    addItem({ [this] { return this->model()->flowDirectionIcon(); }, {},
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Richting: ") : QStringLiteral("Direction: ")) + this->model()->flowDirection();
        } });
}

// ---- page positioning

ZVImpositionFitboxForm::ZVImpositionFitboxForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionFitboxForm"));
}

const QStringList& ZVImpositionFitboxForm::_fitboxFacings()
{
    static const QStringList facings { QStringLiteral("head-to-foot"), QStringLiteral("head-to-head"),
        QStringLiteral("side-by-side") };
    return facings;
}

const QStringList& ZVImpositionFitboxForm::_fitboxOrientations()
{
    static const QStringList orientations { QStringLiteral("north"), QStringLiteral("east"), QStringLiteral("south"),
        QStringLiteral("west") };
    return orientations;
}

void ZVImpositionFitboxForm::buildRows()
{
    auto* facing = choiceButton([this] { return model()->fitboxFacingIcon(); },
        [this] { return model()->fitboxFacing(); }, _fitboxFacings(),
        [this](const QString&) { _ON_FitboxFacingClick(); });
    facing->setObjectName(QStringLiteral("fitboxFacing"));
    addRow(QStringLiteral("Facing"), QStringLiteral("Facing"), facing);
    auto* orientation = choiceButton([this] { return model()->fitboxOrientationIcon(); },
        [this] { return model()->fitboxOrientation(); }, _fitboxOrientations(),
        [this](const QString&) { _ON_FitboxOrientationClick(); });
    orientation->setObjectName(QStringLiteral("fitboxOrientation"));
    addRow(QStringLiteral("Orientation"), QStringLiteral("Orientatie"), orientation);
    // The last argument disables the stepper, so the rotation is only shown. A stored 90 reads
    // "90", while a stored value that is not a whole number reads "0" here.
    addRow(QStringLiteral("Rotation"), QStringLiteral("Rotatie"),
        stepperField(QStringLiteral("fitboxRotation"), wholeNumberText(model()->fitboxRotation()), 0, 255,
            [this](const QString& text) { _ON_FitboxRotationChanged(text); }, true));
}

void ZVImpositionFitboxForm::_ON_FitboxFacingClick()
{
    model()->setFitboxFacing(nextValue(_fitboxFacings(), model()->fitboxFacing()));
}

void ZVImpositionFitboxForm::_ON_FitboxOrientationClick()
{
    model()->setFitboxOrientation(nextValue(_fitboxOrientations(), model()->fitboxOrientation()));
}

void ZVImpositionFitboxForm::_ON_FitboxRotationChanged(const QString& text)
{
    // Text that reads as no number writes the stored rotation back, so the model keeps a usable
    // value.
    model()->setFitboxRotation(numberOf(text).value_or(model()->fitboxRotation()));
}

ZVImpositionFitboxHeader::ZVImpositionFitboxHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Page positioning"), QStringLiteral("Pagina positionering"), parent)
{
    setObjectName(QStringLiteral("impositionFitboxHeader"));
    const bool dutch = isDutch();
    addItem({ [this] { return this->model()->fitboxFacingIcon(); }, {},
        [this]() -> QString { return QStringLiteral("Facing: ") + this->model()->fitboxFacing(); } });
    addItem({ [this] { return this->model()->fitboxOrientationIcon(); }, {},
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Orientatie: ") : QStringLiteral("Orientation: "))
                + this->model()->fitboxOrientation();
        } });
    // Text and tooltip share this getter and so agree, as in "90°" and "Rotation: 90°". The
    // tooltip captures it by value, since the item outlives this local.
    const auto rotation = [this]() -> QString { return this->model()->fitboxRotation().textForm() + QStringLiteral("°"); };
    addItem({ [] { return ZVIcons::rotateRight; }, rotation,
        [rotation, dutch]() -> QString { return (dutch ? QStringLiteral("Rotatie: ") : QStringLiteral("Rotation: ")) + rotation(); } });
}
