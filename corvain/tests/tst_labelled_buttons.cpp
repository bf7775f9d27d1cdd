/*
 * Checks the labelled buttons and the flat button: texts in two languages, icon, colour, tooltip
 * and how they react to clicks. The tables hold factories rather than buttons, so one test body
 * can build the same kind with and without its label. Language and theme are global state which
 * init() sets anew for each row, and useLanguage() switches the language under buttons that
 * already exist. Colours are judged on a rendered image, not on a property of the button.
 */
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/edition_themes.h>
#include <pkg_widgets/display/zv_disabled.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_text.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using ButtonFactory = std::function<ZVLabelledButton*(ZVLabelledButton::Options)>;
// Needed before these types can be columns of a data table and be read back with QFETCH.
Q_DECLARE_METATYPE(ButtonFactory)
Q_DECLARE_METATYPE(ZVIcons)

namespace {

// Turns a button class into a factory for the table. The button is created without a parent, so
// the caller owns it; the tests put it in a unique_ptr.
template <typename B> ButtonFactory make()
{
    return [](ZVLabelledButton::Options options) { return new B(std::move(options)); };
}

// The languages of the tests are set as the program sets them: through the locale model.
void useLanguage(const QString& locale)
{
    // A temporary model is enough: the chosen language stays in force after it is gone.
    ZVLocaleModel model(nullptr);
    model.setLocale(locale);
    // Delivers the pending language events of all objects at once. Without this a test would read
    // the old texts, as no event loop runs in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

class TstLabelledButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row. textsIconsAndColours ends in Dutch, so without the reset the next row
    // or test would start with Dutch texts.
    void init()
    {
        ZVActiveTheme::instance().setTheme(ThemeMorvelt::instance().light());
        useLanguage(QStringLiteral("en_US"));
    }

    void textsIconsAndColours_data()
    {
        QTest::addColumn<ButtonFactory>("factory");
        QTest::addColumn<ZVIcons>("icon");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("labelEn");
        QTest::addColumn<QString>("labelNl");
        // Empty: the button has no tooltip of its own.
        QTest::addColumn<QString>("tooltipEn");
        QTest::addColumn<QString>("tooltipNl");
        const QColor green(0xFF198754);
        const QColor red(0xFFDC3545);
        // Takes plain literals and decodes them as UTF-8, which the accent in "Kopiëren" needs.
        // The order of streaming must match the order of the columns above.
        const auto row = [](const char* tag, ButtonFactory f, ZVIcons icon, QColor color, const char* labelEn,
                             const char* labelNl, const char* tooltipEn, const char* tooltipNl) {
            QTest::newRow(tag) << f << icon << color << QString::fromUtf8(labelEn) << QString::fromUtf8(labelNl)
                               << QString::fromUtf8(tooltipEn) << QString::fromUtf8(tooltipNl);
        };
        row("apply", make<ZVApplyButton>(), ZVIcons::check, green, "Apply", "Toepassen", "Apply changes",
            "Aanpassingen toepassen");
        row("cancel", make<ZVCancelButton>(), ZVIcons::close, red, "Cancel", "Annuleren", "Cancel changes",
            "Aanpassingen annuleren");
        row("clear", make<ZVClearButton>(), ZVIcons::trash, green, "Clear", "Wissen", "Clear", "Wissen");
        row("close", make<ZVCloseButton>(), ZVIcons::close, red, "Close", "Sluiten", "Close window",
            "Venster sluiten");
        row("copy", make<ZVCopyButton>(), ZVIcons::moveCopy, green, "Copy", "Kopiëren", "Copy", "Kopiëren");
        row("duplicates", make<ZVDuplicatesButton>(), ZVIcons::duplicate, green, "Duplicates", "Dubbelen",
            "Duplicates", "Dubbelen");
        row("execute", make<ZVExecuteButton>(), ZVIcons::settings, green, "Execute", "Uitvoeren", "Execute",
            "Uitvoeren");
        row("export", make<ZVExportButton>(), ZVIcons::export_, green, "Export", "Exporteren", "Export",
            "Exporteren");
        row("import", make<ZVImportButton>(), ZVIcons::import_, green, "Import", "Importeren", "Import",
            "Importeren");
        // Load has no tooltip of its own, so even the icon alone goes without one. The same goes
        // for paste.
        row("load", make<ZVLoadButton>(), ZVIcons::import_, green, "Load", "Ophalen", "", "");
        row("move", make<ZVMoveButton>(), ZVIcons::moveCopy, green, "Move", "Verplaatsen", "Move", "Verplaatsen");
        row("no", make<ZVNoButton>(), ZVIcons::close, red, "No", "Nee", "No", "Nee");
        row("overwrite", make<ZVOverwriteButton>(), ZVIcons::overwrite, green, "Overwrite", "Overschrijven",
            "Overwrite", "Overschrijven");
        row("paste", make<ZVPasteButton>(), ZVIcons::paste, green, "Paste", "Plakken", "", "");
        row("process", make<ZVProcessButton>(), ZVIcons::settings, green, "Process", "Verwerken", "Process",
            "Verwerken");
        row("refresh", make<ZVRefreshButton>(), ZVIcons::refresh, green, "Refresh", "Verversen", "Refresh",
            "Verversen");
        row("rename", make<ZVRenameButton>(), ZVIcons::rename, green, "Rename", "Nieuwe naam", "Rename",
            "Nieuwe naam");
        row("save", make<ZVSaveButton>(), ZVIcons::save, green, "Save", "Opslaan", "Save changes",
            "Aanpassingen opslaan");
        row("skip", make<ZVSkipButton>(), ZVIcons::skip, green, "Skip", "Overslaan", "Skip", "Overslaan");
        row("undo", make<ZVUndoButton>(), ZVIcons::undo, green, "Undo", "Ongedaan maken", "Undo", "Ongedaan maken");
        row("validate", make<ZVValidateButton>(), ZVIcons::validate, green, "Validate", "Valideren",
            "Validate data form", "Valideer formulier");
        row("yes", make<ZVYesButton>(), ZVIcons::check, green, "Yes", "Ja", "Yes", "Ja");
        // make() does not fit here, because the constructor takes the expanded state before the
        // options. Both states are rows, each with its own icon and texts.
        row(
            "expand",
            [](ZVLabelledButton::Options o) { return new ZVExpandContractSlideoutButton(false, std::move(o)); },
            ZVIcons::expand, green, "Expand", "Breder", "Expand window", "Groter venster");
        row(
            "contract",
            [](ZVLabelledButton::Options o) { return new ZVExpandContractSlideoutButton(true, std::move(o)); },
            ZVIcons::contract, green, "Contract", "Smaller", "Contract window", "Kleiner venster");
    }

    // Shown label: in capitals, with a tooltip only where it differs from the label. Hidden label: only the icon,
    // with the label (not in capitals) or the button's own tooltip. Both languages, switched on the same buttons.
    void textsIconsAndColours()
    {
        QFETCH(ButtonFactory, factory);
        QFETCH(ZVIcons, icon);
        QFETCH(QColor, color);
        QFETCH(QString, labelEn);
        QFETCH(QString, labelNl);
        QFETCH(QString, tooltipEn);
        QFETCH(QString, tooltipNl);
        // Two buttons of the same kind, one with its label and one with just the icon, as the
        // tooltip rules differ between them.
        std::unique_ptr<ZVLabelledButton> shown(factory({ .showLabel = true }));
        std::unique_ptr<ZVLabelledButton> bare(factory({}));
        QVERIFY(shown->icon() == icon);
        // English first, then Dutch on the same two buttons, so texts fixed at construction would
        // fail in the second pass.
        for (const bool dutch : { false, true }) {
            useLanguage(dutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
            const QString label = dutch ? labelNl : labelEn;
            const QString tooltip = dutch ? tooltipNl : tooltipEn;
            QCOMPARE(shown->labelText(), label.toUpper());
            // "Apply" with "Apply changes" has a tooltip, "Copy" with "Copy" has none, and an
            // empty one never counts. The comparison uses the label as written, not its capitals.
            QCOMPARE(shown->hasTooltip(), !tooltip.isEmpty() && tooltip != label);
            // The button's own answer and the tooltip actually attached to the widget must agree,
            // also after the switch of language.
            QCOMPARE(bool(ZVTooltip::of(shown.get())), shown->hasTooltip());
            QCOMPARE(bare->labelText(), QString());
            // With no label in sight the tooltip is the only text, so it stays even where it
            // equals the label.
            QCOMPARE(bare->hasTooltip(), !tooltip.isEmpty());
            if (bare->hasTooltip())
                QCOMPARE(ZVTooltip::of(bare.get())->message(), tooltip);
        }
        // Made as large as the image, so the render covers the button entirely and the white
        // background shows where nothing is drawn.
        bare->resize(40, 40);
        QImage icons(40, 40, QImage::Format_ARGB32);
        icons.fill(Qt::white);
        bare->render(&icons);
        // The icon is drawn in the button's colour: its strongest pixel carries it, up to antialiasing.
        QColor strongest = Qt::white;
        for (int y = 0; y < icons.height(); ++y) {
            for (int x = 0; x < icons.width(); ++x) {
                const QColor c = icons.pixelColor(x, y);
                // The lowest sum of red, green and blue is the strongest pixel. White has 765, the
                // green 244 and the red 342, so any drawn pixel beats the background.
                if (c.red() + c.green() + c.blue() < strongest.red() + strongest.green() + strongest.blue())
                    strongest = c;
            }
        }
        const int distance = std::abs(strongest.red() - color.red()) + std::abs(strongest.green() - color.green())
            + std::abs(strongest.blue() - color.blue());
        // The allowed distance leaves room for blended edges but keeps the colours apart: the
        // green and the red differ by 195 + 82 + 15 = 292.
        QVERIFY2(distance < 60, qPrintable(strongest.name() + QStringLiteral(" for ") + color.name()));
    }

    void tooltipOverride_data()
    {
        QTest::addColumn<ButtonFactory>("factory");
        QTest::addColumn<QString>("override");
        QTest::addColumn<bool>("showLabel");
        QTest::addColumn<bool>("hasTooltip");
        // Built in two steps: with(button) fixes the class and the text then gives the factory.
        // The button passed in serves only to name its type, and since it is a temporary it is
        // constructed in place and never copied.
        const auto with = [](auto tag) {
            using B = decltype(tag);
            return [](QString text) {
                return ButtonFactory([text](ZVLabelledButton::Options o) {
                    // The inner lambda holds its own copy of the text, as the button may ask for
                    // it long after the table was built.
                    return new B(std::move(o), [text] { return text; });
                });
            };
        };
        const auto apply = with(ZVApplyButton());
        QTest::newRow("apply replaced") << apply(QStringLiteral("Filter toepassen")) << "Filter toepassen" << true
                                        << true;
        // The override equals the English label, which init() makes the current one, so the
        // visible label makes the tooltip superfluous.
        QTest::newRow("apply same as label") << apply(QStringLiteral("Apply")) << "Apply" << true << false;
        QTest::newRow("cancel, icon only") << with(ZVCancelButton())(QStringLiteral("Stop")) << "Stop" << false
                                           << true;
        QTest::newRow("save replaced") << with(ZVSaveButton())(QStringLiteral("Save all")) << "Save all" << true
                                       << true;
        // Load has no tooltip by default, so this shows that a given text is enough to create one.
        QTest::newRow("load given one") << with(ZVLoadButton())(QStringLiteral("Load set")) << "Load set" << false
                                        << true;
        QTest::newRow("paste given one") << with(ZVPasteButton())(QStringLiteral("Paste rows")) << "Paste rows"
                                         << true << true;
    }

    void tooltipOverride()
    {
        QFETCH(ButtonFactory, factory);
        QFETCH(QString, override);
        QFETCH(bool, showLabel);
        QFETCH(bool, hasTooltip);
        std::unique_ptr<ZVLabelledButton> button(factory({ .showLabel = showLabel }));
        // The text itself is returned even where no tooltip is shown, as in the row where it
        // equals the label.
        QCOMPARE(button->tooltipText(), override);
        QCOMPARE(button->hasTooltip(), hasTooltip);
        if (hasTooltip)
            QCOMPARE(ZVTooltip::of(button.get())->message(), override);
    }

    void expandContractSwitchesAndTaps()
    {
        int taps = 0;
        // The callback refers to taps, which is declared first and so outlives the button.
        ZVExpandContractSlideoutButton button(false, { .onPressed = [&taps] { ++taps; }, .showLabel = true });
        button.resize(200, 40);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // The test sets the state itself here. Icon, label and tooltip have to follow on the
        // existing button.
        button.setExpanded(true);
        QVERIFY(button.icon() == ZVIcons::contract);
        QCOMPARE(button.labelText(), QStringLiteral("CONTRACT"));
        QCOMPARE(ZVTooltip::of(&button)->message(), QStringLiteral("Contract window"));
        // Switching the state must leave the callback connected, once and not twice: the count
        // goes from 1 to 2.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 2);
        button.setExpanded(false);
        QVERIFY(button.icon() == ZVIcons::expand);
        QCOMPARE(ZVTooltip::of(&button)->message(), QStringLiteral("Expand window"));
    }

    void disabledIgnoresTapsUntilEnabledAgain()
    {
        int taps = 0;
        ZVSaveButton button({ .onPressed = [&taps] { ++taps; }, .disabled = true, .showLabel = true });
        button.resize(200, 40);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 0);
        // Disabled is also visible: the button is drawn at half opacity until it is enabled again.
        QCOMPARE(ZVDisabled::appliedOpacity(&button), 0.5);
        QCOMPARE(button.labelText(), QStringLiteral("SAVE"));
        // Label and tooltip stay while the button is disabled, so a user can still read what it
        // would do.
        QCOMPARE(ZVTooltip::of(&button)->message(), QStringLiteral("Save changes"));

        // The same button is enabled again, and the click that was ignored before must not be made
        // up for: the count becomes 1, not 2.
        button.setDisabledState(false);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(ZVDisabled::appliedOpacity(&button), 1.0);
    }

    void validateAndYesTakeTheCallersColour()
    {
        // Pure blue and pure green differ from the default green of these buttons, so finding them
        // proves that the given colour was used.
        ZVYesButton yes({}, QColor(0xFF0000FF));
        ZVValidateButton validate({}, QColor(0xFF00FF00));
        yes.resize(40, 40);
        validate.resize(40, 40);
        // One loop for both buttons, each paired with the exact pixel value to look for, including
        // full opacity.
        for (auto [button, colour] : { std::pair<QWidget*, QRgb>(&yes, 0xFF0000FF), { &validate, 0xFF00FF00 } }) {
            QImage image(40, 40, QImage::Format_ARGB32);
            image.fill(Qt::white);
            button->render(&image);
            bool found = false;
            // Walks the image row by row with a single index: i = 85 is x = 5, y = 2. The match
            // must be exact, so at least one pixel has to be fully covered by the icon.
            for (int i = 0; i < 40 * 40 && !found; ++i)
                found = image.pixel(i % 40, i / 40) == colour;
            QVERIFY(found);
        }
    }

    void flatButtonTapsOnlyWhileEnabled()
    {
        int taps = 0;
        // The text is a function rather than a string, and the capitals come from the style: the
        // caller passes it in normal case.
        ZVFlatButton button([] { return QStringLiteral("Wachtwoord vergeten?"); }, [&taps] { ++taps; },
            { .uppercase = true, .italic = true, .fontSize = 11 });
        // Given its preferred size first, so the centre that is clicked below lies on the button
        // as it would be laid out.
        button.resize(button.sizeHint());
        button.show();
        // The clicks and the cursor are tested on a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.label()->shownText(), QStringLiteral("WACHTWOORD VERGETEN?"));
        QVERIFY(button.label()->font().italic());
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        QCOMPARE(taps, 1);

        button.setDisabledState(true);
        // The same click at the same spot, so the unchanged count can only come from the disabled
        // state.
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        QCOMPARE(taps, 1);
        QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
        // The dimming may be applied to the text widget itself or come from a widget above it.
        // Either is accepted, as long as the text is drawn fainter.
        QVERIFY(ZVDisabled::appliedOpacity(button.label()->textWidget()) < 1.0
            || ZVDisabled::inheritedOpacity(button.label()->textWidget()) < 1.0);
        QCOMPARE(button.minimumSizeHint(), QSize(5, 3));
    }
};

// Supplies main() with an application object, which must exist before any widget is made. The moc
// output is included after it because the class with Q_OBJECT is defined in this source and not in
// a header.
QTEST_MAIN(TstLabelledButtons)
#include "tst_labelled_buttons.moc"
