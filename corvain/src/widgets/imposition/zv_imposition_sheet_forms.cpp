/*
 * Fills two panels of the imposition editor, the output device and the press sheet, each as a form
 * with its header. The forms write the user's choices into the shared parameters model, and the
 * refresh callback, the size reports and the headers read them back from it, so neither form calls
 * the other. The device stored by the first decides the limits against which the second measures
 * width and height. Devices, their availability and their largest sheets sit in static tables,
 * joined by position or by name.
 */
#include "widgets/imposition/zv_imposition_sheet_forms.h"

#include "core/models/zv_imposition_parameters_model.h"
#include "core/vo/validation_error.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

// ---- output device

ZVImpositionOutputDeviceForm::ZVImpositionOutputDeviceForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionOutputDeviceForm"));
}

// The position in this list is the radio's id, the index for radio() and the index into
// _outputEnabled(). The text is both the label and the value stored in the template, so a renamed
// entry no longer matches templates that hold the old name.
const QStringList& ZVImpositionOutputDeviceForm::_outputDevices()
{
    static const QStringList devices { QStringLiteral("Nexpress"), QStringLiteral("Jetpress"), QStringLiteral("Ricoh"),
        QStringLiteral("Grootformaat") };
    return devices;
}

// Runs parallel to _outputDevices(): the false at index 1 belongs to Jetpress. Both lists must
// keep the same length, as buildRows reads an entry here for every device.
const QList<bool>& ZVImpositionOutputDeviceForm::_outputEnabled()
{
    static const QList<bool> enabled { true, false, true, true };
    return enabled;
}

void ZVImpositionOutputDeviceForm::buildRows()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("outputDeviceList"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(column);
    // Emptied first, so that an index into m_radios stays the index of the device.
    m_radios.clear();
    for (qsizetype i = 0; i < _outputDevices().size(); ++i) {
        auto* radio = new QRadioButton(_outputDevices().at(i), column);
        radio->setObjectName(QStringLiteral("device_") + _outputDevices().at(i));
        radio->setEnabled(_outputEnabled().at(i));
        if (!_outputEnabled().at(i)) {
            // Greyed, yet dark enough to be read where it is the template's own device.
            QPalette palette = radio->palette();
            // Both roles are set, so that the grey holds whichever of the two the style draws the
            // label with.
            palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5c, 0x5c, 0x5c));
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x5c, 0x5c, 0x5c));
            radio->setPalette(palette);
        }
        group->addButton(radio, int(i));
        layout->addWidget(radio);
        m_radios << radio;
    }
    // idClicked comes from a button's click and not from setChecked, so a refresh is not taken for
    // a choice and written back to the model.
    connect(group, &QButtonGroup::idClicked, this, &ZVImpositionOutputDeviceForm::_ON_DeviceChosen);
    addRow(QString(), QString(), column);
    onRefresh([this] {
        const QString device = model()->outputDevice();
        // A device the list does not know gives -1, and m_locked then becomes false, so the
        // enabled devices can still be chosen.
        const qsizetype at = _outputDevices().indexOf(device);
        for (qsizetype i = 0; i < m_radios.size(); ++i) {
            // The group would keep one checked: a device outside the list leaves all of them clear.
            m_radios.at(i)->setAutoExclusive(false);
            m_radios.at(i)->setChecked(i == at);
            m_radios.at(i)->setAutoExclusive(true);
        }
        // A locked list fades the devices the template is not made for, and they take no clicks; its own device is
        // greyed only, as no name reads at half opacity. Each name is dimmed once. Nor do the keys stop at a list
        // that takes nothing.
        m_locked = at >= 0 && !_outputEnabled().at(at);
        // For Jetpress, at is 1 and m_locked true: radios 0, 2 and 3 are faded, 1 keeps its grey,
        // and none takes the focus. For Ricoh, at is 2 and m_locked false: none is faded here and
        // each takes the focus policy for keys and clicks.
        for (qsizetype i = 0; i < m_radios.size(); ++i) {
            ZVDisabled::apply(m_radios.at(i), m_locked && i != at);
            m_radios.at(i)->setFocusPolicy(m_locked ? Qt::NoFocus : Qt::StrongFocus);
        }
    });
}

void ZVImpositionOutputDeviceForm::_ON_DeviceChosen(int index)
{
    // The range is tested before the index reaches the table. A click has already checked its
    // radio when it arrives here, so a refused choice is followed by a refresh from the model
    // instead of a bare return.
    if (index < 0 || index >= _outputDevices().size() || !_outputEnabled().at(index) || m_locked) {
        refreshNow();
        return;
    }
    model()->_setAndTrigger(QStringLiteral("output-device"), _outputDevices().at(index));
}

ZVImpositionOutputDeviceHeader::ZVImpositionOutputDeviceHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Output device"), QStringLiteral("Uitvoer apparaat"), parent)
{
    setObjectName(QStringLiteral("impositionOutputDeviceHeader"));
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("outputDeviceName"));
    // The name comes from the template and need not be a listed one; as plain text, a character
    // such as < is shown and not read as markup.
    text->setTextFormat(Qt::PlainText);
    layout()->addWidget(text);
    const auto update = [this, text] { text->setText(this->model()->outputDevice()); };
    update();
    // The label is the context object, so the connection ends with it and the lambda does not run
    // on a deleted label.
    connect(model, &ZVChangeNotifier::changed, text, update);
}

// ---- sheet

ZVImpositionSheetForm::ZVImpositionSheetForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionForm(model, parent)
{
    setObjectName(QStringLiteral("impositionSheetForm"));
}

// Looked up by the name stored in the template, so the keys must be spelled as in
// _outputDevices(). With 0 by 0 for Jetpress, any size above 0 is over its limit.
const QHash<QString, QSize>& ZVImpositionSheetForm::_outputDeviceSizes()
{
    static const QHash<QString, QSize> sizes {
        { QStringLiteral("Nexpress"), QSize(350, 1000) },
        { QStringLiteral("Jetpress"), QSize(0, 0) },
        { QStringLiteral("Ricoh"), QSize(350, 460) },
        { QStringLiteral("Grootformaat"), QSize(2500, 3000) },
    };
    return sizes;
}

const QStringList& ZVImpositionSheetForm::_positions()
{
    static const QStringList positions { QStringLiteral("portrait"), QStringLiteral("landscape") };
    return positions;
}

void ZVImpositionSheetForm::buildRows()
{
    // The 1 and 5000 are the same for every device; the device's own limit comes in through
    // Checked, under the key that sizeReport files its error under.
    addRow(QStringLiteral("Width (mm)"), QStringLiteral("Breedte (mm)"),
        numberField(QStringLiteral("sheetWidth"), false, model()->sheetWidth(), QStringLiteral("width"),
            QStringLiteral("breedte"), 1, 5000, [this](const QString& text) { _ON_WidthChanged(text); }),
        Checked { QStringLiteral("sheet-width"), [this] { return model()->sheetWidthValidationReport(); } });
    addRow(QStringLiteral("Height (mm)"), QStringLiteral("Hoogte (mm)"),
        numberField(QStringLiteral("sheetHeight"), false, model()->sheetHeight(), QStringLiteral("height"),
            QStringLiteral("hoogte"), 1, 5000, [this](const QString& text) { _ON_HeightChanged(text); }),
        Checked { QStringLiteral("sheet-height"), [this] { return model()->sheetHeightValidationReport(); } });

    // The callback drops the value it is given: with two orientations a click can only mean the
    // other one.
    auto* position = choiceButton([this] { return model()->sheetPositionIcon(); },
        [this] { return model()->sheetPosition(); }, _positions(),
        [this](const QString&) { _ON_PositionClick(); });
    position->setObjectName(QStringLiteral("sheetPosition"));
    addRow(QStringLiteral("Sheet orientation"), QStringLiteral("Drukvel orientatie"), position);
}

// The limit itself is allowed: for Ricoh a width of 350 passes, while 351 yields "Sheet width too
// large (<= 350)". The comparison is made on doubles, so 350.4 is over the limit too. The
// orientation is not taken into account.
JsonObjectV2 ZVImpositionSheetForm::sizeReport(const ZVImpositionParametersModel& model, bool width, bool dutch)
{
    // constFind tells a device without an entry, which passes, from one whose limit is 0.
    const auto limit = _outputDeviceSizes().constFind(model.outputDevice());
    if (limit == _outputDeviceSizes().cend())
        return {};
    const int largest = width ? limit->width() : limit->height();
    const double size = (width ? model.sheetWidth() : model.sheetHeight()).toDouble();
    if (size <= largest)
        return {};
    const QString bound = QStringLiteral(" (<= ") + QString::number(largest) + u')';
    ValidationErrors errors;
    if (width)
        errors.add(ValidationError(QStringLiteral("sheet-width"),
            (dutch ? QStringLiteral("Drukvel breedte te groot") : QStringLiteral("Sheet width too large")) + bound));
    else
        errors.add(ValidationError(QStringLiteral("sheet-height"),
            (dutch ? QStringLiteral("Drukvel hoogte te groot") : QStringLiteral("Sheet height too large")) + bound));
    return errors.get();
}

void ZVImpositionSheetForm::_ON_WidthChanged(const QString& text)
{
    // Text that is no number writes the stored width back. A width that is too large is stored all
    // the same and only reported: 360 on Ricoh goes into the model together with a report.
    model()->setSheetWidth(numberOf(text).value_or(model()->sheetWidth()));
    // Has to follow setSheetWidth, because sizeReport reads the width from the model and not from
    // the text. A width that fits replaces the former report with an empty one.
    model()->setSheetWidthValidationReport(sizeReport(*model(), true, isDutch()));
}

void ZVImpositionSheetForm::_ON_HeightChanged(const QString& text)
{
    // The height too is stored before it is judged: on Nexpress 1000 passes and 1001 is reported.
    model()->setSheetHeight(numberOf(text).value_or(model()->sheetHeight()));
    model()->setSheetHeightValidationReport(sizeReport(*model(), false, isDutch()));
}

void ZVImpositionSheetForm::_ON_PositionClick()
{
    // Any value other than portrait, an empty one included, becomes portrait, so a click leads to
    // a listed orientation from whatever was stored.
    model()->setSheetPosition(model()->sheetPosition() == QLatin1String("portrait") ? QStringLiteral("landscape")
                                                                                     : QStringLiteral("portrait"));
}

ZVImpositionSheetHeader::ZVImpositionSheetHeader(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionHeader(model, QStringLiteral("Sheet"), QStringLiteral("Drukvel"), parent)
{
    setObjectName(QStringLiteral("impositionSheetHeader"));
    // The language is read once and copied into the lambdas, while the sizes and the orientation
    // are read from the model at each call.
    const bool dutch = isDutch();
    addItem({ [] { return ZVIcons::flowdirectionHorizontal; }, [this] { return this->model()->sheetWidth().textForm(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Drukvel breedte: ") : QStringLiteral("Sheet width: "))
                + this->model()->sheetWidth().textForm() + QStringLiteral("mm");
        } });
    addItem({ [] { return ZVIcons::flowdirectionVertical; }, [this] { return this->model()->sheetHeight().textForm(); },
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Drukvel hoogte: ") : QStringLiteral("Sheet height: "))
                + this->model()->sheetHeight().textForm() + QStringLiteral("mm");
        } });
    addItem({ [this] { return this->model()->sheetPositionIcon(); }, {},
        [this, dutch]() -> QString {
            return (dutch ? QStringLiteral("Drukvel orientatie: ") : QStringLiteral("Sheet orientation: "))
                + this->model()->sheetPosition();
        } });
}
