// The app bar's popups through a lost connection: what the cart's popup or the application drawer has open stays
// open while the connection goes and comes back, and the keys stay where they were.
#include "journey.h"
#include "reconnect_banner.h"

#include <QTest>

class TstJourneyReconnectPopups : public QObject
{
    Q_OBJECT

private slots:
    // The connection goes and comes back while the keys are in what the app bar has open: the cart's popup, its
    // lines and entries, or the application drawer. It stays open, the keys stay on the control they were on, and
    // the next key acts there: Escape closes the popup, giving the keys to the cart button, and Enter starts the
    // drawer's entry.
    void whatIsOpenStaysOpenThroughAReconnection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("over"); // what the bar has open: the cart's popup or the drawer
        QTest::addColumn<QString>("control"); // the object name of the control that has the keys
        const QString en = QStringLiteral("en_US");
        const QString nl = QStringLiteral("nl_NL");
        QTest::newRow("cart popup, an entry, en")
            << en << QStringLiteral("shopCartPopup") << QStringLiteral("launchWebShop");
        QTest::newRow("cart popup, an entry, nl")
            << nl << QStringLiteral("shopCartPopup") << QStringLiteral("launchShopCart");
        QTest::newRow("drawer, an entry") << en << QStringLiteral("drawerMenu") << QStringLiteral("entry_2");
    }

    void whatIsOpenStaysOpenThroughAReconnection()
    {
        QFETCH(QString, locale);
        QFETCH(QString, over);
        QFETCH(QString, control);
        const bool dutch = locale == QLatin1String("nl_NL");
        const bool popup = over == QLatin1String("shopCartPopup");
        const QString back = connectionBackBanner(dutch);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        if (popup) {
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("shopCartIconButton")), qPrintable(journey.why()));
        }
        const auto open = [&]() -> QWidget* {
            for (QWidget* shown : journey.window().findChildren<QWidget*>(over)) {
                if (shown->isVisible())
                    return shown;
            }
            return nullptr;
        };
        // The keys on the control, there in what is open.
        const auto keysInPlace = [&] {
            QWidget* focused = journey.focused();
            QWidget* shown = open();
            return shown && focused && shown->isAncestorOf(focused) && focused->objectName() == control;
        };
        QVERIFY2(journey.waitFor([&] { return open(); }, over), qPrintable(journey.why()));
        for (int i = 0; i < 12 && !keysInPlace(); ++i)
            journey.press(popup ? Qt::Key_Tab : Qt::Key_Down);
        QVERIFY2(keysInPlace(), qPrintable(QStringLiteral("the keys are on ") + describe(journey.focused())));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        QVERIFY2(
            keysInPlace(), qPrintable(QStringLiteral("while away, the keys are on ") + describe(journey.focused())));
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(back); }, back, 30000), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.shows(back); }, QStringLiteral("the banner to go")),
            qPrintable(journey.why()));
        QVERIFY2(
            keysInPlace(), qPrintable(QStringLiteral("once back, the keys are on ") + describe(journey.focused())));

        if (popup) {
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor(
                         [&] {
                             QWidget* focused = journey.focused();
                             return !open() && focused && focused->objectName() == u"shopCartIconButton";
                         },
                         QStringLiteral("the popup closed and the keys on the cart button")),
                qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
            return;
        }
        const QString entry = shownTextsOf(journey.focused()).value(0);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return !open() && journey.shownApplication(); }, entry),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyReconnectPopups)
#include "tst_journey_reconnect_popups.moc"
