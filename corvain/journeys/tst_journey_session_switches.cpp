// The session's switches as the user walks them: of customer, which rebuilds the app bar and restyles the desktop,
// of language from the app bar's flag, and the messages told in the user's language.
#include "journey.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

// The texts of the toasts that come into sight, each toast once, for as long as it lives.
class ToastWatch : public QObject
{
public:
    ToastWatch() { qApp->installEventFilter(this); }
    ~ToastWatch() override { qApp->removeEventFilter(this); }
    [[nodiscard]] QStringList shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("toastText")
            && !m_seen.contains(watched)) {
            if (const auto* label = qobject_cast<const QLabel*>(watched)) {
                m_seen << watched;
                m_shown << label->text();
            }
        }
        return false;
    }

private:
    QList<const QObject*> m_seen;
    QStringList m_shown;
};

} // namespace

class TstJourneySessionSwitches : public QObject
{
    Q_OBJECT

private slots:
    // The maker's user switches to a customer and back with the keyboard in the app bar's customer picker, which the
    // switch rebuilds with the whole app bar; then logs out from the switched desktop.
    void switchCustomerAndBack()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        for (const QString& customer : { QStringLiteral("Torvin"), QStringLiteral("Morvelt") }) {
            QVERIFY2(journey.click(QStringLiteral("customerDropdown")), qPrintable(journey.why()));
            journey.type(customer);
            journey.press(Qt::Key_Return);
            QVERIFY2(journey.waitFor([&] { return journey.shows(customer); }, customer), qPrintable(journey.why()));
            QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        }
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));
    }

    // A switch of customer says so once, in the user's language.
    void customerSwitchIsToldOnce_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Switching to customer 'Torvin'");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Omschakelen naar klant 'Torvin'");
    }
    void customerSwitchIsToldOnce()
    {
        QFETCH(QString, locale);
        QFETCH(QString, told);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        const ToastWatch toasts;
        QVERIFY2(journey.switchCustomer(QStringLiteral("Torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return toasts.shown().contains(told); }, told), qPrintable(journey.why()));
        QCOMPARE(toasts.shown().count(told), 1);
    }

    // A server that refuses the WebSocket from the start is reached over REST, and the user is told so in the
    // language chosen at login.
    void firewallMessageInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opening");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Error: '");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Foutmelding: '");
    }
    void firewallMessageInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, opening);
        Journey journey({ .restOnly = true, .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList said = journey.shownPopups();
                         return std::any_of(
                             said.cbegin(), said.cend(), [&](const QString& text) { return text.contains(opening); });
                     },
                     QStringLiteral("the firewall message")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'\n')));
    }

    // The About box, opened from the footer and closed, leaves nothing behind that the next customer's theme would
    // restyle: from the maker's desktop to Torvin's and back.
    void aboutBoxThenAnotherTheme()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        for (const auto& [user, shown] : { std::pair { QStringLiteral("demo"), QStringLiteral("Morvelt") },
                 std::pair { QStringLiteral("torvin"), QStringLiteral("Halvaro 3.0") },
                 std::pair { QStringLiteral("demo"), QStringLiteral("Morvelt") } }) {
            QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
            QVERIFY2(journey.waitFor([&] { return journey.shows(shown); }, shown), qPrintable(journey.why()));
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("about")), qPrintable(journey.why()));
            QPointer<QWidget> box;
            QVERIFY2(journey.waitFor(
                         [&] {
                             box = journey.window().findChild<QWidget*>(QStringLiteral("aboutDialog"));
                             return box && box->isVisible();
                         },
                         QStringLiteral("the About box")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("viewLicenses")), qPrintable(journey.why()));
            QPointer<QWidget> licenses;
            QVERIFY2(journey.waitFor(
                         [&] {
                             licenses = box ? box->findChild<QWidget*>(QStringLiteral("licenseDialog")) : nullptr;
                             return licenses && licenses->isVisible();
                         },
                         QStringLiteral("the licences")),
                qPrintable(journey.why()));
            QTest::keyClick(licenses, Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !licenses; }, QStringLiteral("the licences to close")),
                qPrintable(journey.why()));
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !box; }, QStringLiteral("the About box to close")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
            QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        }
    }

    // The language picked from the app bar's flag rebuilds the bar; the keyboard stays on the flag, so that the next
    // key does not land on whatever follows it, such as the close button of the shown application's tab.
    void languageSwitchKeepsTheKeyboardOnTheFlag()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(journey.why()));
        journey.press(Qt::Key_Up);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("Bestanden en mappen")); },
                     QStringLiteral("the application in Dutch")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* focus = journey.focused();
                         return focus && focus->objectName() == QLatin1String("localePicker") && focus->isVisible();
                     },
                     QStringLiteral("the keyboard on the flag")),
            qPrintable(journey.why() + QStringLiteral("; the focus is on ") + describe(journey.focused())));
        // Space opens the flag's list again; Escape closes it, and the application stays open.
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the flag's list")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([] { return QApplication::activePopupWidget() == nullptr; },
                     QStringLiteral("the flag's list to close")),
            qPrintable(journey.why()));
        QVERIFY(journey.shows(QStringLiteral("Bestanden en mappen")));
    }
};

QTEST_MAIN(TstJourneySessionSwitches)
#include "tst_journey_session_switches.moc"
