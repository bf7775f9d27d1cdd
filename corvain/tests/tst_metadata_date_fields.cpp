/*
 * Checks how the date editor and viewer turn a stored millisecond timestamp into a local calendar
 * date, and how the editor turns a picked date back into a timestamp. main() fixes the process
 * time zone before Qt starts, and the expected dates and local midnights depend on that. The tests
 * build a record and definition with dateField() and hand its parameters to a widget. Opening the
 * picker blocks the caller, so a test must queue its picker actions with whenPickerOpens() before
 * it triggers the browse action. Changes are counted through an int in the test that the field
 * points to.
 */
#include "metadata_fields.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_date_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_date_input.h"
#include "widgets/pickers/zv_date_picker_dialog.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_core/mixins/zv_formatters_mixin.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>

using namespace MetadataFields;

namespace {

// Tokyo keeps UTC+9 all year: a moment late in the evening UTC is the next day there.
constexpr const char* kZone = "Asia/Tokyo";

qint64 utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

QString tooltipOf(const QWidget* widget)
{
    const ZVTooltip* tooltip = widget ? ZVTooltip::of(widget) : nullptr;
    return tooltip ? tooltip->message() : QStringLiteral("<none>");
}

// The value the editor must hold after a pick. In Tokyo, midnight of 1 May 2024 is 15:00 UTC on 30
// April, so this differs from utc(2024, 5, 1).
qint64 localMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// Runs with the picker that the next call opens, once it is shown; the picker is closed afterwards if still open.
void whenPickerOpens(std::function<void(ZVDatePickerDialog*)> act, bool* opened = nullptr)
{
    // The zero timer waits for an event loop. When the browse action opens the modal picker, the
    // picker's own loop fires it while the caller is still blocked. It fires once: if no picker is
    // visible then, act is not run and *opened keeps its value. Whatever act captures by
    // reference, and opened itself, must live until the timer has fired.
    QTimer::singleShot(0, [act, opened] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<ZVDatePickerDialog*>(widget);
            if (!picker || !picker->isVisible())
                continue;
            if (opened)
                *opened = true;
            act(picker);
            // A picker left open would keep the caller blocked and the test would hang.
            if (picker->isVisible())
                picker->reject();
            return;
        }
    });
}

} // namespace

// The date editor and viewer in a time zone ahead of UTC, with the modal picker driven through its widgets.
class TstMetadataDateFields : public QObject
{
    Q_OBJECT

    LocaleModelFixture m_locale;

    // The record and the definition must use the same key, "datum", for the stored value to reach
    // the widget. The settings are JSON text, for example a defaultValue.
    static Field dateField(const JsonValue& stored, const QString& settings = QStringLiteral("{}"))
    {
        return Field { recordWith(QStringLiteral("datum"), stored), definition(QStringLiteral("datum"), settings) };
    }

private slots:
    void initTestCase()
    {
        // Proves that the zone set in main() took effect: 22:30 UTC on 6 March is 07:30 on 7 March
        // in Tokyo. Without it, later failures would look like widget errors.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(utc(2024, 3, 6, 22, 30)).date(), QDate(2024, 3, 7));
        m_locale.setUp();
    }

    void cleanupTestCase() { m_locale.tearDown(); }

    // Qt Test runs this before each test function and data row, so the Dutch locale set in
    // dutchTexts() does not leak into other tests.
    void init() { m_locale.model->setLocale(QStringLiteral("en_US")); }

    void shownDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("value");
        // The UTC date and the local date differ at this moment, so formatting in UTC would show
        // 2024-03-06 and fail the rows that use it.
        const qint64 evening = utc(2024, 3, 6, 22, 30);
        QTest::newRow("nothing") << "<null>" << "{}" << "--" << qint64(0);
        QTest::newRow("local noon of 7 March") << QString::number(utc(2024, 3, 7, 3)) << "{}" << "2024-03-07"
                                               << utc(2024, 3, 7, 3);
        QTest::newRow("late evening UTC is the next day here") << QString::number(evening) << "{}" << "2024-03-07"
                                                               << evening;
        QTest::newRow("zero") << "0" << "{}" << "--" << qint64(0);
        // One day before the epoch. The negative number is kept as the value, although the label
        // shows no date and the clear button is hidden.
        QTest::newRow("before 1970") << "-86400000" << "{}" << "--" << qint64(-86400000);
        QTest::newRow("default") << "<null>" << QStringLiteral(R"({"defaultValue": %1})").arg(evening) << "2024-03-07"
                                 << evening;
        // 1709769600000 is 00:00 UTC on 7 March 2024, 09:00 in Tokyo. The fraction is dropped, not
        // rounded up to the next millisecond.
        QTest::newRow("a decimal is cut") << "1709769600000.9" << "{}" << "2024-03-07" << qint64(1709769600000);
        // A stored text that holds a number counts as that number. The same text passed to
        // setValue() gives 0, see setValue_data().
        QTest::newRow("a text of a number") << "text:1709769600000" << "{}" << "2024-03-07" << qint64(1709769600000);
        QTest::newRow("a written-out date") << "text:7 maart 2024" << "{}" << "--" << qint64(0);
    }

    void shownDate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QString, shown);
        QFETCH(qint64, value);
        Field field = dateField(cell(stored), settings);
        ZVMetadataEditorDateInput editor(QString(), field.parameters());
        QCOMPARE(editor.dateLabel()->shownText(), shown);
        QCOMPARE(editor.getValue(), JsonValue(value));
        // isHidden() reports the button's own hidden flag, so it works here without showing the
        // editor. isVisible() would be false for any child of an unshown window.
        QCOMPARE(editor.clearButton()->isHidden(), value <= 0);
        ZVMetadataViewerDateInput viewer(QString(), field.parameters());
        QCOMPARE(viewer.value(), value);
        QCOMPARE(viewer.label()->shownText(), shown);
        // The format is the tooltip also without a date.
        QVERIFY(viewer.label()->textWidget());
        QCOMPARE(tooltipOf(viewer.label()->textWidget()), QStringLiteral("YYYY-MM-DD"));
        QCOMPARE(tooltipOf(editor.dateLabel()->textWidget()), QStringLiteral("YYYY-MM-DD"));
    }

    void clearing()
    {
        int changes = 0;
        Field field = dateField(utc(2024, 3, 7, 3));
        field.changes = &changes;
        ZVMetadataEditorDateInput editor(QString(), field.parameters());
        // The editor must be shown first, because isVisible() also needs visible parents.
        editor.show();
        QVERIFY(editor.clearButton()->isVisible());
        QTest::mouseClick(editor.clearButton(), Qt::LeftButton);
        QCOMPARE(changes, 1);
        QCOMPARE(editor.getValue(), JsonValue(qint64(0)));
        QCOMPARE(editor.dateLabel()->shownText(), QStringLiteral("--"));
        // Clearing stores 0, which counts as no date, so the button that did it disappears.
        QVERIFY(editor.clearButton()->isHidden());
        // The record is the owner's to write.
        QCOMPARE(field.entity[QStringLiteral("datum")], JsonValue(utc(2024, 3, 7, 3)));
    }

    void picking_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QDate>("opensOn");
        QTest::addColumn<QDate>("pick");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("picked: local midnight")
            << utc(2024, 3, 6, 22, 30) << QDate(2024, 3, 7) << QDate(2024, 5, 1) << true;
        QTest::newRow("cancelled") << utc(2024, 3, 6, 22, 30) << QDate(2024, 3, 7) << QDate(2024, 5, 1) << false;
        // In Tokyo, -5 is still 08:59:59.995 on 1 January 1970, a date inside the calendar's
        // range, yet today is expected: a negative number does not count as a date. The picked 2
        // January has its local midnight at 54000000, above zero, as the label and clear button
        // checks in picking() need.
        QTest::newRow("before 1970 opens on today") << qint64(-5) << QDate::currentDate() << QDate(1970, 1, 2) << true;
        // 2150 lies past the calendar's maximum, so the selection is held at 1 January 2100.
        QTest::newRow("after the last date opens on it")
            << utc(2150, 6, 1) << QDate(2100, 1, 1) << QDate(2099, 12, 31) << true;
    }

    void picking()
    {
        QFETCH(qint64, stored);
        QFETCH(QDate, opensOn);
        QFETCH(QDate, pick);
        QFETCH(bool, confirm);
        int changes = 0;
        Field field = dateField(stored);
        field.changes = &changes;
        ZVMetadataEditorDateInput editor(QString(), field.parameters());
        editor.show();
        QDate openedOn;
        QString help;
        QString cancel;
        QDate first;
        QDate last;
        bool opened = false;
        // The lambda only copies values out. A failing QCOMPARE inside it would return from the
        // lambda alone, and the test would run on.
        whenPickerOpens(
            [&](ZVDatePickerDialog* picker) {
                // Read before setSelectedDate() below replaces the initial selection.
                openedOn = picker->calendar()->selectedDate();
                help = picker->helpLabel()->text();
                cancel = picker->cancelButton()->text();
                first = picker->calendar()->minimumDate();
                last = picker->calendar()->maximumDate();
                picker->calendar()->setSelectedDate(pick);
                QTest::mouseClick(confirm ? picker->confirmButton() : picker->cancelButton(), Qt::LeftButton);
            },
            &opened);
        // Returns once the picker has closed, so the captured values are filled in by the next
        // line.
        QTest::mouseClick(editor.browseButton(), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(openedOn, opensOn);
        QCOMPARE(help, QStringLiteral("Select date"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QCOMPARE(first, QDate(1970, 1, 1));
        QCOMPARE(last, QDate(2100, 1, 1));
        QCOMPARE(changes, confirm ? 1 : 0);
        // A confirmed pick drops the old time of day: 07:30 local on 7 March becomes 00:00 local
        // on 1 May. Cancelling keeps the stored timestamp to the millisecond and reports no
        // change.
        QCOMPARE(editor.timestamp(), confirm ? localMidnight(pick) : stored);
        if (confirm) {
            QCOMPARE(editor.dateLabel()->shownText(), pick.toString(QStringLiteral("yyyy-MM-dd")));
            QVERIFY(!editor.clearButton()->isHidden());
        }
    }

    void dutchTexts()
    {
        // Set before the editor is built, so its tooltips are Dutch from the start.
        m_locale.model->setLocale(QStringLiteral("nl_NL"));
        ZVMetadataEditorDateInput editor(QString(), dateField(utc(2024, 3, 7, 3)).parameters());
        editor.show();
        QCOMPARE(tooltipOf(editor.clearButton()), QStringLiteral("Wissen"));
        QCOMPARE(tooltipOf(editor.browseButton()), QStringLiteral("Selecteer een datum"));
        QString help;
        QString cancel;
        QLocale::Language language = QLocale::AnyLanguage;
        // Nothing here closes the picker, so whenPickerOpens() rejects it. No opened flag is
        // needed: without a picker the texts stay empty and the comparisons fail.
        whenPickerOpens([&](ZVDatePickerDialog* picker) {
            help = picker->helpLabel()->text();
            cancel = picker->cancelButton()->text();
            language = picker->calendar()->locale().language();
        });
        editor._ON_Browse();
        QCOMPARE(help, QStringLiteral("Selecteer datum"));
        QCOMPARE(cancel, QStringLiteral("Annuleren"));
        QCOMPARE(language, QLocale::Dutch);
    }

    void disabledIsInert()
    {
        int changes = 0;
        Field field = dateField(utc(2024, 3, 7, 3));
        field.changes = &changes;
        field.disabled = true;
        ZVMetadataEditorDateInput editor(QString(), field.parameters());
        editor.show();
        QVERIFY(editor.clearButton()->isDisabledState());
        QVERIFY(editor.browseButton()->isDisabledState());
        QCOMPARE(ZVDisabled::appliedOpacity(editor.dateLabel()->textWidget()), 0.5);
        bool opened = false;
        // If the disabled button did open a picker, this would record it and close it, so the test
        // would fail instead of hang.
        whenPickerOpens([](ZVDatePickerDialog*) { }, &opened);
        QTest::mouseClick(editor.browseButton(), Qt::LeftButton);
        QTest::mouseClick(editor.clearButton(), Qt::LeftButton);
        // Lets the queued callback run while opened still exists. With no picker to block on, the
        // clicks need not have run an event loop.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(changes, 0);
        QCOMPARE(editor.timestamp(), utc(2024, 3, 7, 3));
    }

    void setValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("timestamp");
        QTest::newRow("whole number") << "1709769600000" << qint64(1709769600000);
        QTest::newRow("decimal cut toward zero") << "1.9" << qint64(1);
        // Rounding down would give -2 here.
        QTest::newRow("negative decimal cut toward zero") << "-1.9" << qint64(-1);
        QTest::newRow("a text of a date") << "text:2024-03-07" << qint64(0);
        QTest::newRow("a text of a number") << "text:1709769600000" << qint64(0);
        QTest::newRow("none") << "<null>" << qint64(0);
    }

    void setValue()
    {
        QFETCH(QString, value);
        QFETCH(qint64, timestamp);
        int changes = 0;
        // Starts from a real date, so a result of 0 shows that an unusable value replaces the old
        // one instead of being ignored.
        Field field = dateField(utc(2020, 1, 1, 3));
        field.changes = &changes;
        ZVMetadataEditorDateInput editor(QString(), field.parameters());
        editor.setValue(cell(value));
        QCOMPARE(editor.getValue(), JsonValue(timestamp));
        QCOMPARE(editor.dateLabel()->shownText(), ZVFormattersMixin::formatDate(timestamp));
        // A value set from code is not reported as a change, unlike a click on the clear button or
        // a confirmed pick.
        QCOMPARE(changes, 0);
    }

    void inactiveViewerFaded()
    {
        Field field = dateField(utc(2024, 3, 7, 3));
        // An inactive record fades the date to the same 0.5 opacity as a disabled editor, but the
        // date is still formatted.
        field.entity.setActive(0);
        ZVMetadataViewerDateInput viewer(QString(), field.parameters());
        QCOMPARE(viewer._dateFormatter(), QStringLiteral("2024-03-07"));
        QCOMPARE(ZVDisabled::appliedOpacity(viewer.label()->textWidget()), 0.5);
    }
};

int main(int argc, char** argv)
{
    // Must come before anything that works with local time. tzset() makes the C library read the
    // new TZ value.
    qputenv("TZ", kZone);
    tzset();
    QApplication application(argc, argv);
    TstMetadataDateFields test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metadata_date_fields.moc"
