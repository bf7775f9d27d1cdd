/*
 * Checks ZVLabel and the pieces around it: the text rules, the text, swatch and tree widgets,
 * tooltips, dimming, locale texts and border decorations. Slots ending in _data fill a table of
 * rows, and Qt Test runs the slot of the same name once per row. Much of the proof is by
 * comparison: a label that paints its own text, or a ZVText that fades or wraps, is held against a
 * plain reference by size hints and by grabbed pixels. Labels take their text from a callback, so
 * tests that recycle one change a shared string, call refresh() and look at which child widget is
 * left. Application-wide style sheets are undone by a scope guard, so rows and slots do not affect
 * one another through them.
 */
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <pkg_locale/model/zv_locale_model.h>

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Registers ViewType with the meta-type system, which QTest::addColumn and QFETCH use to store and
// fetch values. whatPaintsItsOwnText_data has such a column; refreshFollowsTheText carries the
// view as an int and casts it back.
Q_DECLARE_METATYPE(ViewType)

class TstZVLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tooltipRule_data()
    {
        // A QVariant rather than a QString, so that a row can say "no tooltip at all" (invalid) as
        // well as "a blank tooltip".
        QTest::addColumn<QVariant>("tooltip");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QVariant() << "Naam" << false;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << "Naam" << false;
        QTest::newRow("placeholder") << QVariant(QStringLiteral("--")) << "Naam" << false;
        QTest::newRow("placeholder with dot") << QVariant(QStringLiteral("--.")) << "Naam" << false;
        // Case is ignored in the comparison with the text: "NAAM" over "Naam" tells the reader
        // nothing new, so no tooltip is shown.
        QTest::newRow("same ignoring case") << QVariant(QStringLiteral("NAAM")) << "Naam" << false;
        QTest::newRow("different") << QVariant(QStringLiteral("Volledige naam")) << "Naam" << true;
    }

    void tooltipRule()
    {
        QFETCH(QVariant, tooltip);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        // toString() of an invalid QVariant is an empty string, which would turn the "absent" row
        // into another blank one. Mapping it to nullopt keeps the two cases apart.
        const auto given = tooltip.isValid() ? std::optional<QString>(tooltip.toString()) : std::nullopt;
        QCOMPARE(ZVLabelRules::hasTooltip(given, text), shown);
    }

    void cutAndSpacing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("expected");
        const QString hundred(100, u'x');
        // The dots come on top of the limit: 100 characters become 64 plus "...", 67 in all. The
        // next row pins the boundary, where exactly 64 characters stay whole and get no dots.
        QTest::newRow("table cuts at 64") << hundred << true << QString(64, u'x') + QStringLiteral("...");
        QTest::newRow("table keeps 64") << QString(64, u'x') << true << QString(64, u'x');
        QTest::newRow("tile keeps the whole text") << hundred << false << hundred;
        // Between letters, "--" marks a place where a tile may break the word and becomes a soft
        // hyphen (U+00AD). Two rows bound this: a text that is just "--" is the placeholder and
        // stays, and a table keeps the dashes as they are.
        QTest::newRow("tile soft hyphen") << "Voor--beeld" << false << QStringLiteral("Voor\u00ADbeeld");
        QTest::newRow("placeholder stays") << "--" << false << "--";
        QTest::newRow("table has no soft hyphen") << "Voor--beeld" << true << "Voor--beeld";
        // JSON gets a space after each colon and comma outside a tile as well: this row has table
        // off, the next one has it on.
        QTest::newRow("json spaced") << R"({"a":1,"b":"c"})" << false << R"({"a": 1, "b": "c"})";
        QTest::newRow("json list spaced") << R"(["a","b"])" << true << R"(["a", "b"])";
    }

    void cutAndSpacing()
    {
        QFETCH(QString, text);
        QFETCH(bool, table);
        QFETCH(QString, expected);
        QCOMPARE(ZVLabelRules::transformed(text, table), expected);
    }

    void formRendering()
    {
        // An array gets one top-level item named "array", however many elements it holds: two
        // here, yet the count is 1.
        ZVLabel array([] { return QStringLiteral("[1,2]"); }, ViewType::form);
        QVERIFY(array.treeWidget());
        QCOMPARE(array.treeWidget()->topLevelItemCount(), 1);
        QCOMPARE(array.treeWidget()->topLevelItem(0)->text(0), QStringLiteral("array"));

        // Members are shown in the order the record holds them, and 5.0 stays a real.
        ZVLabel ordered([] { return QStringLiteral("{\"z\": 5.0, \"a\": {\"y\": \"t\", \"b\": 1}}"); }, ViewType::form);
        const QTreeWidget* tree = ordered.treeWidget();
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("z"));
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("5.0"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("y"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("t"));
        QCOMPARE(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("b"));

        // The braces make it look like JSON, but it does not parse. The label must then fall back
        // to a text widget with the text unchanged, not show an empty tree.
        ZVLabel broken([] { return QStringLiteral("{not json}"); }, ViewType::form);
        QVERIFY(broken.textWidget());
        QCOMPARE(broken.shownText(), QStringLiteral("{not json}"));

        ZVLabel swatch([] { return QStringLiteral("#fff"); }, ViewType::form);
        QVERIFY(swatch.swatchWidget());
        // The label is not in a layout or shown, so it is given a size by hand; the pixel
        // positions read below depend on it.
        swatch.resize(60, 20);
        const QImage image = swatch.swatchWidget()->grab().toImage();
        // grab() returns device pixels, so logical positions are scaled first: with a ratio of 2,
        // the point (12, 9) is read at (24, 18). At this height the colour itself lies at x = 12,
        // while x = 4 is still black.
        QCOMPARE(image.pixelColor(12 * image.devicePixelRatio(), 9 * image.devicePixelRatio()), QColor(Qt::white));
        QCOMPARE(image.pixelColor(4 * image.devicePixelRatio(), 9 * image.devicePixelRatio()), QColor(Qt::black));

        // Server text is never read as markup.
        ZVLabel markup([] { return QStringLiteral("<b>vet</b>"); }, ViewType::form);
        QCOMPARE(markup.textWidget()->textFormat(), Qt::PlainText);
        QCOMPARE(markup.textWidget()->text(), QStringLiteral("<b>vet</b>"));
    }

    // The "shows" column names the one form expected: "painted" by the label itself, or a "text"
    // or "swatch" child. From "right to left" on, the rows stay in a table and differ from the
    // first row in a single respect, so a failing row points at the condition that broke.
    void whatPaintsItsOwnText_data()
    {
        QTest::addColumn<ViewType>("view");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<QString>("shows");
        const QString name = QStringLiteral("Rij 12 veld 3");
        QTest::newRow("table") << ViewType::table << name << QString() << false << false << "painted";
        QTest::newRow("grid") << ViewType::grid << name << QString() << false << false << "painted";
        QTest::newRow("markup in a table") << ViewType::table << "<b>vet</b>" << QString() << false << false << "painted";
        QTest::newRow("form") << ViewType::form << name << QString() << false << false << "text";
        QTest::newRow("tile") << ViewType::tile << name << QString() << false << false << "text";
        QTest::newRow("right to left") << ViewType::table << "\u05E9\u05DC\u05D5\u05DD" << QString() << false << false
                                       << "text";
        QTest::newRow("two lines") << ViewType::table << "een\ntwee" << QString() << false << false << "text";
        QTest::newRow("a tab") << ViewType::table << "een\ttwee" << QString() << false << false << "text";
        QTest::newRow("a tooltip") << ViewType::table << name << "Uitleg" << false << false << "text";
        QTest::newRow("dimmed") << ViewType::table << name << QString() << true << false << "text";
        QTest::newRow("a colour of its own") << ViewType::table << name << QString() << false << true << "text";
        QTest::newRow("a colour value") << ViewType::table << "#FF0000" << QString() << false << false << "swatch";
    }

    // A table or grid paints a plain line itself; whatever needs more than that keeps its widget.
    void whatPaintsItsOwnText()
    {
        QFETCH(ViewType, view);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(bool, disabled);
        QFETCH(bool, coloured);
        QFETCH(QString, shows);
        // An empty tooltip or a false "coloured" leaves that option at its default instead of
        // setting an empty value, so plain rows test a label with nothing extra asked of it.
        ZVLabelOptions options { .disabled = disabled };
        if (!tooltip.isEmpty())
            options.tooltip = [tooltip] { return tooltip; };
        if (coloured)
            options.style.color = QColor(0x33, 0x66, 0x99);
        ZVLabel label([text] { return text; }, view, options);
        // The three checks together demand exactly one form. For "painted", for instance, both
        // widget getters must return null, so a label cannot paint its text and keep a child
        // showing it as well.
        QCOMPARE(label.paintsText(), shows == QLatin1String("painted"));
        QCOMPARE(bool(label.textWidget()), shows == QLatin1String("text"));
        QCOMPARE(bool(label.swatchWidget()), shows == QLatin1String("swatch"));
        // A swatch label has no text widget and does not paint its text, so there is nothing for
        // the text and accessibility checks below to look at.
        if (shows == QLatin1String("swatch"))
            return;
        QCOMPARE(label.shownText(), text);
        // A screen reader reads the same text either way.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(
            label.paintsText() ? static_cast<QWidget*>(&label) : label.textWidget());
        QVERIFY(read);
        // A painted label has to answer as static text itself, because it has no text child that
        // could do so.
        QCOMPARE(read->role(), QAccessible::StaticText);
        QCOMPARE(read->text(QAccessible::Name), text);
    }

    // A recycled table label takes a widget for a text it cannot paint, and paints again the next plain one, showing
    // what a new label would.
    void recycledLabelPaintsWhatItCan()
    {
        // The callbacks copy the shared pointer, not the string. Assigning through it changes what
        // this label, and any fresh one built later, reads.
        auto text = std::make_shared<QString>(QStringLiteral("Rij 1"));
        QWidget parent;
        auto* label = new ZVLabel([text] { return *text; }, ViewType::table, {}, &parent);
        label->setFixedSize(160, 42);
        parent.resize(200, 50);
        parent.show();
        QVERIFY(label->paintsText());
        // Builds a new label from the same source at the same size in a window of its own, then
        // compares form, text and pixels. Anything a recycled label keeps from its previous text
        // shows up as a difference. The window lives on the stack, so it and its label are gone
        // before the next comparison.
        const auto showsAsNew = [&] {
            QWidget beside;
            auto* fresh = new ZVLabel([text] { return *text; }, ViewType::table, {}, &beside);
            fresh->setFixedSize(label->size());
            beside.resize(parent.size());
            beside.show();
            QVERIFY(QTest::qWaitForWindowExposed(&beside));
            // Sizes settle through the event loop once the window is shown. Polling until they
            // match keeps the image comparison from running on a half laid out label.
            QTRY_COMPARE(fresh->size(), label->size());
            QCOMPARE(label->paintsText(), fresh->paintsText());
            QCOMPARE(label->shownText(), fresh->shownText());
            QCOMPARE(label->grab().toImage(), fresh->grab().toImage());
        };
        *text = QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD");
        label->refresh();
        QVERIFY(!label->paintsText() && label->textWidget());
        // The text widget was created inside refresh() and gets its place later. The test waits
        // until it fills the label, as a grab before that would show it in the wrong spot.
        QTRY_COMPARE(label->textWidget()->geometry(), label->rect());
        showsAsNew();
        *text = QStringLiteral("Rij 3");
        label->refresh();
        // Painting again is not enough: the text widget has to be gone too, or the line would be
        // there twice, once painted and once in the child.
        QVERIFY(label->paintsText() && !label->textWidget());
        showsAsNew();
        *text = QStringLiteral("#00FF00");
        label->refresh();
        QVERIFY(!label->paintsText() && label->swatchWidget());
    }

    // Every row has two texts, since the second goes through refresh() and must replace whatever
    // was measured for the first. "fades" goes from a long text to a short one, and the last row
    // from a short text to a longer one.
    void paintedTextLooksAsItsWidgetDid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("boldParent");
        QTest::newRow("fits") << QStringLiteral("Rij 12 veld 3") << QStringLiteral("Rij 13") << 200 << false;
        QTest::newRow("fades") << QStringLiteral("Een lang omschreven archiefstuk 100005 met een lange naam")
                               << QStringLiteral("Kort") << 120 << false;
        // Mixes accents, Chinese characters, a combining accent and a symbol, which a single font
        // often lacks. Widths must still agree when glyphs come from fallback fonts.
        QTest::newRow("other scripts") << QStringLiteral("Caf\u00E9 \u6771\u4EAC \u00E9\u0301 \u2705")
                                       << QStringLiteral("\u00DCberstra\u00DFe 1.234,50 \u20AC") << 90 << false;
        QTest::newRow("in a parent of another font")
            << QStringLiteral("Rij 12 veld 3") << QStringLiteral("Een langere tekst dan het vak breed is") << 110 << true;
    }

    // A label that paints its text measures and shows it as the text widget in a layout it held before, after a
    // new text too.
    void paintedTextLooksAsItsWidgetDid()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, width);
        QFETCH(bool, boldParent);
        QWidget parent;
        // The font is set on the parent, not on the label, so the label must pick it up by
        // inheritance just as the reference text beside it does.
        if (boldParent) {
            QFont font = parent.font();
            font.setBold(true);
            font.setPixelSize(17);
            parent.setFont(font);
        }
        auto shown = std::make_shared<QString>(text);
        auto* label = new ZVLabel([shown] { return *shown; }, ViewType::table, {}, &parent);
        auto* before = new QWidget(&parent);
        auto* box = new QHBoxLayout(before);
        // A layout's default margins would be added to the size hint of the reference, and the
        // label has none to match them.
        box->setContentsMargins(0, 0, 0, 0);
        auto* widget = new ZVText(text, { .fade = true, .softWrap = false });
        box->addWidget(widget);
        // Compares size hints first and pixels second, at one shared size. The label and the
        // reference are siblings that no layout manages, so both are resized by hand.
        const auto same = [&] {
            QVERIFY(label->paintsText());
            QCOMPARE(label->sizeHint(), before->sizeHint());
            QCOMPARE(label->minimumSizeHint(), before->minimumSizeHint());
            QCOMPARE(label->textWidth(), widget->sizeHint().width());
            label->resize(width, 42);
            before->resize(width, 42);
            QCOMPARE(label->grab().toImage(), before->grab().toImage());
        };
        same();
        // A failing check inside the lambda returns from the lambda alone. Without this test the
        // slot would go on to the second text and report follow-on failures.
        if (QTest::currentTestFailed())
            return;
        *shown = after;
        // The label reads the new text through its callback, while the reference has to be told
        // directly.
        label->refresh();
        widget->setText(after);
        QCOMPARE(label->shownText(), after);
        same();
    }

    // Rows are chosen for what can upset a measured width or a drawn line: spaces at either end,
    // accents, fallback fonts, right to left text and markup characters.
    void fadingTextMeasuresAndDrawsAsALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("plain") << QStringLiteral("Rij 12 veld 3") << QString();
        QTest::newRow("accents") << QStringLiteral("Caf\u00E9 \u00DCberstra\u00DFe") << QString();
        QTest::newRow("trailing spaces") << QStringLiteral("Naam   ") << QString();
        QTest::newRow("leading spaces") << QStringLiteral("  Naam") << QString();
        QTest::newRow("digits and signs") << QStringLiteral("1.234,50 \u20AC (incl.)") << QString();
        QTest::newRow("other scripts") << QStringLiteral("\u6771\u4EAC \u00E9\u0301 \u2705") << QString();
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << QString();
        QTest::newRow("markup stays text") << QStringLiteral("<b>vet</b>") << QString();
        // The QLabel selector also matches ZVText, which derives from it. Padding and font size
        // from a sheet must therefore count in its own measuring as they do in a label's.
        QTest::newRow("style sheet colour and padding")
            << QStringLiteral("Rij 12 veld 3") << QStringLiteral("QLabel { color: #336699; padding: 3px 5px; font-size: 15px; }");
    }

    // A fading text measures and paints its line itself, once per text and font; what it shows must be what a
    // label shows, after a new text and a new font too.
    void fadingTextMeasuresAndDrawsAsALabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, styleSheet);
        qApp->setStyleSheet(styleSheet);
        // The sheet applies to the whole application and the check macros return early on failure.
        // The guard restores it on every way out, so later rows and slots are not styled by this
        // one.
        const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        ZVText fading(QStringLiteral("Eerst"), { .fade = true, .softWrap = false });
        QLabel label;
        // With QLabel's default format, "<b>vet</b>" would be taken for rich text and the
        // reference would show a bold word instead of the characters.
        label.setTextFormat(Qt::PlainText);
        const auto same = [&](const QString& shown) {
            fading.setText(shown);
            label.setText(shown);
            label.setFont(fading.font());
            QCOMPARE(fading.sizeHint(), label.sizeHint());
            // Twenty pixels more than the text asks for, so nothing overflows and a plain label is
            // a fair reference. Fading has tests of its own below.
            const QSize size(fading.sizeHint().width() + 20, 44);
            fading.resize(size);
            label.resize(size);
            QCOMPARE(fading.grab().toImage(), label.grab().toImage());
        };
        (void)fading.grab();
        // The widget has already been grabbed with "Eerst", so a width or line kept from that text
        // would show up in this first comparison.
        same(text);
        if (QTest::currentTestFailed())
            return;
        same(text + QStringLiteral(" en meer"));
        if (QTest::currentTestFailed())
            return;
        // Back to the first text but with a larger font, so a measurement kept for the text
        // without regard to its font would be caught.
        QFont larger = fading.font();
        larger.setPixelSize(23);
        fading.setFont(larger);
        same(text);
    }

    void wrappedHeightFollowsTheTextAndItsLooks_data()
    {
        // The number picks the case in the switch of the test below, with 4 falling under default;
        // keep the two in step when adding a row.
        QTest::addColumn<int>("change");
        QTest::newRow("a new text") << 0;
        QTest::newRow("a larger font") << 1;
        QTest::newRow("margins") << 2;
        QTest::newRow("an indent") << 3;
        QTest::newRow("a style sheet's padding and size") << 4;
    }

    // The height a wrapped text keeps for a width must be a label's for what it shows now.
    void wrappedHeightFollowsTheTextAndItsLooks()
    {
        QFETCH(int, change);
        const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        const QString words = QStringLiteral("Een tekst die over een paar regels loopt als het vak smal is");
        ZVText wrapped(words, { .softWrap = true });
        QLabel label(words);
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        label.setFont(wrapped.font());
        const int before = label.heightForWidth(120);
        // More than a check of the starting point: it makes the widget work out its height at 120
        // once, so that a kept value exists before the change and could turn out stale.
        QCOMPARE(wrapped.heightForWidth(120), before);
        // These setters are not virtual, so calling them through a QLabel pointer runs the base
        // versions. ZVText has to notice the change by itself, even where a caller knows it just
        // as a QLabel.
        for (QLabel* each : { static_cast<QLabel*>(&wrapped), &label }) {
            switch (change) {
            case 0:
                each->setText(words + words);
                break;
            case 1: {
                QFont larger = each->font();
                larger.setPixelSize(25);
                each->setFont(larger);
                break;
            }
            case 2:
                // The side margins take 30 + 12 = 42 pixels, leaving 78 of the 120 for the words,
                // so the text needs more lines.
                each->setContentsMargins(30, 4, 12, 4);
                break;
            case 3:
                each->setIndent(40);
                break;
            default:
                // Both labels are styled by one application-wide sheet, so the second pass of the
                // loop sets the same sheet again. Its padding takes 50 of the 120 pixels.
                qApp->setStyleSheet(QStringLiteral("QLabel { padding: 6px 25px; font-size: 19px; }"));
                break;
            }
        }
        // If the change left the height as it was, a stale value would pass unnoticed, so each
        // change must be large enough to matter.
        QVERIFY(label.heightForWidth(120) != before);
        // The width 120 was asked for before the change and 300 was not, which covers both a
        // height that may have been kept and one worked out afresh.
        for (const int width : { 120, 300 })
            QCOMPARE(wrapped.heightForWidth(width), label.heightForWidth(width));
    }

    void overflowingTextFadesAtItsEnd()
    {
        ZVText fading(QStringLiteral("Een tekst die veel te lang is voor zijn vak"), { .fade = true, .softWrap = false });
        QLabel label(fading.text());
        label.setTextFormat(Qt::PlainText);
        label.setFont(fading.font());
        // Half the width the text asks for, so it is certain to overflow.
        const QSize size(fading.sizeHint().width() / 2, 44);
        fading.resize(size);
        label.resize(size);
        const QImage faded = fading.grab().toImage();
        const QImage cut = label.grab().toImage();
        const int right = faded.width() - 1;
        // The largest difference over the three colour channels, so one channel that is off cannot
        // be averaged away by the other two.
        const auto difference = [](QColor a, QColor b) {
            return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
        };
        int inked = 0;
        for (int y = 0; y < faded.height(); ++y) {
            // The text as a label draws it, up to where the fading begins; nothing at the very end.
            for (int x = 0; x < right - 40; ++x) {
                // The loop stops 40 pixels before the last column, a little ahead of the 32 pixel
                // fade. Up to there a difference of 2 per channel is allowed for rounding.
                QVERIFY2(difference(faded.pixelColor(x, y), cut.pixelColor(x, y)) <= 2, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                inked += cut.pixelColor(x, y) != cut.pixelColor(0, 0) ? 1 : 0;
            }
            // The last column must have one colour from top to bottom, which means no trace of a
            // letter is left there.
            QCOMPARE(faded.pixelColor(right, y), faded.pixelColor(right, 0));
        }
        // Two blank images would agree as well. Counting pixels that differ from the top left
        // corner proves that there was text to compare.
        QVERIFY(inked > 0);
    }

    void fadeIsTheLineMaskedAtItsEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QString longer = QStringLiteral("Een tekst die veel te lang is voor zijn vak");
        // An invalid QColor stands for "no colour given"; the test then leaves the style alone and
        // the default text colour is used.
        QTest::newRow("one line") << longer << QColor();
        QTest::newRow("coloured") << longer << QColor(0x19, 0x87, 0x54);
        // An alpha of 0x80 is about half. The fade has to multiply with it, not replace it, or the
        // start of the fade would look darker than the text before it.
        QTest::newRow("see-through colour") << longer << QColor(0x33, 0x66, 0x99, 0x80);
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "
                                                         "\u05D5\u05E2\u05D5\u05D3 \u05DE\u05E9\u05D4\u05D5")
                                       << QColor();
    }

    // An overflowing text shows what its whole line shows, laid on the background through a mask that fades from
    // 32 pixels before the end of its box to nothing at the end.
    void fadeIsTheLineMaskedAtItsEnd()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        ZVText::Options options { .fade = true, .softWrap = false };
        if (colour.isValid())
            options.style.color = colour;
        ZVText fading(text, options);
        // Same text and options, but wide enough that it does not fade; it supplies the untouched
        // line from which the expected picture is cut.
        ZVText whole(text, options);
        const int height = 44;
        whole.resize(whole.sizeHint().width() + 20, height);
        // At least 48 pixels, so that 16 or so remain in front of the 32 pixel fade. A text asking
        // for 60 would otherwise get a box of 30, narrower than the fade itself.
        fading.resize(std::max(48, whole.sizeHint().width() / 2), height);

        QImage masked;
        if (text.isRightToLeft()) {
            // Not a line of its own: the text as a painter puts it in the box.
            masked = QImage(fading.size(), QImage::Format_ARGB32_Premultiplied);
            masked.fill(Qt::transparent);
            QPainter painter(&masked);
            painter.setFont(fading.font());
            painter.setPen(fading.palette().color(fading.foregroundRole()));
            painter.drawText(fading.contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text);
        } else {
            QImage line(whole.size(), QImage::Format_ARGB32_Premultiplied);
            line.fill(Qt::transparent);
            // Empty render flags leave out the window background, so the image holds just the
            // letters on transparent pixels. With the background included, the mask would fade
            // that too.
            whole.render(&line, QPoint(), QRegion(), QWidget::RenderFlags());
            // Takes the part at the left that fits the box: for a box 150 wide, columns 0 to 149
            // of the full line.
            masked = line.copy(fading.rect());
        }
        {
            QPainter mask(&masked);
            // DestinationIn keeps what is already in the image, scaled by the alpha of what is
            // drawn over it. The black in the gradient therefore adds no colour; its alpha alone
            // counts.
            mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            // QRect::right() is the last column inside, not the edge after it. For a box of 150
            // without margins it is 149: the gradient runs from 117 to 149, is half gone at 133,
            // and a fill 33 wide covers the last column too.
            const qreal right = fading.contentsRect().right();
            QLinearGradient gradient(right - 32, 0, right, 0);
            gradient.setColorAt(0, Qt::black);
            gradient.setColorAt(1, Qt::transparent);
            mask.fillRect(QRectF(right - 32, 0, 33, height), gradient);
        }
        QImage expected(fading.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(fading.palette().color(fading.backgroundRole()));
        // The temporary painter ends with this statement, so the image can be read straight after.
        // The mask painter was closed by its own block for the same reason.
        QPainter(&expected).drawImage(0, 0, masked);

        const QImage shown = fading.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), expected.size());
        // Keeps the worst pixel and its place instead of stopping at the first difference, so the
        // failure message shows how far off the picture is and where.
        int worst = 0;
        QPoint where;
        int inked = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                const int difference = std::max(
                    { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
                if (difference > worst) {
                    worst = difference;
                    where = QPoint(x, y);
                }
                inked += b != expected.pixelColor(0, 0) ? 1 : 0;
            }
        }
        QVERIFY(inked > 0);
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
    }

    void tooltipColoursTheText()
    {
        ZVLabel with([] { return QStringLiteral("Naam"); }, ViewType::form,
            { .tooltip = [] { return QStringLiteral("Volledige naam"); } });
        // The colour is how a reader sees that there is a tooltip, so colour and tooltip are
        // checked together, here and in the opposite case below.
        QCOMPARE(with.textWidget()->palette().color(QPalette::WindowText), ZVLabel::tooltipColor);
        QVERIFY(ZVTooltip::of(with.textWidget()));
        QCOMPARE(ZVTooltip::of(with.textWidget())->message(), QStringLiteral("Volledige naam"));

        // Differs from the text in case alone, so by the rule in tooltipRule there is no tooltip,
        // and the text must not be coloured as if there were one.
        ZVLabel same([] { return QStringLiteral("Naam"); }, ViewType::form,
            { .tooltip = [] { return QStringLiteral("naam"); } });
        QVERIFY(!ZVTooltip::of(same.textWidget()));
        QVERIFY(same.textWidget()->palette().color(QPalette::WindowText) != ZVLabel::tooltipColor);
    }

    void refreshFollowsTheText_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("shows");
        QTest::newRow("plain to plain, tile")
            << int(ViewType::tile) << QStringLiteral("Rij 2") << QString() << QStringLiteral("text");
        QTest::newRow("plain to plain, form")
            << int(ViewType::form) << QStringLiteral("Rij 2") << QString() << QStringLiteral("text");
        QTest::newRow("plain to colour") << int(ViewType::tile) << QStringLiteral("#FF0000") << QString()
                                         << QStringLiteral("swatch");
        // JSON is tried in a form, where it becomes a tree.
        QTest::newRow("plain to JSON, form")
            << int(ViewType::form) << QStringLiteral("{\"a\": 1}") << QString() << QStringLiteral("tree");
        QTest::newRow("plain to one with a tooltip")
            << int(ViewType::tile) << QStringLiteral("Rij 2") << QStringLiteral("Uitleg") << QStringLiteral("tooltip");
    }

    // A recycled label shows its new text as a label made for it would.
    void refreshFollowsTheText()
    {
        QFETCH(int, view);
        QFETCH(QString, after);
        QFETCH(QString, tooltip);
        QFETCH(QString, shows);
        auto text = std::make_shared<QString>(QStringLiteral("Rij 1"));
        auto tip = std::make_shared<QString>();
        // The tooltip callback is set from the start but returns an empty string, which counts as
        // no tooltip. The label can therefore gain and lose one without being given new options.
        ZVLabel label([text] { return *text; }, ViewType(view), { .tooltip = [tip] { return *tip; } });
        ZVText* before = label.textWidget();
        QVERIFY(before);
        *text = after;
        *tip = tooltip;
        label.refresh();
        if (shows == QLatin1String("swatch")) {
            QVERIFY(label.swatchWidget() && !label.textWidget());
        } else if (shows == QLatin1String("tree")) {
            QVERIFY(label.treeWidget() && !label.textWidget());
        } else {
            QVERIFY(label.textWidget());
            QCOMPARE(label.shownText(), after);
            const bool tipped = shows == QLatin1String("tooltip");
            QCOMPARE(bool(ZVTooltip::of(label.textWidget())), tipped);
            QCOMPARE(label.textWidget()->palette().color(QPalette::WindowText) == ZVLabel::tooltipColor, tipped);
            // While plain text follows plain text, the same widget must be kept and given the new
            // text. The pointer comparison catches a label that rebuilds its child on each
            // refresh.
            if (!tipped)
                QCOMPARE(label.textWidget(), before);
        }
        // And back: the tooltip goes with the text that had it.
        *text = QStringLiteral("Rij 3");
        // Both sources are reset before the refresh. Starting from a swatch, a tree or a tooltip,
        // the label must come back to plain text with no colour left over.
        tip->clear();
        label.refresh();
        QVERIFY(label.textWidget());
        QCOMPARE(label.shownText(), QStringLiteral("Rij 3"));
        QVERIFY(!ZVTooltip::of(label.textWidget()));
        QVERIFY(label.textWidget()->palette().color(QPalette::WindowText) != ZVLabel::tooltipColor);
    }

    void hiddenAndUppercase()
    {
        ZVLabel hidden([] { return QStringLiteral("x"); }, ViewType::form, { .hidden = true });
        // A hidden label builds none of the three children, rather than building one and hiding
        // it.
        QVERIFY(!hidden.textWidget() && !hidden.swatchWidget() && !hidden.treeWidget());
        ZVLabel upper([] { return QStringLiteral("Opslaan"); }, ViewType::tile, { .uppercase = true });
        QCOMPARE(upper.shownText(), QStringLiteral("OPSLAAN"));
        // The label was not resized or put in a layout, so 220 is the width a tile label takes by
        // itself.
        QCOMPARE(upper.width(), 220);
    }

    void nestedDisabledDimsOnce()
    {
        QWidget root;
        auto* inner = new QWidget;
        auto* outer = new ZVDisabled(inner, true, &root);
        // Sits under the widget that the outer one wraps, so both states reach it. Dimming twice
        // would give 0.5 x 0.5 = 0.25; the inner one therefore applies 1.0 while the outer one
        // dims.
        auto* innerDisabled = new ZVDisabled(new QWidget, true, inner);
        QCOMPARE(ZVDisabled::appliedOpacity(outer), 0.5);
        QCOMPARE(ZVDisabled::appliedOpacity(innerDisabled), 1.0);
        // Leaving the dimming to the outer one does not make it enabled: it still lets mouse
        // events pass by.
        QVERIFY(innerDisabled->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Once the outer one is enabled, the inner one dims itself.
        outer->setDisabledState(false);
        // The inner one was not touched, so it has to learn of the change above it by itself.
        QCOMPARE(ZVDisabled::appliedOpacity(innerDisabled), 0.5);
        QVERIFY(!outer->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void labelFollowsLocale()
    {
        ZVLocaleModel::resetDefaultLocale();
        ZVLocaleModel model(nullptr);
        model.setLocale(QStringLiteral("nl_NL"));
        // The callback looks the text up again whenever it is called. A string fetched once and
        // captured would stay Dutch after the switch.
        ZVLabel label([] { return PkgWidgetsText::of().emptyUnbounded(); }, ViewType::form);
        label.show();
        QCOMPARE(label.shownText(), QStringLiteral("Voer een waarde in"));
        model.setLocale(QStringLiteral("en_US"));
        // refresh() is not called here: the label must react to the locale change itself, and the
        // check polls to give the event loop time for that.
        QTRY_COMPARE(label.shownText(), QStringLiteral("Enter a number"));
        QCOMPARE(PkgWidgetsText::of().outOfRange(QStringLiteral("1"), QStringLiteral("5")),
            QStringLiteral("Enter a number between 1 and 5"));
        // A locale passed in wins over the current one, which is English by now. A locale without
        // texts, such as de_DE below, throws instead of falling back to another language.
        QCOMPARE(PkgWidgetsText::of(QLocale(QStringLiteral("nl_NL"))).invalidNumber(QStringLiteral("x")),
            QStringLiteral("'x' is een ongeldige waarde"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)PkgWidgetsText::of(QLocale(QStringLiteral("de_DE"))));
    }

    void decorations()
    {
        // Rounds the two top corners by 10 and leaves the bottom ones square, with no border line
        // along the top.
        const ZVBoxDecoration topRound = ZVBorderDecoration::topRound(Qt::red);
        QCOMPARE(topRound.topLeftRadius, 10.0);
        QCOMPARE(topRound.topRightRadius, 10.0);
        QCOMPARE(topRound.bottomLeftRadius, 0.0);
        QCOMPARE(topRound.topWidth, 0.0);

        // The sides are switched one by one: left = false brings that width to 0 while the top
        // keeps its default of 1. With topLeft set, the radius of 8 does not make the box count as
        // rounded.
        const ZVBoxDecoration square = ZVBorderDecoration::all({ .borderRadius = 8, .left = false, .topLeft = true });
        QVERIFY(!square.isRounded());
        QCOMPARE(square.leftWidth, 0.0);
        QCOMPARE(square.topWidth, 1.0);

        // A radius of 0 also takes away the shadow's drop: the offset is (0, 0), against (0, 3)
        // with a spread of 5 when no radius is passed. A shadow is present in both cases.
        const ZVBoxDecoration flat = ZVBorderDecoration::shadowRound(Qt::white, 0);
        QVERIFY(!flat.isRounded());
        QCOMPARE(flat.shadow->offset, QPointF(0, 0));
        const ZVBoxDecoration round = ZVBorderDecoration::shadowRound(Qt::white);
        QVERIFY(round.isRounded());
        QCOMPARE(round.shadow->offset, QPointF(0, 3));
        QCOMPARE(round.shadow->spread, 5.0);

        const ZVBoxDecoration left = ZVBorderDecoration::left();
        QCOMPARE(left.borderColor, QColor(0x7F, 0x7F, 0x7F));
        QCOMPARE(left.leftWidth, 1.0);
        QCOMPARE(left.rightWidth, 0.0);
    }
};

// Supplies a main() that creates the application object, needed before any widget, and runs the
// slots. The moc file is included below because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TstZVLabel)
#include "tst_zv_label.moc"
