// The properties panel over a real canvas: its sections and rows by element, and what the rows do to the element.
#include "canvas_host.h"

#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"
#include "pkg_plumetta/widgets/properties/property_rows.h"
#include "pkg_widgets/input/zv_number_picker.h"
#include "pkg_widgets/input/zv_step_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>

using CanvasTest::openDialog;
// Wraps the JSON of one or more elements in a document with a single page, whose id is "p".
const auto page = CanvasTest::onePage;

namespace {

// Puts a properties panel beside a test canvas in one window. The tests load a document and select
// an element with show(), reach the panel's widgets through in(), and read the outcome from
// element() or from the messages the host has logged. The colour chooser is replaced by a stub, so
// no colour dialog opens.
struct PanelHost
{
    PanelHost()
    {
        PlumettaProperties::Options options;
        // The stub notes the colour it was opened with and answers at once with chosen. It
        // captures this, so a PanelHost must stay where it was built and not be copied or moved.
        options.colorChooser = [this](std::optional<QColor> color) {
            asked = color;
            return QtFuture::makeReadyFuture(chosen);
        };
        host.canvas->setLoadTimeout(50);
        panel = new PlumettaProperties(options, host.window.get());
        panel->move(500, 10);
        host.settle();
    }

    // Loads the document and selects the element; true once the panel shows it.
    bool show(const QString& document, const QString& id)
    {
        if (!host.loadAndWait(document))
            return false;
        // The selection travels over the bus, as it would from any other sender, and the panel
        // follows it in its own time, hence the wait. shown() is tested first because it is null
        // while nothing is selected.
        host.bus->fire(SelectByIdAction(id));
        return QTest::qWaitFor([&] { return panel->shown() && panel->shown()->id() == id && panel->isVisible(); });
    }
    ElementModel* element() const { return panel->shown(); }
    // Finds a widget of type W inside a row, by object name, or the first one of that type if no
    // name is given. The result is null while the row does not exist. A change rebuilds the panel,
    // so call this again after one and do not keep the pointer.
    template <typename W> W* in(const QString& row, const QString& name = {}) const
    {
        QWidget* widget = panel->row(row);
        return widget ? (name.isEmpty() ? widget->findChild<W*>() : widget->findChild<W*>(name)) : nullptr;
    }
    // The panel's row again, after the rebuild a change causes.
    bool settled() { return QTest::qWaitFor([&] { return panel->row(QStringLiteral("dummy")) == nullptr; }, 30); }

    CanvasHost host;
    PlumettaProperties* panel = nullptr;
    // The colour the chooser was last opened with; empty until a test opens it.
    std::optional<QColor> asked;
    // The stub's answer. Left empty, it stands for closing the chooser without a choice.
    std::optional<QColor> chosen;
};

} // namespace

class TestPlumettaProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false")); }
    void cleanup()
    {
        // A check that fails returns from the test at once and can leave its dialog open, as the
        // input rows of textDialogKeys do on purpose. Closing them here keeps openDialog() in the
        // next test from finding an old one.
        for (QDialog* dialog : PlumettaDialogs::openDialogs())
            dialog->done(0);
    }

    // The rows of each section by kind, locks and selection.
    void sections_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("id");
        // One list of row names per section, in the panel's order, with an empty list for a
        // section without rows. A new section therefore needs an entry in every data row below.
        QTest::addColumn<QList<QStringList>>("sections");
        const QStringList none;
        // A lock takes away nearly everything: the radius row remains, and in the last section the
        // row through which the element can be unlocked.
        QTest::addRow("a locked rectangle")
            << R"({"type":"rectangle","id":"r","locked":true})" << "r"
            << QList<QStringList> { none, { "RadiusProperty" }, none, none, none, { "_LockPropertySelected" } };
        // The last section has one row for each element on the page, here two, and both are
        // unselected because the page itself is the selection.
        QTest::addRow("a page")
            << R"({"type":"rectangle","id":"r"},{"type":"text","id":"t"})" << "p"
            << QList<QStringList> { { "SizeWidthProperty", "SizeHeightProperty" }, none, none,
                   { "FillColorProperty", "FillTintProperty", "FillAlphaProperty" }, none,
                   { "_LockPropertyUnselected", "_LockPropertyUnselected" } };
        // A circle has a radius and two angles but no width or height rows, and its movement is
        // free, so both offset rows are there.
        QTest::addRow("a circle")
            << R"({"type":"circle","id":"c"})" << "c"
            << QList<QStringList> { { "NameProperty", "OffsetLeftProperty", "OffsetTopProperty" },
                   { "RadiusProperty", "StartAngleProperty", "EndAngleProperty", "AngleProperty", "ScaleProperty" },
                   { "StrokeWidthProperty", "StrokeColorProperty", "StrokeTintProperty", "StrokeAlphaProperty",
                       "StrokeCapProperty" },
                   { "FillColorProperty", "FillTintProperty", "FillAlphaProperty" },
                   { "LockSizingProperty", "LockMovementXProperty", "LockMovementYProperty", "LockRotationProperty",
                       "LockScalingProperty" },
                   { "_LockPropertySelected" } };
        // lockMovementY takes OffsetTopProperty away, while the lock rows all stay so that it can
        // be undone. The image has 3 pages, which gives the page index row something to choose
        // from.
        QTest::addRow("an image fit none")
            << R"({"type":"image","id":"i","imageFit":"none","pageCount":3,"lockMovementY":true})" << "i"
            << QList<QStringList> { { "NameProperty", "OffsetLeftProperty", "SizeWidthProperty", "SizeHeightProperty" },
                   { "RadiusProperty", "AngleProperty", "ScaleProperty", "SpacingProperty", "ImageAlphaProperty",
                       "ImageFitProperty", "ImageOffsetLeftProperty", "ImageOffsetTopProperty", "ImageScaleProperty",
                       "ImageClipModeProperty", "ImagePageIndexProperty" },
                   { "StrokeWidthProperty", "StrokeColorProperty", "StrokeTintProperty", "StrokeAlphaProperty" },
                   { "FillColorProperty", "FillTintProperty", "FillAlphaProperty" },
                   { "LockSizingProperty", "LockMovementXProperty", "LockMovementYProperty", "LockRotationProperty",
                       "LockScalingProperty" },
                   { "_LockPropertySelected" } };
    }
    void sections()
    {
        QFETCH(QString, element);
        QFETCH(QString, id);
        QFETCH(QList<QStringList>, sections);
        PanelHost host;
        QVERIFY(host.show(page(element), id));
        for (int i = 0; i < PlumettaProperties::SectionCount; ++i)
            QCOMPARE(host.panel->rows(i), sections.at(i));
        // The expected title is the English one, so this relies on an English default locale;
        // dutchTexts sets that again when it is done.
        QCOMPARE(host.panel->title(), ElementTypeExtension::translate(host.element()->type(), QLocale(QLocale::English)));
    }

    // Shown but not (or no longer) selected: nothing that moves, sizes or turns it.
    void anUnselectedElementHasNoGeometryRows()
    {
        // A plain canvas without a panel: nothing is selected here, and rowsFor() can be asked
        // about an element directly.
        CanvasHost host;
        QVERIFY(host.loadAndWait(page(QStringLiteral(R"({"type":"rectangle","id":"r"})"))));
        const ElementModel& r = *host.model(QStringLiteral("r"));
        QCOMPARE(PlumettaProperties::rowsFor(0, r), QStringList { "NameProperty" });
        QVERIFY(!PlumettaProperties::rowsFor(1, r).contains(QStringLiteral("AngleProperty")));
        QVERIFY(!PlumettaProperties::rowsFor(4, r).contains(QStringLiteral("LockSizingProperty")));
    }

    void unselectingEmptiesThePanel()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r"})")), QStringLiteral("r")));
        host.host.bus->fire(UnselectAllAction());
        QTRY_VERIFY(!host.panel->isVisible());
        QVERIFY(!host.panel->shown());
    }

    void oneSectionOpenAtATime()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r"})")), QStringLiteral("r")));
        // The second argument is the state before the click: false opens the section, true closes
        // it. Section 1 opens, then 3 opens and closes 1, and the last call closes 3 and leaves
        // none open.
        host.panel->_ON_ExpansionChanged(1, false);
        QVERIFY(host.panel->isExpanded(1));
        host.panel->_ON_ExpansionChanged(3, false);
        QVERIFY(host.panel->isExpanded(3) && !host.panel->isExpanded(1));
        host.panel->_ON_ExpansionChanged(3, true);
        for (int i = 0; i < PlumettaProperties::SectionCount; ++i)
            QVERIFY(!host.panel->isExpanded(i));
    }

    // Enter or Space on a section's header opens and closes it as a click does, and the keyboard stays on that
    // header although the panel is built anew.
    void aSectionHeaderKeepsTheKeyboard()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r"})")), QStringLiteral("r")));
        // Keyboard focus exists only in an active window; without this the focus checks below
        // could not hold.
        host.host.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.host.window.get()));
        // Looked up anew at each use because the rebuild replaces the header widget, and null
        // while there are no sections.
        const auto header = [&] { return host.panel->sections() ? host.panel->sections()->headerRow(1) : nullptr; };
        header()->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space }) {
            const bool open = host.panel->isExpanded(1);
            QWidget* before = header();
            QTest::keyClick(before, key);
            // Waits for a different header widget, which proves that the rebuild has happened.
            // Checking the focus earlier would test the old header.
            QTRY_VERIFY(header() && header() != before);
            QCOMPARE(host.panel->isExpanded(1), !open);
            QCOMPARE(QApplication::focusWidget(), header());
        }
    }

    // The spinner steps from the value it shows, one decimal: 12.345 shows 12.3, plus stores 12.4.
    void plusStepsFromTheShownValue()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r","angle":12.345})")), QStringLiteral("r")));
        QTRY_VERIFY(host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty")));
        auto* picker = host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty"));
        QCOMPARE(picker->displayText(), QStringLiteral("12.3"));
        picker->increment();
        // The stored value is the real test: stepping from 12.345 would give 12.445, which also
        // shows as 12.4. The element changes at once, whereas the row is rebuilt later and has to
        // be waited for.
        QCOMPARE(host.element()->properties()->angle, 12.4);
        QTRY_COMPARE(host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty"))->displayText(), QStringLiteral("12.4"));
    }

    // OK stays grey until a change leaves a valid number; 400 is refused; Enter acts only while OK would;
    // Cancel changes nothing.
    void valueDialog()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r","angle":12.345})")), QStringLiteral("r")));
        QTRY_VERIFY(host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty")));
        auto* picker = host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty"));
        QTest::mouseClick(picker->valueBox(), Qt::LeftButton);
        QDialog* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Angle (°)"));
        auto* input = dialog->findChild<ZVNumberInputBase*>();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
        QVERIFY(input && ok);
        // The dialog starts from the full stored value, not from the 12.3 that the picker shows.
        QCOMPARE(input->text(), QStringLiteral("12.345"));
        QVERIFY(!ok->isEnabled());
        QLineEdit* edit = input->lineEdit();
        // Typing then replaces the old number; otherwise the digits would be added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("400"));
        QTRY_VERIFY(input->errorText().has_value());
        QVERIFY(!ok->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(host.element()->properties()->angle, 12.345);
        edit->selectAll();
        // 360 itself is still accepted, so the upper bound is inclusive. The same key that did
        // nothing for 400 now stores the value and closes the dialog.
        QTest::keyClicks(edit, QStringLiteral("360"));
        QTRY_VERIFY(ok->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(host.element()->properties()->angle, 360.0);
        QTRY_VERIFY(PlumettaDialogs::openDialogs().isEmpty());

        // Storing 360 rebuilt the row, so picker may no longer be used and the row is looked up
        // again.
        QTRY_VERIFY(host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty")));
        QTest::mouseClick(host.in<ZVNumberPickerBase>(QStringLiteral("AngleProperty"))->valueBox(), Qt::LeftButton);
        dialog = openDialog();
        QVERIFY(dialog);
        input = dialog->findChild<ZVNumberInputBase*>();
        input->lineEdit()->selectAll();
        // 90 is a valid number, so it is the Cancel button and not a refused value that keeps the
        // angle at 360.
        QTest::keyClicks(input->lineEdit(), QStringLiteral("90"));
        dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        QTRY_VERIFY(PlumettaDialogs::openDialogs().isEmpty());
        QCOMPARE(host.element()->properties()->angle, 360.0);
    }

    // Fill alpha rebuilds only the first colour, keeping its red, green and blue.
    void fillAlphaChangesTheFirstColourOnly()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r","fillColors":["FF102030","FF405060"]})")),
            QStringLiteral("r")));
        QTRY_VERIFY(host.in<ZVNumberPickerBase>(QStringLiteral("FillAlphaProperty")));
        host.in<ZVNumberPickerBase>(QStringLiteral("FillAlphaProperty"))->decrement();
        const QList<QColor> colors = host.element()->properties()->fillColors;
        QCOMPARE(colors.size(), qsizetype(2));
        // rgba() puts alpha in the top byte: one step down takes it from FF to FE, and 102030
        // stays as it was.
        QCOMPARE(colors.at(0).rgba(), 0xFE102030u);
        QCOMPARE(colors.at(1).rgba(), 0xFF405060u);
    }

    // A colour chosen for the fill replaces the first colour only; none changes nothing.
    void fillColourChoice()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r","fillColors":["FF102030","FF405060"],"fillTints":[128,255]})")),
            QStringLiteral("r")));
        QTRY_VERIFY(host.in<QAbstractButton>(QStringLiteral("FillColorProperty"), QStringLiteral("swatch")));
        host.in<QAbstractButton>(QStringLiteral("FillColorProperty"), QStringLiteral("swatch"))->click();
        // The first click leaves chosen empty. The chooser is opened with the current first
        // colour, and the fill stays as it was.
        QTRY_VERIFY(host.asked.has_value());
        QCOMPARE(host.asked->rgba(), 0xFF102030u);
        QCOMPARE(host.element()->properties()->fillColors.at(0).rgba(), 0xFF102030u);
        // The second click gets a real answer, opaque red, which arrives through a future; the
        // check on the fill therefore waits.
        host.chosen = QColor(0xFF, 0, 0);
        QTRY_VERIFY(host.in<QAbstractButton>(QStringLiteral("FillColorProperty"), QStringLiteral("swatch")));
        host.in<QAbstractButton>(QStringLiteral("FillColorProperty"), QStringLiteral("swatch"))->click();
        QTRY_COMPARE(host.element()->properties()->fillColors.at(0).rgba(), 0xFFFF0000u);
        QCOMPARE(host.element()->properties()->fillColors.at(1).rgba(), 0xFF405060u);
        // Choosing a colour leaves the tints alone, including the one that belongs to the replaced
        // colour.
        QCOMPARE(host.element()->properties()->fillTints, QList<int>({ 128, 255 }));
    }

    void choiceCycling_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("row");
        // Before and after are the texts on the button, not the values in the document: scaleDown,
        // for example, shows as "Scale".
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("scaleDown to fill") << R"({"type":"image","id":"e","imageFit":"scaleDown"})" << "ImageFitProperty"
                                           << "Scale" << "Fill";
        QTest::addRow("round clip to square") << R"({"type":"image","id":"e","imageClipMode":"round"})"
                                              << "ImageClipModeProperty" << "Round" << "Square";
        QTest::addRow("square cap to butt") << R"({"type":"line","id":"e","strokeCap":"square"})" << "StrokeCapProperty"
                                            << "Square" << "Butt";
    }
    void choiceCycling()
    {
        QFETCH(QString, element);
        QFETCH(QString, row);
        QFETCH(QString, before);
        QFETCH(QString, after);
        PanelHost host;
        QVERIFY(host.show(page(element), QStringLiteral("e")));
        QTRY_VERIFY(host.in<QToolButton>(row, QStringLiteral("choice")));
        QCOMPARE(host.in<QToolButton>(row, QStringLiteral("choice"))->text(), before);
        host.in<QToolButton>(row, QStringLiteral("choice"))->click();
        // The click rebuilds the row, so the button is looked up again on each try and tested for
        // null before its text is read.
        QTRY_VERIFY(host.in<QToolButton>(row, QStringLiteral("choice"))
            && host.in<QToolButton>(row, QStringLiteral("choice"))->text() == after);
    }

    void verticalAlignmentReformatsItsText()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"text","id":"t","verticalAlignment":"bottom"})")), QStringLiteral("t")));
        QTRY_VERIFY(host.in<QToolButton>(QStringLiteral("VerticalAlignmentProperty")));
        // Drops the messages of loading and selecting, so that the count below covers only this
        // click.
        host.host.messages.clear();
        host.in<QToolButton>(QStringLiteral("VerticalAlignmentProperty"))->click();
        // One click goes from bottom round to top.
        QCOMPARE(host.element()->properties()->verticalAlignment, VerticalAlignment::top);
        QTRY_COMPARE(host.host.messages.filter(QStringLiteral("ReformatByIdAction")).size(), 1);
    }

    // A locked element's switches show on; flipping one stores off in its own flag while it goes on showing on.
    void lockSwitchOfALockedElement()
    {
        CanvasHost canvas;
        QVERIFY(canvas.loadAndWait(page(QStringLiteral(R"({"type":"rectangle","id":"r","locked":true,"lockRotation":true})"))));
        ElementModel* r = canvas.model(QStringLiteral("r"));
        // Built without a panel, so no parent deletes the row and the unique_ptr has to own it.
        std::unique_ptr<QWidget> row(
            PlumettaPropertyRows::build(QStringLiteral("LockRotationProperty"), r, {}));
        auto* toggle = row->findChild<QAbstractButton*>(QStringLiteral("switch"));
        QVERIFY(toggle && toggle->isChecked());
        toggle->click();
        QVERIFY(!r->properties()->lockRotation);
        // The new row is built before the old one is deleted. After that toggle points at a
        // deleted button, which is why the switch is looked up again.
        row.reset(PlumettaPropertyRows::build(QStringLiteral("LockRotationProperty"), r, {}));
        // Still on, because the element as a whole is locked; only the element's own rotation flag
        // was turned off.
        QVERIFY(row->findChild<QAbstractButton*>(QStringLiteral("switch"))->isChecked());
    }

    // The objects section: the shown element unlocks from its row, another element's row selects it.
    void objectsSection()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r","locked":true},{"type":"ellipse","id":"e","name":"Oval"})")),
            QStringLiteral("r")));
        QTRY_VERIFY(host.panel->row(QStringLiteral("_LockPropertySelected")));
        auto* mine = host.panel->row(QStringLiteral("_LockPropertySelected"));
        // The rectangle has no name, so the row falls back on its type. The ellipse below has one
        // and shows "Oval".
        QCOMPARE(mine->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("rectangle"));
        mine->findChild<QToolButton*>(QStringLiteral("lock"))->click();
        QVERIFY(!host.element()->properties()->locked);
        // The name row is missing for a locked element, so its return shows that the panel was
        // rebuilt after the unlock.
        QTRY_VERIFY(host.panel->rows(0).contains(QStringLiteral("NameProperty")));
        QTRY_VERIFY(host.panel->row(QStringLiteral("_LockPropertyUnselected")));
        QWidget* other = host.panel->row(QStringLiteral("_LockPropertyUnselected"));
        QCOMPARE(other->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("Oval"));
        host.host.messages.clear();
        QTest::mouseClick(other->findChild<QLabel*>(QStringLiteral("select")), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(host.panel->shown() && host.panel->shown()->id() == QStringLiteral("e"));
        // The old selection is cleared before the new one is made. Only the first two actions are
        // compared, so others may follow them.
        QCOMPARE(host.host.messages.filter(QStringLiteral("action: ")).mid(0, 2),
            QStringList({ "action: UnselectAllAction()", "action: SelectByIdAction(id: e)" }));
    }

    // The name dialog: OK with an emptied input sets the empty name, shown as "--"; the text dialog sends its text
    // after Cancel as well.
    void nameAndTextDialogs()
    {
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"text","id":"t","name":"Kop","textStatic":"vast"})")), QStringLiteral("t")));
        QTRY_VERIFY(host.in<QLabel>(QStringLiteral("NameProperty"), QStringLiteral("value")));
        QTest::mouseClick(host.in<QLabel>(QStringLiteral("NameProperty"), QStringLiteral("value")), Qt::LeftButton);
        QDialog* dialog = openDialog();
        QVERIFY(dialog);
        auto* edit = dialog->findChild<QLineEdit*>();
        QCOMPARE(edit->text(), QStringLiteral("Kop"));
        edit->clear();
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QTRY_COMPARE(host.element()->properties()->name, QString());
        QTRY_VERIFY(host.in<QLabel>(QStringLiteral("NameProperty"), QStringLiteral("value"))
            && host.in<QLabel>(QStringLiteral("NameProperty"), QStringLiteral("value"))->text() == QStringLiteral("--"));

        // Starts the log afresh, so that the action found at the end must come from the text
        // dialog.
        host.host.messages.clear();
        QTest::mouseClick(host.in<QLabel>(QStringLiteral("StaticTextProperty"), QStringLiteral("value")), Qt::LeftButton);
        dialog = openDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("anders"));
        // Unlike the name dialog, this one reports on Cancel too, so whoever handles the action
        // cannot take it as a sign that OK was pressed.
        dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        QTRY_VERIFY(host.host.messages.contains(QStringLiteral("action: UpdateStaticTextByIdAction(id: t)")));
    }

    // Enter in the input leaves the text dialog open with what was typed; on a button reached by Tab, Enter and
    // Return press that button. The panel then shows the text that the canvas set.
    void textDialogKeys_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("set");
        // Two keys times three targets gives six rows. An empty button name means that the key
        // goes to the input itself, and set is the static text expected afterwards.
        for (const auto& [name, key] : { std::pair { "Return", Qt::Key_Return }, std::pair { "Enter", Qt::Key_Enter } }) {
            QTest::addRow("input, %s", name) << QString() << int(key) << QString();
            QTest::addRow("Cancel, %s", name) << QStringLiteral("cancel") << int(key) << QString();
            QTest::addRow("OK, %s", name) << QStringLiteral("ok") << int(key) << QStringLiteral("Nieuw");
        }
    }

    void textDialogKeys()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, set);
        PanelHost host;
        QVERIFY(host.show(
            page(QStringLiteral(R"({"type":"text","id":"t","text":"<span>eigen</span>"})")), QStringLiteral("t")));
        const auto shown = [&] { return host.in<QLabel>(QStringLiteral("StaticTextProperty"), QStringLiteral("value")); };
        QTRY_VERIFY(shown());
        // The row shows the static text only. The element has a text of its own, but textStatic is
        // empty and so shows as "--".
        QCOMPARE(shown()->text(), QStringLiteral("--"));
        QTest::mouseClick(shown(), Qt::LeftButton);
        QDialog* dialog = openDialog();
        QVERIFY(dialog);
        auto* edit = dialog->findChild<QLineEdit*>();
        // The input takes the focus by itself when the dialog opens. The typing and the Tab steps
        // below start from there.
        QTRY_VERIFY(edit->hasFocus());
        // The input and both buttons are whole: none is squeezed below its height, none reaches out of the dialog.
        for (QWidget* part : QList<QWidget*> { edit, dialog->findChild<QPushButton*>(QStringLiteral("cancel")),
                 dialog->findChild<QPushButton*>(QStringLiteral("ok")) }) {
            QVERIFY2(part->height() >= part->sizeHint().height(), qPrintable(part->objectName()));
            const QRect inDialog(part->mapTo(dialog, QPoint(0, 0)), part->size());
            QVERIFY2(dialog->rect().contains(inDialog), qPrintable(part->objectName()));
        }
        QTest::keyClicks(edit, QStringLiteral("Nieuw"));
        QWidget* target = button.isEmpty() ? static_cast<QWidget*>(edit) : dialog->findChild<QPushButton*>(button);
        QVERIFY(target);
        // Walks to the button as a user would. The limit of four steps ends the loop if Tab never
        // gets there, and the comparison after it then fails.
        for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != target; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // Qt tells the two keys apart: Key_Enter is the one on the keypad and comes with the
        // keypad modifier, Key_Return does not.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (button.isEmpty()) {
            // Closing takes Cancel or OK; until then nothing is sent.
            QVERIFY(dialog->isVisible());
            QCOMPARE(edit->text(), QStringLiteral("Nieuw"));
            QVERIFY(edit->hasFocus());
            QVERIFY(!host.host.messages.join(u'|').contains(QLatin1String("UpdateStaticTextByIdAction")));
            // The dialog is left open on purpose; cleanup() closes it.
            return;
        }
        QTRY_VERIFY(!dialog->isVisible());
        // After Cancel the text is still empty although "Nieuw" was typed, and the row goes on
        // showing "--"; after OK both hold the new text.
        QTRY_COMPARE(host.element()->properties()->textStatic, set);
        QTRY_VERIFY(shown() && shown()->text() == (set.isEmpty() ? QStringLiteral("--") : set));
    }

    void colourLabels_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("label");
        // A colour without a known name gets a question mark and its red, green and blue in
        // upper-case hex: 12, AB and 3F become "12AB3F".
        QTest::addRow("in no table") << QColor(0x12, 0xAB, 0x3F) << "?: 12AB3F";
    }
    void colourLabels()
    {
        QFETCH(QColor, color);
        QFETCH(QString, label);
        QCOMPARE(PlumettaPropertyRows::colorLabel(color), label);
    }

    void dutchTexts()
    {
        // Set before the panel is made, so that its labels and title are built in Dutch from the
        // start.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        PanelHost host;
        QVERIFY(host.show(page(QStringLiteral(R"({"type":"rectangle","id":"r"})")), QStringLiteral("r")));
        QTRY_VERIFY(host.in<QLabel>(QStringLiteral("AngleProperty"), QStringLiteral("label")));
        QCOMPARE(host.in<QLabel>(QStringLiteral("AngleProperty"), QStringLiteral("label"))->text(), QStringLiteral("Hoek (°)"));
        QCOMPARE(host.panel->title(), QStringLiteral("Rechthoek"));
        // The default locale belongs to the whole process, so later tests would otherwise get
        // Dutch texts too.
        QLocale::setDefault(QLocale(QLocale::English));
    }
};

QTEST_MAIN(TestPlumettaProperties)
#include "tst_plumetta_properties.moc"
