/*
 * Tags are made from a list of texts, and the tests check which callback a gesture reaches, which
 * tags fade in when the list changes and how tags wrap onto lines. The callbacks write to one
 * shared log, so comparing the whole log shows both that the right callback ran and that no other
 * did.
 */
#include "pkg_widgets/third_party/simple_tags/zv_simple_tags.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QTest>

class TstZVSimpleTags : public QObject
{
    Q_OBJECT

private:
    QStringList m_log;

    // The callbacks are given by position: tap, double tap, long press, icon tap. They hold a
    // pointer to this test object, which outlives the tags because those are local to the tests.
    ZVSimpleTags::Callbacks logging()
    {
        return { [this](const QString& t) { m_log << QStringLiteral("press ") + t; },
            [this](const QString& t) { m_log << QStringLiteral("double ") + t; },
            [this](const QString& t) { m_log << QStringLiteral("long ") + t; },
            [this](const QString& t) { m_log << QStringLiteral("icon ") + t; } };
    }

private Q_SLOTS:
    // Qt Test uses one object for all tests and calls init before each of them and each table row,
    // so no entry carries over.
    void init() { m_log.clear(); }

    void emptyContentShowsNothing()
    {
        ZVSimpleTags tags({}, logging());
        QVERIFY(tags.tags().isEmpty());
        // A height of 0 and the -1 of an invalid size both count as taking no room.
        QCOMPARE(tags.sizeHint().height() <= 0, true);
    }

    void gesturesReachTheOwnerWithTheTagsText_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("tap") << "tap" << QStringList { QStringLiteral("press 1.5") };
        QTest::newRow("double tap is not two taps") << "double" << QStringList { QStringLiteral("double 1.5") };
        QTest::newRow("long press is no tap") << "long" << QStringList { QStringLiteral("long 1.5") };
        QTest::newRow("icon tap is no tag tap") << "icon" << QStringList { QStringLiteral("icon 1.5") };
    }

    void gesturesReachTheOwnerWithTheTagsText()
    {
        QFETCH(QString, gesture);
        QFETCH(QStringList, expected);

        ZVSimpleTags tags({ QStringLiteral("0.25"), QStringLiteral("1.5"), QStringLiteral("3") }, logging());
        tags.resize(400, 100);
        tags.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tags));
        // The middle one of three tags is used, so a callback that reported its neighbour's text
        // would show up.
        ZVSimpleTagsContainer* second = tags.tags().at(1);
        const QPoint onCard(6, second->height() / 2);
        if (gesture == QLatin1String("tap")) {
            QTest::mouseClick(second, Qt::LeftButton, {}, onCard);
        } else if (gesture == QLatin1String("double")) {
            // The platform's order: press, release, press, double click, release.
            QTest::mouseClick(second, Qt::LeftButton, {}, onCard);
            // The first click is already complete when this press comes. Its tap must be held back
            // and dropped on the double click, or the log would also hold "press 1.5".
            QTest::mousePress(second, Qt::LeftButton, {}, onCard);
            QTest::mouseDClick(second, Qt::LeftButton, {}, onCard);
            QTest::mouseRelease(second, Qt::LeftButton, {}, onCard);
        } else if (gesture == QLatin1String("long")) {
            QTest::mousePress(second, Qt::LeftButton, {}, onCard);
            // The button stays down until the long press is reported, and the release after it
            // must not add a tap.
            QTRY_VERIFY(!m_log.isEmpty());
            QTest::mouseRelease(second, Qt::LeftButton, {}, onCard);
        } else {
            QTest::mouseClick(second->iconWidget(), Qt::LeftButton);
        }
        // A tap may be reported late, as it first waits for a possible double click, so the log is
        // given time to fill.
        QTRY_COMPARE(m_log, expected);
        // Nothing further is on its way.
        QVERIFY(!second->isTapPending());
    }

    void onlyAppendedTagsFadeIn()
    {
        ZVSimpleTags tags({ QStringLiteral("a"), QStringLiteral("b") }, logging());
        tags.resize(400, 100);
        tags.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tags));
        // Any fade from the first showing must be over, so that a later one can only come from the
        // new content.
        QTRY_VERIFY(!tags.tags().at(0)->isFading());
        QCOMPARE(tags.tags().at(0)->opacity(), 1.0);

        tags.setContent({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
        const auto shown = tags.tags();
        QCOMPARE(shown.size(), 3);
        QTRY_VERIFY(shown.at(2)->hasFaded());
        // The texts at the first two places are unchanged, so those tags must stay fully shown
        // instead of fading in again.
        QVERIFY(!shown.at(0)->isFading());
        QVERIFY(!shown.at(1)->isFading());
        QCOMPARE(shown.at(1)->opacity(), 1.0);
        QCOMPARE(shown.at(2)->text(), QStringLiteral("c"));

        // A removal rebinds the remaining tags to their new texts.
        tags.setContent({ QStringLiteral("b"), QStringLiteral("c") });
        QCOMPARE(tags.tags().size(), 2);
        // The tag now in first place showed "a" before, so a callback still bound to its old text
        // would log "icon a". An icon tap is reported at once, without the wait of a tag tap.
        QTest::mouseClick(tags.tags().at(0)->iconWidget(), Qt::LeftButton);
        QCOMPARE(m_log, QStringList { QStringLiteral("icon b") });
    }

    void tagsFlowOntoNewLines()
    {
        QStringList many;
        for (int i = 0; i < 12; ++i)
            many << QStringLiteral("waarde %1").arg(i);
        ZVSimpleTags tags(many, logging());
        tags.resize(300, tags.heightForWidth(300));
        tags.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tags));
        const auto shown = tags.tags();
        // QRect::right() is the last column inside the tag, hence the extra 1: a tag 50 wide at x
        // 0 ends at 49, and with the next at 54 the gap is 54 - 49 - 1 = 4.
        QCOMPARE(shown.at(1)->x() - shown.at(0)->geometry().right() - 1, 4);
        int lines = 1;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            QVERIFY(shown.at(i)->geometry().right() < 300);
            // A tag lower than the one before it starts a new line, which must begin at the left
            // edge, 4 below the last.
            if (shown.at(i)->y() > shown.at(i - 1)->y()) {
                ++lines;
                QCOMPARE(shown.at(i)->x(), 0);
                QCOMPARE(shown.at(i)->y() - shown.at(i - 1)->geometry().bottom() - 1, 4);
            }
        }
        // If all tags fitted on one line, the checks for new lines above would never have run.
        QVERIFY(lines > 1);
    }
};

QTEST_MAIN(TstZVSimpleTags)
#include "tst_zv_simple_tags.moc"
