/*
 * Checks the English and Dutch texts of the application and the way a stored label is turned into
 * a text for one language. Fixed and counted texts are asked from both language objects side by
 * side, while the label tests pass JSON values through Intl and compare the text that comes out.
 * Language choice has two routes here, a locale passed as an argument and a current locale shared
 * by the whole process. Because of that shared state cleanup() resets the locale after each test,
 * so the tests do not depend on their order.
 */
#include "core/intl/intl.h"
#include "core/intl/messages.h"
#include "l10n/melvane_text.h"

#include <pkg_locale/model/zv_locale_model.h>

#include <QTest>

namespace {

// Gives a value that holds a parsed object. Rows that call JsonValue on a text directly test the
// other form, in which the label still has to be parsed.
JsonValue label(const char* json)
{
    return JsonValue(JsonObjectV2::fromJsonString(QString::fromUtf8(json)));
}

// A soft hyphen is normally invisible, so it is made from its code point to keep the expected text
// readable.
const QString kSoftHyphen = QString(QChar(0x00AD));

} // namespace

class TestMelvaneText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and also after each data row. Without it a
    // locale set by translation() or followsChosenLanguage() would still hold in the next test.
    void cleanup()
    {
        Intl::setCurrentLocale(std::nullopt);
        ZVLocaleModel::resetDefaultLocale();
    }
    void fixedTexts();
    void counts_data();
    void counts();
    void reconnectAttempt();
    void lookupByLocale_data();
    void lookupByLocale();
    void catalogue();
    void translation_data();
    void translation();
    void translationForLocale();
    void followsChosenLanguage();
    void pdflibAnnotations_data();
    void pdflibAnnotations();
    void labelRoutines();
};

void TestMelvaneText::fixedTexts()
{
    const MelvaneText& en = appTextEN();
    const MelvaneText& nl = appTextNL();
    // The calls must stand in the same order as the expected pairs below, since the lists are
    // compared by position. Comparing them whole covers both languages in one check.
    const QList<std::pair<QString, QString>> pairs { { en.add(), nl.add() }, { en.addAll(), nl.addAll() },
        { en.cancel(), nl.cancel() }, { en.clear(), nl.clear() }, { en.length(), nl.length() },
        { en.remove(), nl.remove() }, { en.value(), nl.value() } };
    const QList<std::pair<QString, QString>> expected { { "Add", "Toevoegen" }, { "Add all", "Alles toevoegen" },
        { "Cancel", "Annuleren" }, { "Clear", "Wissen" }, { "Length", "Lengte" }, { "Remove", "Verwijderen" },
        { "Value", "Waarde" } };
    QCOMPARE(pairs, expected);
    QVERIFY(nl.isDutch());
    QVERIFY(!en.isDutch());
}

// The column "which" chooses the method in the switch of counts(), so its numbers and the cases
// there must stay in step.
void TestMelvaneText::counts_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<int>("which");
    QTest::newRow("one field") << qint64(1) << "1 Field"
                               << "1 Veld" << 0;
    // Zero takes the plural in both languages; the singular is for exactly one.
    QTest::newRow("no fields") << qint64(0) << "0 Fields"
                               << "0 Velden" << 0;
    // In Dutch both words change with the number, "Gebruikers instellingen" against "Gebruiker
    // instelling", so the plural cannot be made by adding an ending to the singular.
    QTest::newRow("two user settings") << qint64(2) << "2 User settings"
                                       << "2 Gebruikers instellingen" << 1;
    QTest::newRow("one user setting") << qint64(1) << "1 User setting"
                                      << "1 Gebruiker instelling" << 1;
    QTest::newRow("log entries") << qint64(5) << "5 Log entries"
                                 << "5 Logboek vermeldingen" << 2;
    QTest::newRow("one folder") << qint64(1) << "1 Folder"
                                << "1 Map" << 3;
    QTest::newRow("shop orders") << qint64(3) << "3 Shop orders"
                                 << "3 Webwinkel orders" << 4;
    // Number 5 has no case of its own and reaches the default branch of the switch.
    QTest::newRow("metadata definition") << qint64(1) << "1 Metadata-definition"
                                         << "1 Metadata-definitie" << 5;
}

void TestMelvaneText::counts()
{
    QFETCH(qint64, n);
    QFETCH(QString, english);
    QFETCH(QString, dutch);
    QFETCH(int, which);
    // One lambda serves both languages. Its return type is deduced, so each branch has to return
    // the same type.
    const auto pick = [&](const MelvaneText& text) {
        switch (which) {
        case 0:
            return text.fieldCount(n);
        case 1:
            return text.userSettingCount(n);
        case 2:
            return text.logEntryCount(n);
        case 3:
            return text.folderCount(n);
        case 4:
            return text.shopOrderCount(n);
        default:
            return text.metadataDefinitionCount(n);
        }
    };
    QCOMPARE(pick(appTextEN()), english);
    QCOMPARE(pick(appTextNL()), dutch);
}

// The first argument is the number of the attempt, the second the seconds to wait. A wait of 0
// drops the part about time, 1 gives "second" and 20 gives "seconds".
void TestMelvaneText::reconnectAttempt()
{
    QCOMPARE(appTextEN().webSocketReconnectAttempt(3, 0), QStringLiteral("Attempt #3 to reconnect..."));
    QCOMPARE(
        appTextNL().webSocketReconnectAttempt(3, 0), QStringLiteral("Poging #3 om de verbinding te herstellen..."));
    QCOMPARE(appTextEN().webSocketReconnectAttempt(2, 1), QStringLiteral("Attempt #2 to reconnect in 1 second..."));
    QCOMPARE(appTextNL().webSocketReconnectAttempt(2, 1),
        QStringLiteral("Poging #2 om de verbinding te herstellen over 1 seconde..."));
    QCOMPARE(appTextEN().webSocketReconnectAttempt(4, 20), QStringLiteral("Attempt #4 to reconnect in 20 seconds..."));
    QCOMPARE(appTextNL().webSocketReconnectAttempt(4, 20),
        QStringLiteral("Poging #4 om de verbinding te herstellen over 20 seconden..."));
}

// An empty language marks a locale that is not supported. For the others the language part
// decides: nl_BE gives the same texts as nl_NL, and "en" needs no region.
void TestMelvaneText::lookupByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("nl_NL") << "nl_NL"
                           << "nl";
    QTest::newRow("nl_BE") << "nl_BE"
                           << "nl";
    QTest::newRow("en_US") << "en_US"
                           << "en";
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("de_DE") << "de_DE"
                           << "";
    QTest::newRow("old Hebrew code") << "iw_IL"
                                     << "";
}

void TestMelvaneText::lookupByLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    // The two functions report an unsupported locale differently: lookupMelvaneText() throws,
    // findMelvaneText() returns something empty. The row ends here because there is no text object
    // to ask for its name.
    if (language.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(UnsupportedLocaleError, (void)lookupMelvaneText(locale));
        QVERIFY(!findMelvaneText(locale));
        return;
    }
    QCOMPARE(lookupMelvaneText(locale).localeName(), language);
    QCOMPARE(findMelvaneText(locale)->localeName(), language);
    QCOMPARE(lookupMelvaneText(QLocale(locale)).localeName(), language);
}

void TestMelvaneText::catalogue()
{
    QCOMPARE(
        applicationNotFound(QStringLiteral("X"), QStringLiteral("en_US")), QStringLiteral("Application 'X' not found"));
    // A bare language in capitals is accepted too: "NL" gives Dutch.
    QCOMPARE(
        applicationNotFound(QStringLiteral("X"), QStringLiteral("NL")), QStringLiteral("Applicatie 'X' niet gevonden"));
    QCOMPARE(beforeUnloadMessage(QStringLiteral("Ann"), QStringLiteral("nl")), QStringLiteral("Beste Ann"));
    // The catalogue does not fall back from nl_BE to nl: the English text comes out, whereas
    // lookupMelvaneText() gives Dutch for the same locale.
    QCOMPARE(beforeUnloadMessage(QStringLiteral("Ann"), QStringLiteral("nl_BE")), QStringLiteral("Dear Ann"));

    const QString en = firewallBlockedText(
        QStringLiteral("refused"), QStringLiteral("wss://h/bus?a=1?token=x"), QStringLiteral("en_US"));
    QVERIFY(en.startsWith(QStringLiteral("Error: 'refused'.\n\nwss://h/bus?a=1\n\nPlease make sure")));
    QVERIFY(!en.contains(QStringLiteral("token")));
    QVERIFY(en.endsWith(QStringLiteral("for it's data connection, please try again...")));
    const QString nl
        = firewallBlockedText(QStringLiteral("refused"), QStringLiteral("wss://h/bus"), QStringLiteral("nl_NL"));
    QVERIFY(nl.startsWith(QStringLiteral("Foutmelding: 'refused'.\n\nwss://h/bus\n\nWees er zeker van")));
    QVERIFY(nl.endsWith(QStringLiteral("data-verbinding,\nprobeer het inloggen opnieuw...")));

    // Must come before the calls below. The Dutch texts asked for above have not registered the
    // locale; that takes initializeMessages().
    QVERIFY(!isMessagesLocaleRegistered(QStringLiteral("nl_NL")));
    initializeMessages(QStringLiteral("nl_NL"));
    // The second call checks that registering the same locale again is allowed.
    initializeMessages(QStringLiteral("nl_NL"));
    QVERIFY(isMessagesLocaleRegistered(QStringLiteral("nl_NL")));
    QCOMPARE(messagesName(Messages::firewallBlockedText), QStringLiteral("firewallBlockedText"));
}

void TestMelvaneText::translation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");
    const JsonValue house = label(R"({"en_US":"House","nl_NL":"Huis"})");
    QTest::newRow("dutch") << "nl_NL" << house << ""
                           << "Huis";
    QTest::newRow("english") << "en_US" << house << ""
                             << "House";
    // For the current locale the mark "--" counts as no text, so the Dutch text is used although
    // en_US is present.
    QTest::newRow("english missing falls to dutch") << "en_US" << label(R"({"en_US":"--","nl_NL":"Huis"})") << ""
                                                    << "Huis";
    // The default is not used here: the label does have languages, only with empty texts, and the
    // result is empty. In the next row the label has no languages at all and the default does
    // apply.
    QTest::newRow("both empty") << "en_US" << label(R"({"en_US":"","nl_NL":""})") << "dflt"
                                << "";
    QTest::newRow("empty label") << "en_US" << label("{}") << "dflt"
                                 << "dflt";
    // With no "en_US" in the label, the language part "en" is tried.
    QTest::newRow("language part") << "en_US" << label(R"({"en":"House"})") << ""
                                   << "House";
    // A double hyphen inside a word marks a place where it may be broken and becomes a soft
    // hyphen.
    QTest::newRow("soft hyphen") << "nl_NL" << label(R"({"nl_NL":"Kaas--schaaf"})") << ""
                                 << QStringLiteral("Kaas") + kSoftHyphen + QStringLiteral("schaaf");
    // When both languages hold just "--", that text is returned as it is and not changed into a
    // soft hyphen.
    QTest::newRow("placeholder stays") << "nl_NL" << label(R"({"nl_NL":"--","en_US":"--"})") << ""
                                       << "--";
    QTest::newRow("label as text") << "nl_NL" << JsonValue(R"({"en_US":"House","nl_NL":"Huis"})") << ""
                                   << "Huis";
    // Text that is not a JSON label is returned untouched: the double hyphen stays, unlike in the
    // soft hyphen row.
    QTest::newRow("plain text") << "nl_NL" << JsonValue("Kaas--schaaf") << ""
                                << "Kaas--schaaf";
    QTest::newRow("empty text takes default") << "nl_NL" << JsonValue("") << "dflt"
                                              << "dflt";
    // Null and empty text differ. Null gives an empty text even though a default is passed, while
    // the empty text above takes the default.
    QTest::newRow("null") << "nl_NL" << JsonValue() << "dflt"
                          << "";
    QTest::newRow("raw map") << "nl_NL" << JsonValue::map({ { "nl_NL", "Kaart" } }) << ""
                             << "Kaart";
    // The result also goes through the removal of annotations that pdflibAnnotations() tests by
    // itself.
    QTest::newRow("annotation removed") << "en_US" << label(R"({"en_US":"A<?x?>B"})") << ""
                                        << "AB";
}

void TestMelvaneText::translation()
{
    QFETCH(QString, locale);
    QFETCH(JsonValue, value);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);
    Intl::setCurrentLocale(locale);
    // An empty column stands for no default at all, so the function gets nullopt and not an empty
    // text.
    const std::optional<QString> fallback = defaultValue.isEmpty() ? std::nullopt : std::optional(defaultValue);
    QCOMPARE(Intl::translationFromJsonString(value, fallback), expected);
}

void TestMelvaneText::translationForLocale()
{
    const JsonValue partial = label(R"({"en_US":"--","nl_NL":"Huis"})");
    // Here "--" is a text of its own.
    QCOMPARE(Intl::translationFromJsonStringForLocale(partial, QStringLiteral("en_US")), QStringLiteral("--"));
    // A missing language falls back to the other one, and the next check shows that this works in
    // both directions.
    QCOMPARE(Intl::translationFromJsonStringForLocale(label(R"({"nl_NL":"Huis"})"), QStringLiteral("en_US")),
        QStringLiteral("Huis"));
    QCOMPARE(Intl::translationFromJsonStringForLocale(label(R"({"en_US":"House"})"), QStringLiteral("nl_NL")),
        QStringLiteral("House"));
    QCOMPARE(Intl::translationFromJsonStringForLocale(label("{}"), QStringLiteral("nl_NL")), QString());
    // The broken label logs two critical messages. Each ignoreMessage() call accounts for one
    // message, and the test fails when an announced message does not come, so the number of calls
    // has to match.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    QCOMPARE(Intl::translationFromJsonStringForLocale(JsonValue("{broken}"), QStringLiteral("nl_NL")), QString());
}

void TestMelvaneText::followsChosenLanguage()
{
    const JsonValue house = label(R"({"en_US":"House","nl_NL":"Huis"})");
    // The locale is set on the model and not on Intl. The checks show that Intl follows it, and
    // that a label parsed earlier gives the new language at the next call.
    ZVLocaleModel model(nullptr);
    model.setLocale(QStringLiteral("nl_NL"));
    QCOMPARE(Intl::currentLocale(), QStringLiteral("nl_NL"));
    QCOMPARE(Intl::translationFromJsonString(house), QStringLiteral("Huis"));
    model.setLocale(QStringLiteral("en_US"));
    QCOMPARE(Intl::translationFromJsonString(house), QStringLiteral("House"));
}

void TestMelvaneText::pdflibAnnotations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << "Head<?fontsize=9?>Tail"
                         << "HeadTail";
    // The match runs from the first "<?" to the last "?>" on the line, so the B between two
    // annotations disappears as well.
    QTest::newRow("greedy on a line") << "A<?x?>B<?y?>C"
                                      << "AC";
    // A match does not cross a line break. Each line is handled by itself, and B and C are kept.
    QTest::newRow("per line") << "A<?x?>B\nC<?y?>D"
                              << "AB\nCD";
    // Without the closing "?>" the text stays as it was.
    QTest::newRow("unclosed") << "A<?x"
                              << "A<?x";
}

void TestMelvaneText::pdflibAnnotations()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Intl::removePdflibAnnotations(text), expected);
}

void TestMelvaneText::labelRoutines()
{
    // English is the first argument, but nl_NL is written first. The comparison is on the JSON
    // text, so the order of the keys counts; the one-text form below writes en_US first.
    QCOMPARE(Intl::getLabelObject(QStringLiteral("House"), QStringLiteral("Huis")).toString(),
        QStringLiteral(R"({"nl_NL":"Huis","en_US":"House"})"));
    QCOMPARE(
        Intl::getLabelObjectFromString(QStringLiteral("X")).toString(), QStringLiteral(R"({"en_US":"X","nl_NL":"X"})"));
    QCOMPARE(Intl::getLabelString(QString()), QStringLiteral(R"({"en_US":"","nl_NL":""})"));
    // The empty text and "--" are copied into both languages without a search for a translation,
    // so no message is logged.
    QCOMPARE(Intl::getLabelString(QStringLiteral("--")), QStringLiteral(R"({"en_US":"--","nl_NL":"--"})"));
    // "T" has no translation in either language. That logs one message per language, hence two
    // calls, and gives the key between question marks.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("translate Cannot find a translation for.*"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("translate Cannot find a translation for.*"));
    QCOMPARE(Intl::getLabelString(QStringLiteral("T")), QStringLiteral(R"({"en_US":"?T?","nl_NL":"?T?"})"));
    // Text that is already a label comes back unchanged; the missing Dutch is not added.
    QCOMPARE(Intl::getLabelString(QStringLiteral(R"({"en_US":"a"})")), QStringLiteral(R"({"en_US":"a"})"));
    QCOMPARE(Intl::supportedLocales(), (QStringList { "en_US", "nl_NL" }));
}

// No widgets are made here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestMelvaneText)
#include "tst_melvane_text.moc"
