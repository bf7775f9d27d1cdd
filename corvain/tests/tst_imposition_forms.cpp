/*
 * Works the imposition forms, their headers and the panels around them directly on a parameters
 * model, without a server or an editor. A test builds a model from a small JSON definition or from
 * the defaults, puts a form on it, clicks or types, lets the event loop settle and compares the
 * model's definition with what the controls and headers show. Model and form are shared members
 * that depend on each other: the form works on the model by pointer, so it has to go first.
 * Controls are found by object name, and tests look them up again after a change that may rebuild
 * the rows.
 */
#include "core/models/zv_imposition_parameters_model.h"
#include "widgets/imposition/zv_imposition_flow_forms.h"
#include "widgets/imposition/zv_imposition_marks_forms.h"
#include "widgets/imposition/zv_imposition_page_forms.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/imposition/zv_imposition_sheet_forms.h"
#include "widgets/input/zv_bounded_number_input.h"
#include "widgets/input/zv_float_array_input.h"
#include "widgets/input/zv_float_input.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using FormMaker = std::function<ZVImpositionForm*(ZVImpositionParametersModel*)>;

// Turns a form class into a value that fits in a column of test data, so one test function can run
// over several kinds of form. The caller owns the new form and must keep the model alive as long
// as it.
template <typename T> FormMaker maker()
{
    return [](ZVImpositionParametersModel* model) -> ZVImpositionForm* { return new T(model); };
}

} // namespace

// The parameter forms and headers as a user works them: every click and keystroke goes into the model at once.
class TestImpositionForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZVImpositionParametersModel> m_model;
    // Declared after the model on purpose worth keeping: members are destroyed in reverse order,
    // so the form goes before the model it points to.
    std::unique_ptr<QWidget> m_form;

    template <typename T> T* open(const QString& definition = QStringLiteral("{}"))
    {
        // The old form has to go before the line below replaces the model, or it would be left
        // with a pointer to a deleted one.
        m_form.reset();
        m_model.reset(ZVImpositionParametersModel::fromJsonObject(JsonObjectV2::fromJsonString(definition)));
        auto* form = new T(m_model.get());
        m_form.reset(form);
        // Refreshed at once instead of at some later turn of the event loop, because tests look
        // for controls right after open() returns.
        form->refreshNow();
        form->show();
        return form;
    }

    template <typename T> T* find(const QString& name) const
    {
        // A missing control gives a null pointer and a warning with its name, which tells more in
        // the log than the failure that follows. Tests that expect a control to be absent call
        // findChild() themselves and so avoid the warning.
        T* found = m_form->findChild<T*>(name);
        if (!found)
            qWarning("no %s", qPrintable(name));
        return found;
    }

    void settle() const
    {
        // The second pass picks up work that handling the first batch leaves in the queue, such as
        // a refresh that follows from a change in the model.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Erases the whole text (or as many characters from its end) and types, one key at a time.
    void type(ZVBoundedNumberInput* field, const QString& text, int erase = -1)
    {
        // Backspace erases to the left, so the cursor must stand at the end for a partial erase:
        // with erase 2, the text loses its last two characters.
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        if (erase < 0) {
            field->lineEdit()->selectAll();
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        }
        // Does not run for the default of -1, where the whole text has been removed above.
        for (int i = 0; i < erase; ++i)
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        // An empty text makes this a pure erase. Typed text goes in key by key, so the model sees
        // the values in between too: "351" passes through 3 and 35.
        if (!text.isEmpty())
            QTest::keyClicks(field->lineEdit(), text);
        settle();
    }

    // Gives the value as it would be written, so 106 and 105.0 stay different texts. The tests use
    // that to check whether a number was stored as an integer or as a real.
    QString stored(const QString& key) const { return m_model->templateDefinition()[key].textForm(); }

private slots:
    // No window is active when a test begins, so focus left from an earlier form plays no part.
    void init() { QApplication::setActiveWindow(nullptr); }
    void cleanup()
    {
        // Form first, model second, for the same reason as in open().
        m_form.reset();
        m_model.reset();
    }

    void choiceButtonsCycle_data()
    {
        // Values lists what must be stored after each click in turn, so its length is also the
        // number of clicks.
        QTest::addColumn<FormMaker>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("values");
        // Two clicks give landscape and then portrait again: the default is portrait, and the
        // button goes round between the two.
        QTest::newRow("sheet orientation") << maker<ZVImpositionSheetForm>() << "sheetPosition" << "sheet-position"
                                           << "{}" << QStringList { "landscape", "portrait" };
        QTest::newRow("page orientation") << maker<ZVImpositionPageForm>() << "pagePosition" << "page-position"
                                          << "{}" << QStringList { "landscape", "portrait" };
        QTest::newRow("type") << maker<ZVImpositionDistributionForm>() << "impositionType" << "imposition-type" << "{}"
                              << QStringList { "double-sided", "single-sided" };
        // From the default, center, the button goes to bottom and back to center.
        QTest::newRow("vertical anchor") << maker<ZVImpositionDistributionForm>() << "verticalAnchor"
                                         << "vertical-anchor" << "{}" << QStringList { "bottom", "center" };
        // A stored top is left at the first click and the next one goes on to bottom. Together
        // with the row above this shows that the clicks do not lead back to top.
        QTest::newRow("vertical anchor from top") << maker<ZVImpositionDistributionForm>() << "verticalAnchor"
                                                  << "vertical-anchor" << "{\"vertical-anchor\":\"top\"}"
                                                  << QStringList { "center", "bottom" };
        // Four clicks make the full round through the corners and end at top-left, where the
        // default began.
        QTest::newRow("flow start clockwise")
            << maker<ZVImpositionFlowForm>() << "flowStart" << "flow-start" << "{}"
            << QStringList { "top-right", "bottom-right", "bottom-left", "top-left" };
        QTest::newRow("flow direction") << maker<ZVImpositionFlowForm>() << "flowDirection" << "flow-direction"
                                        << "{}" << QStringList { "vertical", "horizontal" };
        QTest::newRow("facing") << maker<ZVImpositionFitboxForm>() << "fitboxFacing" << "fitbox-facing" << "{}"
                                << QStringList { "head-to-head", "side-by-side", "head-to-foot" };
        // Four values again, in the order of the compass, ending at north where the round began.
        QTest::newRow("orientation") << maker<ZVImpositionFitboxForm>() << "fitboxOrientation"
                                     << "fitbox-orientation" << "{}"
                                     << QStringList { "east", "south", "west", "north" };
        QTest::newRow("slug line location") << maker<ZVImpositionMarksForm>() << "sluglinesLocation"
                                            << "sluglines-location" << "{}"
                                            << QStringList { "left-right", "top-bottom" };
        // A value that the button does not know is replaced at the first click by top-left, so the
        // user can get away from it.
        QTest::newRow("unknown value goes to the first")
            << maker<ZVImpositionFlowForm>() << "flowStart" << "flow-start" << "{\"flow-start\":\"middle\"}"
            << QStringList { "top-left" };
    }

    void choiceButtonsCycle()
    {
        QFETCH(FormMaker, form);
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, start);
        QFETCH(QStringList, values);
        m_model.reset(ZVImpositionParametersModel::fromJsonObject(JsonObjectV2::fromJsonString(start)));
        // Has to be set up before the form is made, since drawing the unknown value is what gives
        // the warning. QTest also fails the test if the announced message does not come.
        if (start.contains(QLatin1String("middle")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled flow start icon")));
        m_form.reset(form(m_model.get()));
        // The cast holds because a FormMaker returns a ZVImpositionForm; the member is a plain
        // QWidget so that it can hold the panels as well.
        static_cast<ZVImpositionForm*>(m_form.get())->refreshNow();
        m_form->show();
        for (const QString& value : values) {
            // Looked up anew for every click, as the refresh after the previous one may have
            // replaced the button.
            auto* control = find<ZVIconButton>(button);
            QVERIFY(control);
            QTest::mouseClick(control, Qt::LeftButton);
            settle();
            QCOMPARE(stored(key), value);
            // The model and the label must agree: a click that is stored but not shown would pass
            // the check above.
            QCOMPARE(find<ZVIconButton>(button)->labelText(), value);
        }
    }

    void sheetSizeAgainstTheDevice_data()
    {
        // An empty message means that the strip below the field is hidden. The rows come in pairs
        // around a limit: 350 passes for the Nexpress and 351 does not.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("Nexpress width at the limit") << "Nexpress" << "sheetWidth" << "350" << "";
        QTest::newRow("Nexpress width past it") << "Nexpress" << "sheetWidth" << "351" << "Sheet width too large (<= 350)";
        QTest::newRow("Nexpress height past it") << "Nexpress" << "sheetHeight" << "1001"
                                                 << "Sheet height too large (<= 1000)";
        QTest::newRow("Ricoh height at the limit") << "Ricoh" << "sheetHeight" << "460" << "";
        QTest::newRow("Ricoh height past it") << "Ricoh" << "sheetHeight" << "461" << "Sheet height too large (<= 460)";
        QTest::newRow("Grootformaat wide") << "Grootformaat" << "sheetWidth" << "2500" << "";
        // The limit for this device is 0, so any width that can be typed is too large.
        QTest::newRow("Jetpress takes nothing") << "Jetpress" << "sheetWidth" << "10" << "Sheet width too large (<= 0)";
        // 6000 is past the field's own maximum of 5000 as well as the device's 350. The strip has
        // to speak about the device.
        QTest::newRow("far past the field's range") << "Nexpress" << "sheetWidth" << "6000"
                                                    << "Sheet width too large (<= 350)";
        // An empty field is no number, so the model keeps its width of 210. The device strip stays
        // hidden and the field's own error takes its place.
        QTest::newRow("cleared keeps the stored width") << "Nexpress" << "sheetWidth" << "" << "";
        // Without a known device there is nothing to compare with, so the strip stays empty even
        // for 9000.
        QTest::newRow("unknown device has no limit") << "Heidelberg" << "sheetWidth" << "9000" << "";
    }

    void sheetSizeAgainstTheDevice()
    {
        QFETCH(QString, device);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open<ZVImpositionSheetForm>(QStringLiteral("{\"output-device\":\"%1\"}").arg(device));
        type(find<ZVBoundedNumberInput>(field), typed);
        const QString key = field == QLatin1String("sheetWidth") ? QStringLiteral("sheet-width") : QStringLiteral("sheet-height");
        // What was typed is stored even when it is too large: the message informs but does not
        // hold the value back. An empty text is the exception and leaves the default 210.
        QCOMPARE(stored(key), typed.isEmpty() ? QStringLiteral("210") : typed);
        auto* strip = find<QLabel>(field + QStringLiteral("Message"));
        // isVisibleTo() asks whether the strip would show within the form, whatever the state of
        // the window itself. Text left in a hidden strip counts as no message.
        QCOMPARE(strip->isVisibleTo(m_form.get()) ? strip->text() : QString(), message);
        if (typed.isEmpty())
            QCOMPARE(find<ZVBoundedNumberInput>(field)->errorText().value_or(QString()),
                QStringLiteral("Enter a number between 1 and 5000"));
    }

    void choosingADeviceKeepsTheReport()
    {
        // A height of 500 fits no Ricoh, whose limit is 460, so there is something to report as
        // soon as the check runs.
        auto* form = open<ZVImpositionSheetForm>(QStringLiteral("{\"sheet-height\":500}"));
        Q_UNUSED(form);
        // Set in the model and not by a click. The check hangs on entering a height, so a new
        // device alone leaves the report as it was.
        m_model->setOutputDevice(QStringLiteral("Ricoh"));
        settle();
        QVERIFY(m_model->sheetHeightValidationReport().isEmpty());
        // The same number is typed again. Entering it is what runs the check, now against the
        // limit of the new device.
        type(find<ZVBoundedNumberInput>(QStringLiteral("sheetHeight")), QStringLiteral("500"));
        QVERIFY(m_model->sheetHeightValidationReport().toString().contains(QLatin1String("(<= 460)")));
    }

    void devicesThatCannotBeChosen_data()
    {
        // Stored is the device in the template, clicked the one the user tries, and after the one
        // that must be in force at the end.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("locked");
        QTest::newRow("another device") << "Nexpress" << "Ricoh" << "Ricoh" << false;
        // Jetpress cannot be picked while another device is set, but the list as a whole remains
        // usable.
        QTest::newRow("the greyed one") << "Nexpress" << "Jetpress" << "Nexpress" << false;
        // Here the template already has the device that cannot be chosen. The whole list is
        // locked, so a click on another device does not lose it.
        QTest::newRow("a Jetpress template keeps its device") << "Jetpress" << "Ricoh" << "Jetpress" << true;
    }

    void devicesThatCannotBeChosen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, clicked);
        QFETCH(QString, after);
        QFETCH(bool, locked);
        open<ZVImpositionOutputDeviceForm>(QStringLiteral("{\"output-device\":\"%1\"}").arg(stored));
        auto* form = static_cast<ZVImpositionOutputDeviceForm*>(m_form.get());
        QCOMPARE(form->isLocked(), locked);
        // Clicks near the left end, where the indicator is. A radio button reacts just within its
        // own contents, and the middle of a wide one may lie beside the text.
        QTest::mouseClick(find<QRadioButton>(QStringLiteral("device_") + clicked), Qt::LeftButton, {}, QPoint(6, 6));
        settle();
        QCOMPARE(m_model->outputDevice(), after);
        // The model alone could be right while the wrong button is marked, so the button of the
        // device in force is checked too.
        QCOMPARE(find<QRadioButton>(QStringLiteral("device_") + after)->isChecked(), true);
    }

    // A template made for a device that cannot be chosen shows the other devices at half opacity over the form:
    // each name as it is drawn in a free list, halfway to the background. Its own device, greyed already, is drawn
    // as in a free list: no name reads at half opacity.
    void lockedDeviceListFadedOnce_data()
    {
        // Each name is drawn twice, in a free list and in a locked one. The faded column tells
        // which of them must become lighter through the lock.
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("faded");
        QTest::newRow("Nexpress") << "Nexpress" << true;
        QTest::newRow("Jetpress, greyed, the template's own") << "Jetpress" << false;
        QTest::newRow("Ricoh") << "Ricoh" << true;
        QTest::newRow("Grootformaat") << "Grootformaat" << true;
    }

    void lockedDeviceListFadedOnce()
    {
        QFETCH(QString, device);
        QFETCH(bool, faded);
        // The darkest pixel of the device's name and the background beside it, as the form is drawn.
        const auto drawn = [this, &device](const QString& stored) {
            open<ZVImpositionOutputDeviceForm>(QStringLiteral("{\"output-device\":\"%1\"}").arg(stored));
            // A fixed width gives both drawings the same layout, so the two measurements are taken
            // under the same conditions.
            m_form->resize(500, m_form->sizeHint().height());
            settle();
            auto* radio = find<QRadioButton>(QStringLiteral("device_") + device);
            // grab() draws the form with its children, so a half-transparent cover over the list
            // is part of the picture. Reading the button's own palette would miss it.
            const QImage picture = m_form->grab().toImage();
            // The name only: the indicator shows which device is stored.
            QStyleOptionButton option;
            // initFrom() copies the general state of the widget but not its text. The style is
            // given the text as well before it is asked where the contents lie.
            option.initFrom(radio);
            option.text = radio->text();
            // The style answers in the button's coordinates; the shift moves the rectangle to
            // those of the form, which the picture uses.
            const QRect name = radio->style()
                                   ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)
                                   .translated(radio->mapTo(m_form.get(), QPoint()));
            // Starts at white, the highest gray value. The darkest pixel stands for the full
            // strength of the letters, as their smoothed edges are lighter.
            int darkest = 255;
            for (int y = name.top(); y <= name.bottom(); ++y)
                for (int x = name.left(); x <= name.right(); ++x)
                    darkest = std::min(darkest, qGray(picture.pixel(x, y)));
            // Two pixels in from the button's right edge at half height, to the right of the name,
            // where the background shows.
            const QPoint beside(radio->mapTo(m_form.get(), QPoint(radio->width() - 2, radio->height() / 2)));
            return std::pair { darkest, qGray(picture.pixel(beside)) };
        };
        // Nexpress can be chosen and so gives the free list; Jetpress below gives the locked one.
        // Each call replaces the form, which is why numbers are returned and not widgets.
        const auto [free, background] = drawn(QStringLiteral("Nexpress"));
        const auto [locked, lockedBackground] = drawn(QStringLiteral("Jetpress"));
        // The midpoint below is worked out from one background value, so it has to be the same in
        // both drawings.
        QCOMPARE(lockedBackground, background);
        // Half opacity puts a name midway: a free gray of 40 on a background of 240 gives 140, and
        // 132 to 148 passes. Fading twice would give about 190 and fail. A name that is not faded
        // must stay near its free value.
        QVERIFY2(std::abs(locked - (faded ? (free + background) / 2 : free)) <= 8,
            qPrintable(QStringLiteral("free %1, locked %2, background %3").arg(free).arg(locked).arg(background)));
    }

    void numberFields_data()
    {
        // Erase is -1 to clear the whole field or a number of characters from its end. Stored is
        // the text of the value in the definition, and an empty error means none is shown.
        QTest::addColumn<FormMaker>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("erase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        const FormMaker page = maker<ZVImpositionPageForm>();
        const FormMaker marks = maker<ZVImpositionMarksForm>();
        QTest::newRow("page width decimal") << page << "pageWidth"
                                            << "page-width" << -1 << "105.5"
                                            << "en"
                                            << "105.5"
                                            << "";
        // A whole number that is typed is stored without a point, unlike the default 105.0 in the
        // row below.
        QTest::newRow("page width whole") << page << "pageWidth"
                                          << "page-width" << -1 << "106"
                                          << "en"
                                          << "106"
                                          << "";
        // Two characters are erased and nothing is typed, which leaves a number equal to the
        // default. It is stored as 105.0 and not as 105.
        QTest::newRow("equal to the default real") << page << "pageWidth"
                                                   << "page-width" << 2 << ""
                                                   << "en"
                                                   << "105.0"
                                                   << "";
        // The page's bounds are whole numbers and are written so, though the field takes decimals.
        QTest::newRow("cleared keeps the width") << page << "pageWidth"
                                                 << "page-width" << -1 << ""
                                                 << "en"
                                                 << "105.0"
                                                 << "Enter a number between 1 and 5000";
        // The value goes into the model although it is out of range; the error is shown beside it.
        QTest::newRow("below the range is stored") << page << "pageWidth"
                                                   << "page-width" << -1 << "0.5"
                                                   << "en"
                                                   << "0.5"
                                                   << "Enter a number larger than 1";
        // The message follows the language of the form, while the stored number keeps its decimal
        // point in Dutch too.
        QTest::newRow("height below the range, nl") << page << "pageHeight"
                                                    << "page-height" << -1 << "0.5"
                                                    << "nl"
                                                    << "0.5"
                                                    << "Voer een waarde in groter dan 1";
        QTest::newRow("height above the range, nl") << page << "pageHeight"
                                                    << "page-height" << -1 << "5000.5"
                                                    << "nl"
                                                    << "5000.5"
                                                    << "Voer een waarde in kleiner dan 5000";
        // Both ends of the crop mark length are tried, just outside its range of 1 to 50: first 0,
        // then 51.
        QTest::newRow("crop mark length 0") << marks << "cropmarksLength"
                                            << "cropmarks-length" << -1 << "0"
                                            << "en"
                                            << "0"
                                            << "Enter a number larger than 1";
        QTest::newRow("crop mark length 51") << marks << "cropmarksLength"
                                             << "cropmarks-length" << -1 << "51"
                                             << "en"
                                             << "51"
                                             << "Enter a number smaller than 50";
        // Decimal bounds keep their point, a whole one among them too.
        QTest::newRow("crop mark weight 6") << marks << "cropmarksWidth"
                                            << "cropmarks-width" << -1 << "6"
                                            << "en"
                                            << "6"
                                            << "Enter a number smaller than 5.0";
        QTest::newRow("crop mark weight 6, nl") << marks << "cropmarksWidth"
                                                << "cropmarks-width" << -1 << "6"
                                                << "nl"
                                                << "6"
                                                << "Voer een waarde in kleiner dan 5.0";
        // Clearing the field keeps the stored 0.2. The message then names both bounds, because
        // there is no number that could be too small or too large.
        QTest::newRow("crop mark weight cleared") << marks << "cropmarksWidth"
                                                  << "cropmarks-width" << -1 << ""
                                                  << "en"
                                                  << "0.2"
                                                  << "Enter a number between 0.1 and 5.0";
    }

    void numberFields()
    {
        QFETCH(FormMaker, form);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(int, erase);
        QFETCH(QString, typed);
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        // cleanup() has left both members empty, so no older form still points at a model that is
        // replaced here.
        m_model = std::make_unique<ZVImpositionParametersModel>();
        m_form.reset(form(m_model.get()));
        // The locale is set before the form is refreshed and shown, as the messages and labels
        // depend on it.
        m_form->setLocale(QLocale(locale == QLatin1String("nl") ? QLocale::Dutch : QLocale::English));
        static_cast<ZVImpositionForm*>(m_form.get())->refreshNow();
        m_form->show();
        // The new language makes the rows anew at the next turn.
        settle();
        auto* input = find<ZVBoundedNumberInput>(field);
        type(input, typed, erase);
        // The column's variable hides the method of the same name, hence the explicit this.
        QCOMPARE(this->stored(key), stored);
        QCOMPARE(input->errorText().value_or(QString()), error);
        // The template's name follows the page size. These rows change just the width, so the
        // height in the expected name is the default 148.
        if (key == QLatin1String("page-width"))
            QCOMPARE(m_model->name(), formatDimensions(m_model->pageWidth().toDouble(), 148));
    }

    void steppers()
    {
        // The columns start at their upper limit, and the bleed has a fraction that the stepper
        // cannot count from.
        open<ZVImpositionDistributionForm>(QStringLiteral("{\"columns\":255,\"bleed\":2.5}"));
        // The pointer is kept over the three clicks: the gutter starts at 0 and each click adds 1,
        // so it ends at 3.
        auto* gutters = find<ZVBoundedNumberInput>(QStringLiteral("guttersH"));
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(gutters->stepper()->addButton(), Qt::LeftButton);
            settle();
        }
        QCOMPARE(m_model->templateDefinition()[QStringLiteral("horizontal-interspace")], JsonValue(QStringLiteral("3")));
        // Headers address their items by index: 1 is the anchor, 2 the grid and 4 the horizontal
        // gutter. The grid reads 255x1 because the rows still have their default.
        ZVImpositionDistributionHeader header(m_model.get());
        QCOMPARE(header.itemText(4), QStringLiteral("3"));
        QCOMPARE(header.itemTooltip(4), QStringLiteral("Gutters H: 3mm"));
        QCOMPARE(header.itemText(2), QStringLiteral("255x1"));
        // At 255 columns there is nothing left to add, and at one row nothing to take away, so the
        // button in question is inactive.
        QVERIFY(!find<ZVBoundedNumberInput>(QStringLiteral("gridX"))->stepper()->addButton()->isActive());
        QVERIFY(!find<ZVBoundedNumberInput>(QStringLiteral("gridY"))->stepper()->subtractButton()->isActive());
        // A bleed that is not a whole number starts the stepper at 0.
        QCOMPARE(find<ZVBoundedNumberInput>(QStringLiteral("bleed"))->stepper()->value(), 0.0);
        QCOMPARE(header.itemTooltip(1), QStringLiteral("Anchor: center - center"));
    }

    void rotationIsShownNotEdited()
    {
        // A stored rotation has to be shown, but the control is there for reading: its add button
        // is clicked below and the value must stay 90.
        open<ZVImpositionFitboxForm>(QStringLiteral("{\"fitbox-rotation\":90}"));
        auto* rotation = find<ZVBoundedNumberInput>(QStringLiteral("fitboxRotation"));
        QCOMPARE(rotation->stepper()->value(), 90.0);
        QTest::mouseClick(rotation->stepper()->addButton(), Qt::LeftButton);
        settle();
        QCOMPARE(stored(QStringLiteral("fitbox-rotation")), QStringLiteral("90"));
        ZVImpositionFitboxHeader header(m_model.get());
        QCOMPARE(header.itemText(2), QStringLiteral("90°"));
    }

    void cropMarkRowsGoAndComeBack()
    {
        open<ZVImpositionMarksForm>(QStringLiteral("{\"cropmarks-length\":4}"));
        // Made before the clicks and read again after them, so its texts and icons have to follow
        // the model and cannot be fixed when it is built.
        ZVImpositionMarksHeader header(m_model.get());
        QCOMPARE(header.itemText(0), QStringLiteral("4⨉0.2"));
        QCOMPARE(header.itemTooltip(0), QStringLiteral("Crop marks, Length: 4mm, Width: 0.2mm"));
        QTest::mouseClick(find<ZVCheckBox>(QStringLiteral("cropmarksAdd"))->button(), Qt::LeftButton);
        settle();
        // Without crop marks their rows do not exist at all, rather than being greyed. findChild()
        // is used directly because find() would warn about the missing control.
        QVERIFY(!m_form->findChild<ZVBoundedNumberInput*>(QStringLiteral("cropmarksLength")));
        QCOMPARE(header.itemIcon(0), ZVIcons::cropmarksOff);
        QCOMPARE(header.itemTooltip(0), QStringLiteral("No crop marks"));
        QTest::mouseClick(find<ZVCheckBox>(QStringLiteral("cropmarksAdd"))->button(), Qt::LeftButton);
        settle();
        // Both values outlive the time without rows: the 4 from the template and the default 0.2
        // come back in the new fields.
        QCOMPARE(find<ZVBoundedNumberInput>(QStringLiteral("cropmarksLength"))->text(), QStringLiteral("4"));
        QCOMPARE(find<ZVBoundedNumberInput>(QStringLiteral("cropmarksWidth"))->text(), QStringLiteral("0.2"));
        // Slug lines are on at the start, so one click turns them off and the button for their
        // location goes away.
        QTest::mouseClick(find<ZVCheckBox>(QStringLiteral("sluglinesAdd"))->button(), Qt::LeftButton);
        settle();
        QVERIFY(!m_form->findChild<ZVIconButton*>(QStringLiteral("sluglinesLocation")));
        QCOMPARE(header.itemIcon(1), ZVIcons::locationLightNone);
        QCOMPARE(header.itemTooltip(1), QStringLiteral("No slug lines"));
    }

    void lineListsSortedWithoutDuplicates()
    {
        open<ZVImpositionMarksForm>();
        auto* lines = find<ZVFloatArrayInput>(QStringLiteral("horizontalLines"));
        // Looks the input up at each entry, since adding a value may rebuild the list. Typing
        // alone adds nothing to the list; the Return key does.
        const auto enter = [this, &lines](const QString& text) {
            lines = find<ZVFloatArrayInput>(QStringLiteral("horizontalLines"));
            type(lines->editField(), text);
            QTest::keyClick(lines->editField()->lineEdit(), Qt::Key_Return);
            settle();
        };
        enter(QStringLiteral("12.5"));
        enter(QStringLiteral("4"));
        enter(QStringLiteral("4"));
        // Entered as 12.5, 4 and 4 again: the list is put in rising order and the second 4 is
        // dropped.
        QCOMPARE(m_model->horizontalLines(), (QList<double> { 4.0, 12.5 }));
        // The numbers of a line list are written as reals, so the 4 that was typed appears as 4.0.
        QVERIFY(m_model->templateDefinition().toString().contains(QLatin1String("\"horizontal-lines\":[4.0,12.5]")));
        // Calls the handler of an entry's icon with the entry's text. It removes that value and
        // leaves the other one.
        find<ZVFloatArrayInput>(QStringLiteral("horizontalLines"))->_ON_IconPress(QStringLiteral("12.5"));
        settle();
        QCOMPARE(m_model->horizontalLines(), QList<double> { 4.0 });
        // The horizontal and vertical lists share one form, so the test also makes sure that the
        // other list stayed empty.
        QCOMPARE(m_model->verticalLines(), QList<double>());
    }

    void otherPageboxes()
    {
        open<ZVImpositionOtherForm>();
        ZVImpositionOtherHeader header(m_model.get());
        QCOMPARE(header.itemTooltip(0), QStringLiteral("All PDF page boxes as media box"));
        // The box is off by default, so the click turns it on. The header was made before and has
        // to show the new icon by itself.
        QTest::mouseClick(find<ZVCheckBox>(QStringLiteral("properPageboxes"))->button(), Qt::LeftButton);
        settle();
        QCOMPARE(m_model->properPageboxes(), true);
        QCOMPARE(header.itemIcon(0), ZVIcons::pageboxes);
    }

    // The server's findings against the template, each where a user looks for it: below the control of its key,
    // counted in that panel's header, or above the panels when no control edits it. Other findings are the metadata
    // form's; an empty report clears everything.
    void findingsShownAtTheirControls_data()
    {
        // The pointer is where the server places its finding. The other columns say where it must
        // turn up and with what text.
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("panel"); // the panel that holds it and opens, -1 for none
        QTest::addColumn<QString>("control"); // "" when shown above the panels
        QTest::addColumn<QString>("shown");
        QTest::newRow("grid X") << "/_templateDefinition/columns" << 4 << "gridX"
                                << "too wide";
        // A pointer that goes deeper than the key belongs to the control of that key: the trailing
        // /0 makes no difference.
        QTest::newRow("below a key") << "/_templateDefinition/sheet-width/0" << 2 << "sheetWidth"
                                     << "too wide";
        QTest::newRow("crop mark length") << "/_templateDefinition/cropmarks-length" << 7 << "cropmarksLength"
                                          << "too wide";
        // Above the panels there is no label to tell what a finding is about, so the key is put in
        // front of the message.
        QTest::newRow("a key no control edits") << "/_templateDefinition/x-press-note" << -1 << ""
                                                << "x-press-note: too wide";
        // The finding is about the definition as a whole, so there is no key to put in front of
        // it.
        QTest::newRow("the whole definition") << "/_templateDefinition" << -1 << ""
                                              << "too wide";
        // Not a part of the template, so nothing is shown here and no panel opens.
        QTest::newRow("a metadata field") << "/name" << -1 << ""
                                          << "";
        // Begins with the same characters as a pointer into the definition but has an s behind
        // them. Comparing the beginning without the slash would take it for the key columns.
        QTest::newRow("a look-alike key") << "/_templateDefinitions/columns" << -1 << ""
                                          << "";
    }

    void findingsShownAtTheirControls()
    {
        QFETCH(QString, pointer);
        QFETCH(int, panel);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        m_model = std::make_unique<ZVImpositionParametersModel>();
        auto* panels = new ZVImpositionPanels(m_model.get());
        m_form.reset(panels);
        panels->show();
        settle();
        // A report with a single finding, so the header must count exactly one.
        panels->showFindings(JsonObjectV2::fromJsonString(
            QStringLiteral("{\"objects\":[{\"instance\":{\"pointer\":\"%1\"},\"message\":\"too wide\"}]}")
                .arg(pointer)));
        settle();
        // A label that does not exist and one that is hidden give the same empty text, because to
        // the user both mean that nothing is said.
        const auto strip = [&](const QString& name) {
            auto* label = m_form->findChild<QLabel*>(name);
            return label && label->isVisibleTo(m_form.get()) ? label->text() : QString();
        };
        // Goes through the header row of the panel, as the label with the count has the same name
        // in every header.
        const auto mark = [&](int index) {
            QWidget* row = panels->list()->headerRow(index);
            auto* label = row ? row->findChild<QLabel*>(QStringLiteral("headerFindings")) : nullptr;
            return label && label->isVisibleTo(row) ? label->text() : QString();
        };
        // Checks the other panels too: none of them may open or show a count. With -1 no index
        // matches, so all must stay closed.
        for (int i = 0; i < ZVImpositionPanels::panelCount; ++i) {
            QCOMPARE(panels->isExpanded(i), i == panel);
            QCOMPARE(mark(i), i == panel ? QStringLiteral("1 invalid field") : QString());
        }
        // A finding appears in one place: below its control or above the panels, not in both.
        QCOMPARE(strip(QStringLiteral("impositionFindings")), control.isEmpty() ? shown : QString());
        if (!control.isEmpty())
            QCOMPARE(strip(control + QStringLiteral("Message")), shown);

        // The same panels now get an empty report. Counts and messages must go; whether the panel
        // stays open is not part of the check.
        panels->showFindings(JsonObjectV2());
        settle();
        for (int i = 0; i < ZVImpositionPanels::panelCount; ++i)
            QCOMPARE(mark(i), QString());
        QCOMPARE(strip(QStringLiteral("impositionFindings")), QString());
        if (!control.isEmpty())
            QCOMPARE(strip(control + QStringLiteral("Message")), QString());
    }

    void panelsOpenOneAtATime()
    {
        m_model = std::make_unique<ZVImpositionParametersModel>();
        auto* panels = new ZVImpositionPanels(m_model.get());
        m_form.reset(panels);
        panels->show();
        // A failed QVERIFY leaves just the lambda and not the test, so the checks after each tap
        // are what notices a click that did nothing.
        const auto tap = [panels](int index) {
            QWidget* row = panels->list()->headerRow(index);
            QVERIFY(row);
            QTest::mouseClick(row, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        tap(5);
        QVERIFY(panels->isExpanded(5));
        tap(3);
        QVERIFY(panels->isExpanded(3));
        // Opening panel 3 must have closed panel 5, so index 3 is the one that is still open.
        for (int i = 0; i < ZVImpositionPanels::panelCount; ++i)
            QCOMPARE(panels->isExpanded(i), i == 3);
        // A tap on the open panel closes it and opens no other in its place, so having none open
        // is a valid state.
        tap(3);
        for (int i = 0; i < ZVImpositionPanels::panelCount; ++i)
            QVERIFY(!panels->isExpanded(i));
    }
};

// Runs the private slots with a QApplication, which the widgets need. The moc output follows
// because the class is defined in this source file.
QTEST_MAIN(TestImpositionForms)
#include "tst_imposition_forms.moc"
