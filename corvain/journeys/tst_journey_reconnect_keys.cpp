// The keys through a lost connection: the connection goes and comes back while the user has a text selected in a
// form, and what is typed then lands in that field.
#include "edited_file.h"
#include "journey.h"
#include "reconnect_banner.h"

#include "testserver/password_digest.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

class TstJourneyReconnectKeys : public QObject
{
    Q_OBJECT

private slots:
    // The connection goes and comes back while the user has a text selected in a field, the banner saying so in the
    // user's language: the name of a file in its editor on the maker's desktop, a new password in Torvin's account
    // dialog. The client loads its data again and the form follows; the keys stay in the field with its text
    // selected, so that what is typed at once and once the client is done replaces it, and Save stores it.
    void keysStayThroughAReconnection_data()
    {
        QTest::addColumn<bool>("account");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("atOnce"); // typed the moment the connection is back
        QTest::addColumn<QString>("later"); // typed once the banner has gone
        const QString en = QStringLiteral("en_US");
        const QString nl = QStringLiteral("nl_NL");
        QTest::newRow("file editor, en") << false << en << QString() << QStringLiteral("winkel-vismarkt");
        QTest::newRow("file editor, nl") << false << nl << QString() << QStringLiteral("winkel-vismarkt");
        QTest::newRow("file editor, at once and on")
            << false << en << QStringLiteral("w") << QStringLiteral("inkel-vismarkt");
        QTest::newRow("account dialog, en") << true << en << QString() << QStringLiteral("Nieuw-wachtwoord-1");
        QTest::newRow("account dialog, at once and on, nl")
            << true << nl << QStringLiteral("N") << QStringLiteral("ieuw-wachtwoord-1");
    }

    void keysStayThroughAReconnection()
    {
        QFETCH(bool, account);
        QFETCH(QString, locale);
        QFETCH(QString, atOnce);
        QFETCH(QString, later);
        const bool dutch = locale == QLatin1String("nl_NL");
        const QString lost = connectionLostBanner(dutch);
        const QString back = connectionBackBanner(dutch);
        const QString typed = atOnce + later;
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<QWidget> dialog;
        if (account) {
            QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("userRecordEditButton")), qPrintable(journey.why()));
            QWidget* password = nullptr;
            QVERIFY2(journey.waitFor(
                         [&] {
                             for (QWidget* window : QApplication::topLevelWidgets()) {
                                 if (window->objectName() == QLatin1String("userSettingsDialog") && window->isVisible())
                                     dialog = window;
                             }
                             password = dialog ? dialog->findChild<QWidget*>(QStringLiteral("passwordField")) : nullptr;
                             return password && password->isVisible();
                         },
                         QStringLiteral("the account dialog")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(password), qPrintable(journey.why()));
            journey.type(QStringLiteral("geheim"));
            journey.press(Qt::Key_Home, Qt::ShiftModifier);
        } else {
            QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
            QVERIFY2(editName(journey, dutch,
                         { QStringLiteral("demo"), QStringLiteral("DNA"), QStringLiteral("winkel-markt"), {},
                             QStringLiteral("ALGEMEEN") }),
                qPrintable(journey.why()));
        }

        journey.loseConnection();
        QVERIFY2(journey.waitFor([&] { return journey.shows(lost); }, lost), qPrintable(journey.why()));
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(back); }, back, 30000), qPrintable(journey.why()));
        journey.type(atOnce);
        QVERIFY2(journey.waitFor([&] { return !journey.shows(back); }, QStringLiteral("the banner to go")),
            qPrintable(journey.why()));
        journey.type(later);
        const auto* field = qobject_cast<const QLineEdit*>(journey.focused());
        QVERIFY2(field, qPrintable(QStringLiteral("the keys are on ") + describe(journey.focused())));
        QCOMPARE(field->text(), typed);

        const auto stored = [&] {
            if (account)
                return PasswordDigest::acceptsLogin(journey.server(), QStringLiteral("torvin"), typed);
            return journey.server()
                .records()
                .first(QStringLiteral("File"),
                    [&](const JsonObjectV2& file) { return file.getString(QStringLiteral("name")) == typed; })
                .has_value();
        };
        QWidget* save = account ? (dialog ? dialog->findChild<QWidget*>(QStringLiteral("saveButton")) : nullptr)
                                : journey.find(QStringLiteral("saveButton"));
        QVERIFY2(journey.click(save), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(stored, QStringLiteral("the server to store what was typed")),
            qPrintable(journey.why() + QStringLiteral("; popups: ") + journey.popupTexts().join(u'|')));
    }
};

QTEST_MAIN(TstJourneyReconnectKeys)
#include "tst_journey_reconnect_keys.moc"
