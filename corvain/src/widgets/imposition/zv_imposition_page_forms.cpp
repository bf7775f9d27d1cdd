/*
 * Builds the editing rows and the header summaries for the page and the layout of an imposition
 * template. Each form's buildRows() fills its controls from the shared parameters model and gives
 * the editable ones a handler that writes the user's input back through a setter. The headers keep
 * no values of their own: their callbacks read the same model when they are called. Forms and
 * headers do not call each other here, so what they share goes through the model.
 */
#include "widgets/imposition/zv_imposition_page_forms.h"

#include "core/models/zv_imposition_parameters_model.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

// ---- page

ZVImpositionPageForm::ZVImpositionPageForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionPageForm"));
}

// The button in buildRows() and the click handler both take this list, so what is offered and what
// a click steps through stay the same. It is a local static, built on first use, and the returned
// reference stays valid afterwards.
const QStringList& ZVImpositionPageForm::_positions()
{
    static const QStringList positions { QStringLiteral("portrait"), QStringLiteral("landscape") };
    return positions;
}

void ZVImpositionPageForm::buildRows()
{
    // The name "pageWidth" is also the control name that ZVImpositionPanels::controlOf() gives for
    // the key "page-width". Renaming it here alone would leave the server's findings for that key
    // without their field. The same holds for the other named controls of both forms.
    addRow(QStringLiteral("Width (mm)"), QStringLiteral("Breedte (mm)"),
        numberField(QStringLiteral("pageWidth"), true, model()->pageWidth(), QStringLiteral("width"),
            QStringLiteral("breedte"), 1, 5000, [this](const QString& text) { _ON_WidthChanged(text); }));
    addRow(QStringLiteral("Height (mm)"), QStringLiteral("Hoogte (mm)"),
        numberField(QStringLiteral("pageHeight"), true, model()->pageHeight(), QStringLiteral("height"),
            QStringLiteral("hoogte"), 1, 5000, [this](const QString& text) { _ON_HeightChanged(text); }));
    // The icon and the text are callbacks, not values, so the button can read the model's present
    // orientation again after a click has changed it. The clicked text is ignored, because the
    // handler works out the new value from the model.
    auto* position = choiceButton([this] { return model()->pagePositionIcon(); },
        [this] { return model()->pagePosition(); }, _positions(),
        [this](const QString&) { _ON_PositionClick(); });
    position->setObjectName(QStringLiteral("pagePosition"));
    addRow(QStringLiteral("Page orientation"), QStringLiteral("Pagina orientatie"), position);
}

// Text from which numberOf() gets no number writes the model's present width back: with a width of
// 210 the setter is called with 210 again. The setter is thus called for every change of the text,
// also for an unusable one.
void ZVImpositionPageForm::_ON_WidthChanged(const QString& text)
{
    model()->setPageWidth(numberOf(text).value_or(model()->pageWidth()));
}

void ZVImpositionPageForm::_ON_HeightChanged(const QString& text)
{
    model()->setPageHeight(numberOf(text).value_or(model()->pageHeight()));
}

// The next value is taken from the model's present orientation and not from the button, so a
// change made elsewhere is the starting point of the next click.
void ZVImpositionPageForm::_ON_PositionClick()
{
    model()->setPagePosition(nextValue(_positions(), model()->pagePosition()));
}

ZVImpositionPageHeader::ZVImpositionPageHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Page"), QStringLiteral("Pagina"), parent)
{
    setObjectName(QStringLiteral("impositionPageHeader"));
    // Read once and copied into the callbacks below, so a header keeps the language it was built
    // in. The parent has to be right at construction for that reason.
    const bool dutch = isDutch();
    // An item takes an icon, a short text and a longer labelled text, each as a callback. Inside
    // them this-> is needed: the constructor's parameter is also called model and would otherwise
    // hide the accessor.
    addItem({ [] { return ZVIcons::flowdirectionHorizontal; }, [this] { return this->model()->pageWidth().textForm(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Pagina breedte: ") : QStringLiteral("Page width: "))
                + this->model()->pageWidth().textForm() + QStringLiteral("mm");
        } });
    addItem({ [] { return ZVIcons::flowdirectionVertical; }, [this] { return this->model()->pageHeight().textForm(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Pagina hoogte: ") : QStringLiteral("Page height: "))
                + this->model()->pageHeight().textForm() + QStringLiteral("mm");
        } });
    // The short text is left empty: the orientation is told by its icon, and its name appears only
    // in the longer text.
    addItem({ [this] { return this->model()->pagePositionIcon(); }, {},
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Pagina orientatie: ") : QStringLiteral("Page orientation: "))
                + this->model()->pagePosition();
        } });
}

// ---- layout

ZVImpositionDistributionForm::ZVImpositionDistributionForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionDistributionForm"));
}

// Shared by the type button and _ON_TypeClick(), which must agree on the values and on their
// order.
const QStringList& ZVImpositionDistributionForm::_impositionTypes()
{
    static const QStringList types { QStringLiteral("single-sided"), QStringLiteral("double-sided") };
    return types;
}

const QStringList& ZVImpositionDistributionForm::_verticalAnchors()
{
    static const QStringList anchors { QStringLiteral("center"), QStringLiteral("bottom") };
    return anchors;
}

void ZVImpositionDistributionForm::buildRows()
{
    auto* type = choiceButton([this] { return model()->impositionTypeIcon(); },
        [this] { return model()->impositionType(); }, _impositionTypes(), [this](const QString&) { _ON_TypeClick(); });
    type->setObjectName(QStringLiteral("impositionType"));
    addRow(QStringLiteral("Type"), QStringLiteral("Type"), type);

    // The horizontal anchor is shown but cannot be chosen: the button is disabled and its click
    // does nothing. That is why this form has no list of horizontal anchors and no handler for
    // them.
    auto* horizontal = new ZVIconButton(model()->horizontalAnchorIcon(), [] { },
        { .label = [this] { return model()->horizontalAnchor(); }, .disabled = true });
    horizontal->setObjectName(QStringLiteral("horizontalAnchor"));
    // The icon was handed over as a value when the button was made, so a refresh has to set it
    // again. The label is a callback and needs only refresh(). Without this registration the
    // button would keep showing the anchor it started with.
    onRefresh([this, horizontal] {
        horizontal->setIcon(model()->horizontalAnchorIcon());
        horizontal->refresh();
    });
    addRow(QStringLiteral("Anchor H"), QStringLiteral("Anker H"), horizontal);

    auto* vertical = choiceButton([this] { return model()->verticalAnchorIcon(); },
        [this] { return model()->verticalAnchor(); }, _verticalAnchors(),
        [this](const QString&) { _ON_VerticalAnchorClick(); });
    vertical->setObjectName(QStringLiteral("verticalAnchor"));
    addRow(QStringLiteral("Anchor V"), QStringLiteral("Anker V"), vertical);

    // Columns and rows start at 1, since a grid needs at least one page each way, while bleed and
    // gutters below may be 0. All five fields end at 255.
    addRow(QStringLiteral("Grid X"), QStringLiteral("Grid X"),
        stepperField(QStringLiteral("gridX"), wholeNumberText(model()->columns()), 1, 255,
            [this](const QString& text) { _ON_GridXChanged(text); }));
    addRow(QStringLiteral("Grid Y"), QStringLiteral("Grid Y"),
        stepperField(QStringLiteral("gridY"), wholeNumberText(model()->rows()), 1, 255,
            [this](const QString& text) { _ON_GridYChanged(text); }));
    addRow(QStringLiteral("Bleed"), QStringLiteral("Afloop"),
        stepperField(QStringLiteral("bleed"), wholeNumberText(model()->bleed()), 0, 255,
            [this](const QString& text) { _ON_BleedChanged(text); }));
    addRow(QStringLiteral("Gutters H"), QStringLiteral("Tussenwit H"),
        stepperField(QStringLiteral("guttersH"), wholeNumberText(model()->horizontalInterspace()), 0, 255,
            [this](const QString& text) { _ON_HorizontalInterspaceChanged(text); }));
    addRow(QStringLiteral("Gutters V"), QStringLiteral("Tussenwit V"),
        stepperField(QStringLiteral("guttersV"), wholeNumberText(model()->verticalInterspace()), 0, 255,
            [this](const QString& text) { _ON_VerticalInterspaceChanged(text); }));
}

void ZVImpositionDistributionForm::_ON_TypeClick()
{
    model()->setImpositionType(nextValue(_impositionTypes(), model()->impositionType()));
}

void ZVImpositionDistributionForm::_ON_VerticalAnchorClick()
{
    model()->setVerticalAnchor(nextValue(_verticalAnchors(), model()->verticalAnchor()));
}

// As with the page sizes, text without a number falls back to the present count of columns, so a
// half-typed field does not change the grid.
void ZVImpositionDistributionForm::_ON_GridXChanged(const QString& text)
{
    model()->setColumns(numberOf(text).value_or(model()->columns()));
}

void ZVImpositionDistributionForm::_ON_GridYChanged(const QString& text)
{
    model()->setRows(numberOf(text).value_or(model()->rows()));
}

void ZVImpositionDistributionForm::_ON_BleedChanged(const QString& text)
{
    model()->setBleed(numberOf(text).value_or(model()->bleed()));
}

// Unlike the grid and the bleed, the gutters go to the model as the typed text, without numberOf()
// and without a fallback here. The header below likewise shows them without textForm(). What
// becomes of an empty or odd text is therefore up to the setter.
void ZVImpositionDistributionForm::_ON_HorizontalInterspaceChanged(const QString& text)
{
    model()->setHorizontalInterspace(text);
}

void ZVImpositionDistributionForm::_ON_VerticalInterspaceChanged(const QString& text)
{
    model()->setVerticalInterspace(text);
}

ZVImpositionDistributionHeader::ZVImpositionDistributionHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Layout"), QStringLiteral("Indeling"), parent)
{
    setObjectName(QStringLiteral("impositionDistributionHeader"));
    const bool dutch = isDutch();
    addItem({ [this] { return this->model()->impositionTypeIcon(); }, {},
        [this]() -> QString { return QStringLiteral("Type: ") + this->model()->impositionType(); } });
    // Both anchors share one item: a single icon for the pair and a text that joins them with a
    // dash, the horizontal one first.
    addItem({ [this] { return this->model()->anchorIcon(); }, {},
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Anker: ") : QStringLiteral("Anchor: "))
                + this->model()->horizontalAnchor() + QStringLiteral(" - ") + this->model()->verticalAnchor();
        } });
    // One callback serves both texts, so they cannot differ: columns "4" and rows "2" give "4x2"
    // and "Grid (x/y): 4x2". It is copied into the longer text's callback because the local
    // variable is gone once the constructor returns.
    const auto grid = [this]() -> QString {
        return this->model()->columns().textForm() + u'x' + this->model()->rows().textForm();
    };
    addItem({ [] { return ZVIcons::distribution; }, grid, [grid]() -> QString { return QStringLiteral("Grid (x/y): ") + grid(); } });
    addItem({ [] { return ZVIcons::bleed; }, [this] { return this->model()->bleed().textForm(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Afloop: ") : QStringLiteral("Bleed: ")) + this->model()->bleed().textForm()
                + QStringLiteral("mm");
        } });
    addItem({ [] { return ZVIcons::interspaceHorizontal; }, [this] { return this->model()->horizontalInterspace(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Tussenwit H: ") : QStringLiteral("Gutters H: "))
                + this->model()->horizontalInterspace() + QStringLiteral("mm");
        } });
    addItem({ [] { return ZVIcons::interspaceVertical; }, [this] { return this->model()->verticalInterspace(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Tussenwit V: ") : QStringLiteral("Gutters V: "))
                + this->model()->verticalInterspace() + QStringLiteral("mm");
        } });
}
