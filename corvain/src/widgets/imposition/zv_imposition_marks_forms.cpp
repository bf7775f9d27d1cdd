/*
 * The panel for crop marks, extra lines and slug lines, and a smaller one for the PDF page boxes,
 * each a form with a header. Edits go from a control to a handler and from there into the
 * parameter model, which is the one place where values last. The marks form shows some rows only
 * while their check box is on: rowsKey turns the two flags into a text, and when that text changes
 * the base class calls buildRows again. The headers have a fixed set of items and switch icon,
 * text and tooltip instead.
 */
#include "widgets/imposition/zv_imposition_marks_forms.h"

#include "core/models/zv_imposition_parameters_model.h"
#include "widgets/input/zv_float_array_input.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/input/zv_check_box.h"

namespace {

// A bullet and an em space before a label mark the row as belonging to the check box above it.
const QString markBullet = QStringLiteral("•\u2003");

} // namespace

// ---- marks

ZVImpositionMarksForm::ZVImpositionMarksForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionMarksForm"));
}

const QStringList& ZVImpositionMarksForm::_sluglinesLocations()
{
    static const QStringList locations { QStringLiteral("top-bottom"), QStringLiteral("left-right") };
    return locations;
}

QString ZVImpositionMarksForm::rowsKey() const
{
    // Each flag gives one digit, so crop marks on with slug lines off is "10", and the four states
    // have four different keys. Lengths, lines and locations stay out of the key on purpose: with
    // them in it, an edit would rebuild the rows and take the focus from the field being typed in.
    return QString::number(model()->cropmarksAdd()) + QString::number(model()->sluglinesAdd());
}

void ZVImpositionMarksForm::buildRows()
{
    // Makes a named check box that follows the model. The value only sets its first state; stored
    // is asked again at every refresh, so a change made elsewhere in the model shows up too.
    const auto checkBox = [this](const QString& name, bool value, std::function<void(bool)> changed,
                              std::function<bool()> stored) {
        auto* box = new ZVCheckBox(value, { .onChanged = std::move(changed) });
        box->setObjectName(name);
        onRefresh([box, stored] { box->setValue(stored()); });
        return box;
    };
    addRow(QStringLiteral("Crop marks"), QStringLiteral("Snijlijnen"),
        checkBox(QStringLiteral("cropmarksAdd"), model()->cropmarksAdd(),
            [this](bool value) { _ON_CropMarksAddChanged(value); }, [this] { return model()->cropmarksAdd(); }));
    // This condition must match a flag in rowsKey, or a toggle would leave the old rows standing.
    // The same holds for the slug lines below.
    if (model()->cropmarksAdd()) {
        // The length takes whole numbers from 1 to 50; the weight below it takes a point and runs
        // from 0.1 to 5.0.
        addRow(markBullet + QStringLiteral("Length (mm)"), markBullet + QStringLiteral("Lengte (mm)"),
            numberField(QStringLiteral("cropmarksLength"), false, model()->cropmarksLength(), QStringLiteral("length"),
                QStringLiteral("lengte"), 1, 50, [this](const QString& text) { _ON_LengthChanged(text); }));
        addRow(markBullet + QStringLiteral("Weight (mm)"), markBullet + QStringLiteral("Dikte (mm)"),
            numberField(QStringLiteral("cropmarksWidth"), true, model()->cropmarksWidth(), QStringLiteral("weight"),
                QStringLiteral("dikte"), 0.1, 5.0, [this](const QString& text) { _ON_WeightChanged(text); }));
    }
    // A toggle of either check box builds this input and the vertical one anew from the model, so
    // edits survive only because the handlers store them there.
    auto* horizontal = new ZVFloatArrayInput({ .values = model()->horizontalLines(),
        .onChanged = [this](const QList<double>& lines) { _ON_HorizontalLinesChanged(lines); } });
    horizontal->setObjectName(QStringLiteral("horizontalLines"));
    addRow(QStringLiteral("Horizontal"), QStringLiteral("Horizontaal"), horizontal);
    auto* vertical = new ZVFloatArrayInput({ .values = model()->verticalLines(),
        .onChanged = [this](const QList<double>& lines) { _ON_VerticalLinesChanged(lines); } });
    vertical->setObjectName(QStringLiteral("verticalLines"));
    addRow(QStringLiteral("Vertical"), QStringLiteral("Verticaal"), vertical);
    addRow(QStringLiteral("Slug lines"), QStringLiteral("Slug lines"),
        checkBox(QStringLiteral("sluglinesAdd"), model()->sluglinesAdd(),
            [this](bool value) { _ON_SluglinesAddChanged(value); }, [this] { return model()->sluglinesAdd(); }));
    if (model()->sluglinesAdd()) {
        auto* location = choiceButton([this] { return model()->sluglinesLocationIcon(); },
            [this] { return model()->sluglinesLocation(); }, _sluglinesLocations(),
            [this](const QString&) { _ON_SluglinesLocationClick(); });
        location->setObjectName(QStringLiteral("sluglinesLocation"));
        addRow(markBullet + QStringLiteral("Location"), markBullet + QStringLiteral("Locatie"), location);
    }
}

void ZVImpositionMarksForm::_ON_CropMarksAddChanged(std::optional<bool> value)
{
    // An unticked box arrives as a present false and is stored as false. Only an absent value
    // falls back to the stored flag.
    model()->setCropmarksAdd(value.value_or(model()->cropmarksAdd()));
}

void ZVImpositionMarksForm::_ON_LengthChanged(const QString& text)
{
    // "12" is stored as an integer; text that reads as no number leaves the stored length as it
    // is.
    model()->setCropmarksLength(numberOf(text).value_or(model()->cropmarksLength()));
}

void ZVImpositionMarksForm::_ON_WeightChanged(const QString& text)
{
    model()->setCropmarksWidth(numberOf(text).value_or(model()->cropmarksWidth()));
}

void ZVImpositionMarksForm::_ON_HorizontalLinesChanged(const std::optional<QList<double>>& lines)
{
    // An empty list is a value too and clears the lines; only an absent one keeps those stored.
    model()->setHorizontalLines(lines.value_or(model()->horizontalLines()));
}

void ZVImpositionMarksForm::_ON_VerticalLinesChanged(const std::optional<QList<double>>& lines)
{
    model()->setVerticalLines(lines.value_or(model()->verticalLines()));
}

void ZVImpositionMarksForm::_ON_SluglinesAddChanged(std::optional<bool> value)
{
    model()->setSluglinesAdd(value.value_or(model()->sluglinesAdd()));
}

void ZVImpositionMarksForm::_ON_SluglinesLocationClick()
{
    // With two locations, each click swaps them; an unlisted stored value becomes "top-bottom".
    model()->setSluglinesLocation(nextValue(_sluglinesLocations(), model()->sluglinesLocation()));
}

ZVImpositionMarksHeader::ZVImpositionMarksHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Marks"), QStringLiteral("Markeringen"), parent)
{
    setObjectName(QStringLiteral("impositionMarksHeader"));
    const bool dutch = isDutch();
    // The item stays when crop marks are off and changes its icon, so the header's summary keeps
    // its places.
    addItem({ [this] { return this->model()->cropmarksAdd() ? ZVIcons::cropmarksOn : ZVIcons::cropmarksOff; },
        [this]() -> QString {
            // A length of 5 and a width of 0.3 read "5⨉0.3". With crop marks off the empty text
            // hides the label, though the model may still hold both numbers.
            return this->model()->cropmarksAdd()
                ? this->model()->cropmarksLength().textForm() + QStringLiteral("⨉")
                    + this->model()->cropmarksWidth().textForm()
                : QString();
        },
        [this, dutch]() -> QString {
            // The off case comes first, so the tooltip does not quote sizes that are not in use.
            // The width named here is the value the form labels as weight.
            if (!this->model()->cropmarksAdd())
                return dutch ? QStringLiteral("Geen snijlijnen") : QStringLiteral("No crop marks");
            const QString length = this->model()->cropmarksLength().textForm();
            const QString width = this->model()->cropmarksWidth().textForm();
            return dutch ? QStringLiteral("Snijlijnen, Lengte: ") + length + QStringLiteral("mm, Breedte: ") + width
                    + QStringLiteral("mm")
                         : QStringLiteral("Crop marks, Length: ") + length + QStringLiteral("mm, Width: ") + width
                    + QStringLiteral("mm");
        } });
    addItem({ [this] {
                 // The stored location counts only while slug lines are on; otherwise a separate
                 // icon stands for none.
                 return this->model()->sluglinesAdd() ? this->model()->sluglinesLocationIcon()
                                                      : ZVIcons::locationLightNone;
             },
        {},
        [this, dutch]() -> QString {
            if (!this->model()->sluglinesAdd())
                return dutch ? QStringLiteral("Geen slug lines") : QStringLiteral("No slug lines");
            return QStringLiteral("Slug lines: ") + this->model()->sluglinesLocation();
        } });
}

// ---- other

ZVImpositionOtherForm::ZVImpositionOtherForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionOtherForm"));
}

void ZVImpositionOtherForm::buildRows()
{
    auto* box = new ZVCheckBox(
        model()->properPageboxes(), { .onChanged = [this](bool value) { _ON_ProperPageboxesChanged(value); } });
    box->setObjectName(QStringLiteral("properPageboxes"));
    // The row set of this form does not depend on values, so this updater alone brings a model
    // change into the box.
    onRefresh([this, box] { box->setValue(model()->properPageboxes()); });
    addRow(QStringLiteral("Create normal PDF page boxes"), QStringLiteral("Maak normale PDF pagina boxes"), box);
}

void ZVImpositionOtherForm::_ON_ProperPageboxesChanged(std::optional<bool> value)
{
    // As with the other check boxes, false is stored and only an absent value keeps the current
    // setting.
    model()->setProperPageboxes(value.value_or(model()->properPageboxes()));
}

ZVImpositionOtherHeader::ZVImpositionOtherHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Other"), QStringLiteral("Overig"), parent)
{
    setObjectName(QStringLiteral("impositionOtherHeader"));
    const bool dutch = isDutch();
    // Both states have an icon and a tooltip of their own, since off also has a meaning here: all
    // page boxes equal the media box.
    addItem({ [this] { return this->model()->properPageboxes() ? ZVIcons::pageboxes : ZVIcons::pageboxesNo; }, {},
        [this, dutch]() -> QString {
            if (this->model()->properPageboxes())
                return dutch ? QStringLiteral("Normale PDF pagina boxes") : QStringLiteral("Normal PDF page boxes");
            return dutch ? QStringLiteral("Alle PDF pagina boxen als media box")
                         : QStringLiteral("All PDF page boxes as media box");
        } });
}
