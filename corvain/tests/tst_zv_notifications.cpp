/*
 * Drives the footer's notification component in a real window: tests fire alerts and popup
 * notifications on the event bus, move a fixture's timers on by hand, and read back the toasts,
 * the severity list and the icon. The fixture built before a test function or data row owns the
 * bus, the user and the timers, so time and state start afresh. QTRY checks keep the event loop
 * running while toasts come and go, whereas QCOMPARE reads a value once, at that moment. Other
 * tests need no toast at all and check how text is split into plain and link elements. The link
 * tests put a recording channel in the place of the host's file opener, so a click can be checked
 * without opening anything.
 */
#include "base/desktop/footer/zv_file_linkifier.h"
#include "base/desktop/footer/zv_notifications.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "message_test_support.h"
#include "text_ink.h"
#include "timer_waits.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_platform_qt/qt_clipboard_channel.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The host's file-opening channel as the test registers it: it records each path and answers that it opened it.
class RecordingOpenFileChannel : public MessageChannel
{
public:
    RecordingOpenFileChannel()
        : MessageChannel(QString(MessageChannelNames::openFile))
    { }

    // Paths in the order they were asked for, repeats included, so a click that asked twice would
    // fail against a list with one path.
    QStringList opened;

    QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments) override
    {
        // Other methods are answered as unknown and leave no record, so an entry in the list
        // proves that "open" itself was called.
        if (method != QLatin1String("open"))
            return unknownMethod(method);
        opened << arguments.value(QStringLiteral("path")).toString();
        return replyLater([] { return QVariant(QVariantMap { { QStringLiteral("type"), QStringLiteral("done") } }); });
    }
};

using Expected = QList<std::pair<QString, QString>>;

// Kind ("text" or "file"), shown text and link of each element.
Expected describe(const LinkifyElements& elements)
{
    Expected out;
    for (const LinkifyElementPtr& element : elements) {
        // The dynamic type decides the kind, so a web link made into a ZVFileElement is listed as
        // "file" too. Any other element counts as text and its link is left empty, even if it has
        // one.
        if (const auto* file = dynamic_cast<const ZVFileElement*>(element.get()))
            out << std::pair(QStringLiteral("file ") + file->text(), file->url());
        else
            out << std::pair(QStringLiteral("text ") + element->text(), QString());
    }
    return out;
}

QList<int> indexes(const QList<NotificationSeverity>& severities)
{
    // Plain ints compare directly and give readable numbers when a check fails.
    QList<int> out;
    for (NotificationSeverity severity : severities)
        out << int(severity);
    return out;
}

QString textOf(const QWidget* toast)
{
    // Joins the labels found at any depth, so a toast with one label gives its bare text, while a
    // link toast gives its parts split by "|". The links test relies on that when it takes the
    // section before the first "|".
    QStringList texts;
    for (const QLabel* label : toast->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

} // namespace

// The footer's notifications: alerts and popup notifications as toasts, the severity of the newest toast in the
// icon, links to saved files, and the test sequence.
class TestZVNotifications : public QObject
{
    Q_OBJECT

    struct Window : FooterWindow<ZVNotifications>
    {
        // The base class is constructed before this initializer runs, so component can be read
        // here. The pointer is borrowed from the window.
        ZVNotifications* notifications = component;
        [[nodiscard]] QList<QWidget*> toasts() const { return overlay.toasts(); }
    };

    // Owns what the two pointers below refer to. They are valid from init to cleanup, and a test's
    // local Window is destroyed before cleanup runs.
    std::unique_ptr<MessageFixture> m_messages;
    LocalEventBus* m_bus = nullptr;
    ZVUserModel* m_user = nullptr;

    // Moves the toasts' time on; a toast that falls due leaves in its 250 ms.
    void advanceTo(qint64 ms)
    {
        // The time is absolute, not a step: advanceTo(1000) followed by advanceTo(2000) moves on
        // by one second.
        m_messages->timers.advanceTo(ms);
        // Work that the timers queued as microtasks is run here, so that a check straight after
        // the call sees its result.
        Microtasks::drain();
    }

private slots:
    // Runs once before the tests. Debug and info output is switched off, while warnings still
    // show.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // QTest calls this before each test function and, for a data-driven one, before each row.
    void init()
    {
        m_messages = std::make_unique<MessageFixture>();
        m_bus = m_messages->bus;
        m_user = m_messages->user;
    }

    // Runs after a failed test as well. Releasing the fixture here means the old one is gone
    // before init builds the next, so two never exist side by side.
    void cleanup() { m_messages.reset(); }

    // The icon shows the newest toast on screen, in its colour; as toasts go the older ones show again, and with
    // none left the info icon in the on-surface colour.
    void severityListFollowsToasts()
    {
        Window window;
        QCOMPARE(window.notifications->icon()->icon(), ZVIcons::info);
        QCOMPARE(window.notifications->icon()->color(), ZVActiveTheme::theme().colorScheme.onSurface);
        QCOMPARE(ZVTooltip::of(window.notifications->icon())->message(), QStringLiteral("Messages"));

        // Raised at time 0, which is why this toast is the first to fall due, at 6000.
        m_bus->PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("Imported"), QStringLiteral("3 files"), NotificationSeverity::info);
        QTRY_COMPARE(window.toasts().size(), 1);
        advanceTo(1000);
        m_bus->AlertEventHandling.FireAlert(QStringLiteral("Low on space"), {}, NotificationSeverity::warning);
        QTRY_COMPARE(window.toasts().size(), 2);
        advanceTo(2000);
        m_bus->PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("Not saved"), QString(), NotificationSeverity::error);
        QTRY_COMPARE(window.toasts().size(), 3);
        // The list keeps the order of arrival, not a ranking by severity, and starts with a
        // standing none entry. The icon follows the last entry, here error.
        QCOMPARE(indexes(window.notifications->severities()), indexes({ NotificationSeverity::none, NotificationSeverity::info,
                NotificationSeverity::warning, NotificationSeverity::error }));
        QCOMPARE(window.notifications->icon()->icon(), ZVIcons::error);
        QCOMPARE(window.notifications->icon()->color(), QColor::fromRgba(0xFFDC3545));

        advanceTo(6000);
        // The info toast has gone. Its entry leaves from the middle of the list, so none, info,
        // warning, error becomes none, warning, error and the icon's source, the last entry, stays
        // the same.
        QTRY_COMPARE(window.toasts().size(), 2);
        QCOMPARE(indexes(window.notifications->severities()), indexes({
                NotificationSeverity::none, NotificationSeverity::warning, NotificationSeverity::error }));
        advanceTo(7999);
        QCOMPARE(window.toasts().size(), 2);
        advanceTo(8000);
        QTRY_COMPARE(window.toasts().size(), 0);
        // Only the standing none entry is left, and that is what brings back the info icon in the
        // on-surface colour.
        QCOMPARE(indexes(window.notifications->severities()), indexes({ NotificationSeverity::none }));
        QCOMPARE(window.notifications->icon()->icon(), ZVIcons::info);
        QCOMPARE(window.notifications->icon()->color(), ZVActiveTheme::theme().colorScheme.onSurface);
    }

    // Two alerts of the same severity: the first to go takes one entry, not both.
    void equalSeveritiesLeaveOneByOne()
    {
        Window window;
        // No severity is given, and the checks below expect such an alert to count as ok.
        m_bus->AlertEventHandling.FireAlert(QStringLiteral("one"));
        QTRY_COMPARE(window.toasts().size(), 1);
        advanceTo(3000);
        m_bus->AlertEventHandling.FireAlert(QStringLiteral("two"));
        QTRY_COMPARE(window.toasts().size(), 2);
        advanceTo(6000);
        QTRY_COMPARE(window.toasts().size(), 1);
        // The list was none, ok, ok. Removing by value without stopping at the first match would
        // leave only none and turn the icon back to info while "two" is still on screen.
        QCOMPARE(indexes(window.notifications->severities()), indexes({ NotificationSeverity::none, NotificationSeverity::ok }));
        QCOMPARE(window.notifications->icon()->color(), QColor::fromRgba(0xFF198754));
    }

    void plainToasts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shown");
        // Message and detail are joined by a comma and a blank line, and the joint stays even when
        // the detail is empty.
        QTest::newRow("no detail") << QStringLiteral("Could not save file as a.txt") << QString()
                                   << QStringLiteral("Could not save file as a.txt,\n\n");
        // After a message that ends in a colon the comma is dropped, and only the blank line
        // follows.
        QTest::newRow("detail line") << QStringLiteral("bob says:") << QStringLiteral("@ann lunch?")
                                     << QStringLiteral("bob says:\n\n@ann lunch?");
        // With one slash this is no link, so the toast stays plain, yet the six characters
        // "file:/" are still cut: "file:/tmp/a.txt" is shown as "tmp/a.txt".
        QTest::newRow("a one-slash link loses its \"file:/\"")
            << QStringLiteral("File saved") << QStringLiteral("file:/tmp/a.txt") << QStringLiteral("File saved,\n\ntmp/a.txt");
        // Joined, the text is "Note:.,", a blank line and "end.. and :, more". The stop and comma
        // after a colon go, and the double stop becomes one.
        QTest::newRow("tidied") << QStringLiteral("Note:.") << QStringLiteral("end.. and :, more")
                                << QStringLiteral("Note:\n\nend. and : more");
        QTest::newRow("plain text, not markup")
            << QStringLiteral("<b>bold</b>") << QStringLiteral("<i>x</i>") << QStringLiteral("<b>bold</b>,\n\n<i>x</i>");
    }

    // A notification without a file link is a plain toast at the top, 75 below the edge, that lets clicks through.
    void plainToasts()
    {
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QString, shown);
        Window window;
        m_bus->PopupNotificationEventHandling.FirePopupNotification(message, detail, NotificationSeverity::warning);
        QTRY_COMPARE(window.toasts().size(), 1);
        QWidget* toast = window.toasts().first();
        QCOMPARE(textOf(toast), shown);
        // With rich text detection left on, a message such as "<b>bold</b>" could be drawn as
        // markup instead of as it was written.
        QCOMPARE(toast->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        QTRY_COMPARE(toast->y(), 75);
        QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(toast->styleSheet().contains(QStringLiteral("rgba(255, 193, 7, 255)")));
    }

    // A word wider than the window, as a chat shows a long link or number, goes on on the next lines of its toast.
    void longWordsReadWhole()
    {
        Window window;
        // The window must be on screen first, since the checks below depend on its real width and
        // on a picture of the toast.
        QVERIFY(QTest::qWaitForWindowExposed(&window.overlay));
        const QString word = QString(300, QLatin1Char('x')) + QStringLiteral("END");
        m_bus->PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("bob says:"), QStringLiteral("@ann ") + word, NotificationSeverity::error);
        QTRY_COMPARE(window.toasts().size(), 1);
        QWidget* toast = window.toasts().first();
        const QLabel* text = toast->findChild<QLabel*>();
        const QFontMetrics metrics = text->fontMetrics();
        // The two parts stand on separate lines, so they are measured separately. The message ends
        // in a colon, so no joining comma has to be counted.
        const int advance = metrics.horizontalAdvance(QStringLiteral("bob says:"))
            + metrics.horizontalAdvance(QStringLiteral("@ann ") + word);
        // Guards the test's own premise: if the text fitted into the window, nothing would have to
        // wrap and the check below would prove little.
        QVERIFY(advance > window.overlay.width());
        QTRY_VERIFY(window.overlay.rect().contains(toast->geometry()));
        // Measured once it has come in in full.
        QTRY_VERIFY(!toast->findChild<QObject*>(QStringLiteral("toastAnimation")));
        const int shown = inkedLength(toast->grab().toImage());
        // Multiplies before dividing, because 95 / 100 in int is 0. For an advance of 2000 px at
        // least 1900 px must be found in the picture.
        QVERIFY2(shown >= advance * 95 / 100, qPrintable(QStringLiteral("%1 of %2 px").arg(shown).arg(advance)));
    }

    // An alert without a clipboard text stands at the toast layer's place; with one it stands at the top, takes
    // input and copies its message, which is then confirmed by a "Copied" alert.
    void alerts()
    {
        // Declared before the window, so it is destroyed after it and is still there while the
        // window closes.
        QtClipboardChannel clipboard;
        MessageChannels::registerChannel(&clipboard);
        Window window;
        m_bus->AlertEventHandling.FireAlert(QStringLiteral("Added to the cart"));
        QTRY_COMPARE(window.toasts().size(), 1);
        QWidget* plain = window.toasts().first();
        // One pixel of tolerance covers rounding in QRect::center: a toast 40 high at y 330 ends
        // at 369, and (330 + 369) / 2 gives 349.
        QTRY_VERIFY(qAbs(plain->geometry().center().y() - 350) <= 1);
        QVERIFY(!plain->findChild<QAbstractButton*>(QStringLiteral("toastCopy")));

        // The second argument is the clipboard text. Its presence, not the severity, is what the
        // checks below tie to the copy button and the place at the top.
        m_bus->AlertEventHandling.FireAlert(
            QStringLiteral("dna_sm_koeling"), QStringLiteral("dna_sm_koeling"), NotificationSeverity::info);
        QTRY_COMPARE(window.toasts().size(), 2);
        QWidget* withCopy = window.toasts().last();
        QTRY_COMPARE(withCopy->y(), 75);
        QVERIFY(!withCopy->testAttribute(Qt::WA_TransparentForMouseEvents));
        auto* copy = withCopy->findChild<QAbstractButton*>(QStringLiteral("toastCopy"));
        QVERIFY(copy);
        // Emptied first, so that the text found afterwards can only have come from the click.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        QTRY_COMPARE(window.toasts().size(), 3);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("dna_sm_koeling"));
        QCOMPARE(textOf(window.toasts().last()), QStringLiteral("Copied"));
        MessageChannels::unregisterChannel(QString(MessageChannelNames::clipboard));
    }

    void linkifier_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expected>("expected");
        // The shown path drops "file:/" but keeps the second slash, and %20 becomes a blank, while
        // the link keeps its raw form. The closing full stop belongs to the sentence and becomes a
        // text element of its own.
        QTest::newRow("words, a file link with %20 and a full stop")
            << QStringLiteral("Saved as file://home/ann/My%20Files/report.pdf.")
            << Expected { { QStringLiteral("text Saved as "), {} },
                   { QStringLiteral("file /home/ann/My Files/report.pdf"),
                       QStringLiteral("file://home/ann/My%20Files/report.pdf") },
                   { QStringLiteral("text ."), {} } };
        // Web links come out as file elements too, with shown text and link alike. The blanks
        // around "and" stay in the text between them, so the pieces joined give back the input.
        QTest::newRow("two web links")
            << QStringLiteral("see www.a.com and www.b.org")
            << Expected { { QStringLiteral("text see "), {} }, { QStringLiteral("file www.a.com"), QStringLiteral("www.a.com") },
                   { QStringLiteral("text  and "), {} }, { QStringLiteral("file www.b.org"), QStringLiteral("www.b.org") } };
        QTest::newRow("three slashes are no link")
            << QStringLiteral("file:///etc/passwd") << Expected { { QStringLiteral("text file:///etc/passwd"), {} } };
        // The search ignores case but the shortening does not, so a capital scheme stays in the
        // shown text.
        QTest::newRow("capital scheme found but shown as written")
            << QStringLiteral("FILE://home/x.txt")
            << Expected { { QStringLiteral("file FILE://home/x.txt"), QStringLiteral("FILE://home/x.txt") } };
        QTest::newRow("scheme without its e")
            << QStringLiteral("fil://srv/a") << Expected { { QStringLiteral("file /srv/a"), QStringLiteral("fil://srv/a") } };
        QTest::newRow("across a line break")
            << QStringLiteral("one\nfile://x/y two")
            << Expected { { QStringLiteral("text one\n"), {} }, { QStringLiteral("file /x/y"), QStringLiteral("file://x/y") },
                   { QStringLiteral("text  two"), {} } };
        QTest::newRow("no link") << QStringLiteral("no links here") << Expected { { QStringLiteral("text no links here"), {} } };
    }

    void linkifier()
    {
        QFETCH(QString, text);
        QFETCH(Expected, expected);
        // The linkifier is handed over by address, so it has to live until linkify returns.
        const ZVFileLinkifier linkifier;
        QCOMPARE(describe(linkify(text, { &linkifier })), expected);
    }

    // Link elements pass through unchanged; file elements equal only file elements with the same texts.
    void fileElements()
    {
        const ZVFileLinkifier linkifier;
        const LinkifyElements links { std::make_shared<LinkableElement>(QStringLiteral("www.a.com"), QStringLiteral("www.a.com")) };
        // An element that is already a link is not searched again, so the result of an earlier
        // linkifier is kept.
        QVERIFY(sameElements(linkifier.parse(links, {}), links));
        const ZVFileElement file(QStringLiteral("/a b"), QStringLiteral("file://a%20b"));
        QVERIFY(file.equals(ZVFileElement(QStringLiteral("/a b"), QStringLiteral("file://a%20b"))));
        // The shown texts are the same and only the raw links differ, "%20" against a blank. The
        // two are not equal because the raw form is compared, not the decoded one.
        QVERIFY(!file.equals(ZVFileElement(QStringLiteral("/a b"), QStringLiteral("file://a b"))));
        // Same texts but another type, so equality looks at the type as well.
        QVERIFY(!file.equals(LinkableElement(QStringLiteral("/a b"), QStringLiteral("file://a%20b"))));
        QVERIFY(!file.equals(TextElement(QStringLiteral("/a b"))));
        QCOMPARE(file.hash(), qHash(file.toString()));
    }

    void links_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a file saved here") << QStringLiteral("report.txt") << QString() << true;
        QTest::newRow("a saved name with blanks") << QStringLiteral("my report.txt") << QString() << true;
        // %41 is the percent code for "A". A link that held this name unescaped would decode to
        // "aA.txt", so the row checks that the name comes through as written.
        QTest::newRow("a saved name holding %41") << QStringLiteral("a%41.txt") << QString() << true;
        // This detail is only a prefix, and the test appends the full path of a file that it
        // creates itself.
        QTest::newRow("a file not saved here") << QString() << QStringLiteral("file:/") << false;
        QTest::newRow("a chat message with a file link") << QString() << QStringLiteral("file://etc/hosts") << false;
        QTest::newRow("a web link") << QString() << QStringLiteral("file://ab\twww.example.com") << false;
    }

    // A link toast stands in the middle and takes clicks; its link opens only a file that this run saved, by the
    // path as written in the notification.
    void links()
    {
        QFETCH(QString, saved);
        QFETCH(QString, detail);
        QFETCH(bool, opens);
        RecordingOpenFileChannel channel;
        MessageChannels::registerChannel(&channel);
        Window window;
        QString path;
        if (!saved.isEmpty()) {
            // The call raises the "File saved" notification on its own, which is why these rows
            // have an empty detail and fire nothing further below.
            FileIo::instance().writeStringToDownloadFolderWithNotification(QStringLiteral("data"), saved);
            path = QDir::home().filePath(QStringLiteral("Downloads/") + saved);
            QVERIFY(QFile::exists(path));
        } else if (detail == QLatin1String("file:/")) {
            // Exists, but this run did not save it.
            path = QDir(MessageFixture::home()).filePath(QStringLiteral("foreign.txt"));
            QFile foreign(path);
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            detail += path;
        }
        if (!detail.isEmpty())
            m_bus->PopupNotificationEventHandling.FirePopupNotification(QStringLiteral("bob says:"), detail);
        QTRY_COMPARE(window.toasts().size(), 1);
        QWidget* toast = window.toasts().first();
        QVERIFY(!toast->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY(qAbs(toast->geometry().center().y() - 350) <= 1);
        auto* text = toast->findChild<ZVLinkText*>();
        QVERIFY(text);
        QVERIFY(!text->linkWidgets().isEmpty());
        if (!saved.isEmpty()) {
            // The text before the link is a label of its own, and the joining comma and blank line
            // stay with it.
            QCOMPARE(textOf(toast).section(QLatin1Char('|'), 0, 0), QStringLiteral("File saved,\n\n"));
            // The link shows the path with its blanks.
            QCOMPARE(qobject_cast<QLabel*>(text->linkWidgets().first())->text(), path);
        }
        // The last link is clicked, which matters where a message holds more than one link. With a
        // single link, first and last are the same.
        QTest::mouseClick(text->linkWidgets().last(), Qt::LeftButton);
        // Lets pending work run before the list is read. Rows that expect no opening would
        // otherwise pass on an empty list before a late call could be recorded.
        QVERIFY(timerAfter(0));
        QCOMPARE(channel.opened, opens ? QStringList { path } : QStringList {});
        MessageChannels::unregisterChannel(QString(MessageChannelNames::openFile));
    }

    // Before login the icon is not there, but the toasts still come; logging in shows the list as it stands.
    void loggedOut()
    {
        // The order matters: the alert comes while nobody is logged in, so the warning icon after
        // login shows that the list was kept up without an icon to display it.
        Window window;
        m_user->clear();
        QCOMPARE(window.notifications->icon(), nullptr);
        m_bus->AlertEventHandling.FireAlert(QStringLiteral("welcome"), {}, NotificationSeverity::warning);
        QTRY_COMPARE(window.toasts().size(), 1);
        QCOMPARE(window.notifications->icon(), nullptr);
        m_user->setUserId(QStringLiteral("#5:1"));
        QCOMPARE(window.notifications->icon()->icon(), ZVIcons::warning);
    }

    // The long press plays six messages two seconds apart, each a toast in its colour for 6 s, the icon
    // following the newest; at the end the list holds only none.
    void testSequence()
    {
        Window window;
        // Called directly, so the gesture itself is not tested, only the sequence that it starts.
        window.notifications->_ON_LongPress();
        // Second and shown text of each step. The four in the middle have a detail joined on as in
        // a popup notification, while the first and last are a single text.
        const QList<std::pair<int, QString>> steps { { 2, QStringLiteral("TEST: alert!") },
            { 4, QStringLiteral("TEST: warning,\n\ndetail") }, { 6, QStringLiteral("TEST: info,\n\ndetail") },
            { 8, QStringLiteral("TEST: error,\n\ndetail") }, { 10, QStringLiteral("TEST: fatal,\n\ndetail") },
            { 12, QStringLiteral("TEST: ok!") } };
        const QList<NotificationSeverity> severities { NotificationSeverity::ok, NotificationSeverity::warning,
            NotificationSeverity::info, NotificationSeverity::error, NotificationSeverity::fatal,
            NotificationSeverity::ok };
        for (qsizetype i = 0; i < steps.size(); ++i) {
            advanceTo(steps[i].first * 1000);
            // Only the newest toast is read, because older ones leave meanwhile: the one from
            // second 2 is due at second 8, just when the fourth arrives.
            QTRY_COMPARE(textOf(window.toasts().last()), steps[i].second);
            QCOMPARE(int(window.notifications->severities().last()), int(severities[i]));
            QCOMPARE(window.notifications->icon()->color(), ZVNotifications::severityColor(severities[i]));
        }
        QCOMPARE(window.notifications->icon()->icon(), ZVIcons::ok);
        // The last toast came at 12000 and stays for 6000, so by 18000 all six are due.
        advanceTo(18000);
        QTRY_VERIFY(window.toasts().isEmpty());
        QCOMPARE(indexes(window.notifications->severities()), indexes({ NotificationSeverity::none }));
    }
};

// Supplies main with an application object and runs the private slots, pairing a slot with its
// _data slot where there is one. The moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestZVNotifications)
#include "tst_zv_notifications.moc"
