/*
 * Tests the desktop: which components it shows, where they lie, and how the images chosen for a
 * customer are found and loaded. A configuration model holds lists of tags, the user model decides
 * between the public and the private set, and the widget factory turns a tag into a widget. The
 * first tests use made-up tags and a user model in the service registry. The later ones talk to a
 * test server, through stores that read records made for the test, and leave other contents in the
 * registry, so they have to stay behind the first.
 */
#include "base/desktop/body/zv_desktop_background.h"
#include "base/desktop/body/zv_morvelt_homepage.h"
#include "base/desktop/body/zv_morvelt_linkedin.h"
#include "base/desktop/body/zv_selectable_desktop_background.h"
#include "base/desktop/desktop_component_tags.h"
#include "base/desktop/header/zv_network_configuration.h"
#include "base/desktop/header/zv_selectable_customer_logo.h"
#include "base/desktop/zv_desktop.h"
#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/models/zv_user_model.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/services/desktop_background_download_service.h"
#include "pkg_platform_qt/qt_url_launcher_channel.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Two entries of the public desktop list give no component: 7 is not a text, and zv-test-missing
// has no creator. The header and desktop lists differ between the two sets, which shows a switch;
// the footer tags are the same in both, which shows that a switch makes new widgets even then.
const QString kConfiguration = QStringLiteral(
    "{\"public\":{\"header\":[\"zv-test-a\"],\"desktop\":[\"zv-test-a\",7,\"zv-test-missing\",\"zv-test-b\"],"
    "\"footer\":[\"zv-test-a\",\"zv-test-b\",\"zv-test-c\"]},"
    "\"private\":{\"header\":[],\"desktop\":[\"zv-test-b\"],\"footer\":[\"zv-test-a\",\"zv-test-b\",\"zv-test-c\"]},"
    "\"filetypes\":[]}");

// Reads the tag from a dynamic property. The creators registered for these tests return a bare
// QWidget, so the property is set by the code that makes the components and not by the creators.
QStringList tagsOf(const QList<QWidget*>& components)
{
    QStringList tags;
    for (const QWidget* component : components)
        tags << component->property("zvTag").toString();
    return tags;
}

// Encodes a filled image in memory, so the tests need no image file of their own. The caller picks
// the size, from which the scaled size on screen follows.
QByteArray pngOf(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What a URL handler was asked to open.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to be a slot: QDesktopServices calls its handler by name through the meta-object system.
    void handle(const QUrl& url) { urls << url; }
};

// torvin of customer Torvin (#21:1), with the stores that the selectable images read; the definitions, files and
// customer fields of the images are the test's own, made on the server and loaded by the stores.
struct CustomerImages
{
    StoreFixture fixture { false };
    // The two stores below are given a pointer to this one. Members are destroyed in reverse
    // order, so it outlives them, and the fixture with the server outlives all three.
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
    std::unique_ptr<CustomersStore> customers;
    QTemporaryDir folder;

    CustomerImages()
    {
        // The session comes first; the stores are made and registered once it stands. The registry
        // is handed plain pointers, while the unique_ptrs above keep the ownership.
        connectAsDemoUser(fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        records = std::make_unique<RecordStore>();
        definitions = std::make_unique<MetadataDefinitionsStore>(records.get());
        customers = std::make_unique<CustomersStore>(records.get());
        ServiceRegistry::registerExternal<RecordStore>(records.get());
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(definitions.get());
        ServiceRegistry::registerExternal<CustomersStore>(customers.get());
    }

    // Makes the definition on the server only. The stores do not know of it until load() has
    // fetched it, so a test calls this before load().
    void define(const QString& name, bool active)
    {
        JsonObjectV2 definition;
        definition.put(QStringLiteral("name"), name);
        definition.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        // The record holds the flag as a number, 1 or 0, and not as a boolean.
        definition.put(QStringLiteral("active"), active ? 1 : 0);
        definition.put(QStringLiteral("inputType"), QStringLiteral("file"));
        fixture.server.records().create(QStringLiteral("MetadataDefinition"), definition);
    }

    // A file record of the customer whose content the server serves; its id. An empty content is none at all.
    QString addFile(const QByteArray& content)
    {
        JsonObjectV2 file;
        file.put(QStringLiteral("name"), QStringLiteral("image.png"));
        file.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        file.put(QStringLiteral("active"), 1);
        const QString id = fixture.server.records().create(QStringLiteral("File"), file).getString(QStringLiteral("@rid"));
        // The record exists and has an id, but no content is registered for it with the server.
        if (content.isEmpty())
            return id;
        // Turns a record id into a usable file name, for example #31:4 into 31-4: a colon is not
        // allowed in file names on Windows.
        const QString path = folder.filePath(QString(id).remove(u'#').replace(u':', u'-'));
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        fixture.server.addRecordFile(id, path);
        return id;
    }

    void setCustomerField(const QString& name, const QString& value)
    {
        JsonObjectV2 change;
        change.put(name, value);
        fixture.server.records().update(QStringLiteral("#21:1"), change);
    }

    // Fetches the definitions and then the customers, and is false as soon as one of the fetches
    // fails. With withCustomers false the customers store stays empty, which is how a test gets a
    // customer that is not cached.
    [[nodiscard]] bool load(bool withCustomers = true)
    {
        return settle(definitions->actions.fetch.call()) && (!withCustomers || settle(customers->actions.fetch.call()));
    }
};

// The address without its last segment, the cache breaker.
QString withoutCacheBreaker(const QString& url)
{
    return url.section(u'/', 0, -2);
}

} // namespace

// The tests of lists and layout use the nested Fixture, with a configuration they set themselves;
// the tests of customer images and of a change of customer use the server.
class TestZVDesktop : public QObject
{
    Q_OBJECT

    // A desktop under a provided configuration model that holds kConfiguration, for the registry's user model.
    struct Fixture
    {
        // Declared before host, so it is destroyed after it: the provider and the desktop under
        // the host refer to this model, and the provider's last argument leaves its ownership
        // here.
        ZVDesktopConfigurationModel configuration;
        QWidget host;
        ZVDesktop* desktop = nullptr;
        Fixture()
        {
            configuration.setConfiguration(JsonObjectV2::fromJsonString(kConfiguration));
            new ZVProvider<ZVDesktopConfigurationModel>(
                &host, [this](QObject*) { return &configuration; }, false);
            desktop = new ZVDesktop(QString(), &host);
            // loadConfig would replace the lists with the default file's; the test keeps its own.
            (void)timerAfter(0);
            configuration.setConfiguration(JsonObjectV2::fromJsonString(kConfiguration));
        }
    };

private slots:
    void initTestCase()
    {
        ServiceRegistry::reset();
        ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
        // zv-test-missing is left out on purpose: a test counts on the critical message that a tag
        // without a creator gives.
        for (const char* tag : { "zv-test-a", "zv-test-b", "zv-test-c" }) {
            ZVWidgetFactory::registerCreator(QString::fromLatin1(tag),
                [](const QString&, const std::optional<JsonObjectV2>&) { return new QWidget; });
        }
    }
    void cleanupTestCase() { ServiceRegistry::reset(); }
    void cleanup()
    {
        // The tests against the server come last and leave a registry of their own.
        if (auto* user = ServiceRegistry::find<ZVUserModel>())
            user->clear();
        // A test may have registered a channel that is one of its local variables; the
        // registration must not stay behind when that is gone.
        MessageChannels::reset();
    }

    void publicListsSkipWhatCannotBeMade()
    {
        // Has to stand before the desktop is made, since the message comes while the components
        // are built. QTest also fails the test if the message does not come, so the line checks
        // the log as well.
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-test-missing");
        Fixture f;
        QCOMPARE(tagsOf(f.desktop->headerComponents()), QStringList { "zv-test-a" });
        QCOMPARE(tagsOf(f.desktop->desktopComponents()), (QStringList { "zv-test-a", "zv-test-b" }));
        // The later component lies above the earlier one.
        const QList<QWidget*> stack = f.desktop->desktopComponents();
        // Qt draws sibling widgets in the order of their parent's list of children, so a higher
        // index means further to the front.
        const QObjectList children = stack[0]->parentWidget()->children();
        QVERIFY(children.indexOf(stack[1]) > children.indexOf(stack[0]));
        // The public footer has three components too, yet gets no dividers; those belong to the
        // private one, as the next test shows.
        QCOMPARE(f.desktop->footerDividerCount(), 0);
    }

    void loginSwitchesToThePrivateListsWithDividers()
    {
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-test-missing");
        Fixture f;
        // Kept for its address only. The login may have deleted the widget, so the pointer is
        // compared below and never followed.
        QWidget* before = f.desktop->footerComponents().first();
        ServiceRegistry::get<ZVUserModel>().setUserId(QStringLiteral("#25:1"));
        QCOMPARE(tagsOf(f.desktop->desktopComponents()), QStringList { "zv-test-b" });
        QVERIFY(f.desktop->headerComponents().isEmpty());
        QCOMPARE(tagsOf(f.desktop->footerComponents()), (QStringList { "zv-test-a", "zv-test-b", "zv-test-c" }));
        QVERIFY(f.desktop->footerComponents().first() != before);
        // Three components have two gaps, hence two dividers. They may come later than the
        // components, so this check waits.
        QTRY_COMPARE(f.desktop->footerDividerCount(), 2);

        // Further changes of the user model keep the components and their state.
        QWidget* kept = f.desktop->footerComponents().first();
        // A change of name notifies the same user model as the login did, but the choice between
        // public and private stays as it was, so nothing may be rebuilt.
        ServiceRegistry::get<ZVUserModel>().setUserName(QStringLiteral("torvin"));
        QCOMPARE(f.desktop->footerComponents().first(), kept);
    }

    void networkConfigurationText_data()
    {
        QTest::addColumn<QString>("socket");
        QTest::addColumn<QString>("shown");
        QTest::newRow("query cut off") << "ws://h:8182/stomp?x=1&y=2"
                                       << "ws://h:8182/stomp";
        QTest::newRow("no query") << "ws://h:8182/stomp"
                                  << "ws://h:8182/stomp";
    }

    void networkConfigurationText()
    {
        QFETCH(QString, socket);
        QFETCH(QString, shown);
        // The parts are set apart by an em space, U+2003. It looks like an ordinary space in a
        // failure message but does not compare equal to one.
        const QString em(QChar(0x2003));
        QCOMPARE(ZVNetworkConfiguration::text(QStringLiteral("http://h:8182"), socket),
            QStringLiteral("\u2022\u2022\u2022") + em + QStringLiteral("REST web-services: http://h:8182") + em
                + QStringLiteral("\u2022") + em + QStringLiteral("Vert.x eventbus: ") + shown + em
                + QStringLiteral("\u2022\u2022\u2022"));
    }

    void backgroundRowsShareTheFreeHeight()
    {
        // The last row has a fixed height of 42 and the three above it share the rest: (342 - 42)
        // / 3 = 100. Four columns divide the width of 400, so a cell is 100 wide and cell 3 of row
        // 1 starts at 300, 100.
        const QList<QList<QRectF>> cells = ZVDesktopBackground::cells(QSizeF(400, 342));
        QCOMPARE(cells.size(), 4);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cells[row][0].height(), 100.0);
        QCOMPARE(cells[3][0], QRectF(0, 300, 100, 42));
        QCOMPARE(cells[1][3], QRectF(300, 100, 100, 100));
        // Less room than the fixed band: the flexible rows shrink to nothing.
        QCOMPARE(ZVDesktopBackground::cells(QSizeF(400, 30))[0][0].height(), 0.0);
    }

    // The two link buttons lie in the lower right corner of the desktop area and open their pages.
    void linkButtonsPlaceAndOpen()
    {
        registerDesktopComponentTags();
        // The fixture starts with kConfiguration, which names the missing tag, before this test
        // puts its own lists in place.
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-test-missing");
        Fixture f;
        f.configuration.setConfiguration(JsonObjectV2::fromJsonString(QStringLiteral(
            "{\"public\":{\"header\":[],\"desktop\":[\"zv-morvelt-homepage\",\"zv-morvelt-linkedin\"],"
            "\"footer\":[]},\"private\":{\"header\":[],\"desktop\":[],\"footer\":[]},\"filetypes\":[]}")));
        f.host.resize(900, 600);
        f.desktop->resize(f.host.size());
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        const QList<QWidget*> links = f.desktop->desktopComponents();
        QCOMPARE(links.size(), 2);
        auto* homepage = qobject_cast<ZVMorveltLinkButton*>(links[0]);
        auto* linkedin = qobject_cast<ZVMorveltLinkButton*>(links[1]);
        QVERIFY(homepage && linkedin);
        QWidget* area = homepage->parentWidget();
        // contentsRect() is in the button's own coordinates and leaves out its margins; moved by
        // pos() it lies in those of the desktop area. The distances below are thus those of the
        // picture and not of the widget around it.
        const auto image = [](QWidget* link) { return link->contentsRect().translated(link->pos()); };
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 more is
        // taken off to get the free space below it. This first check waits, as the layout may not
        // have been done yet.
        QTRY_COMPARE(area->height() - image(homepage).bottom() - 1, 22);
        for (const auto& [link, right] : { std::pair { homepage, 95 }, std::pair { linkedin, 20 } }) {
            QCOMPARE(area->width() - image(link).right() - 1, right);
            QCOMPARE(area->height() - image(link).bottom() - 1, 22);
            QCOMPARE(image(link).height(), 42);
        }

        // A click asks the URL plug-in, which opens the page in the browser.
        UrlSink sink;
        // Takes over the https scheme for this process, so that the clicks end in the sink and no
        // browser starts. It is taken back below, while the sink still exists.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "handle");
        QtUrlLauncherChannel launcher;
        MessageChannels::registerChannel(&launcher);
        QTest::mouseClick(homepage, Qt::LeftButton);
        QTest::mouseClick(linkedin, Qt::LeftButton);
        QTRY_COMPARE(sink.urls.size(), 2);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(sink.urls,
            QList<QUrl>({ QUrl(QString::fromLatin1(ZVMorveltHomepage::defaultLink)),
                QUrl(QString::fromLatin1(ZVMorveltLinkedin::defaultLink)) }));

        // Without a plug-in that can open it, the click ends in the log.
        MessageChannels::reset();
        const QString failed = QStringLiteral("Could not launch ") + QString::fromLatin1(ZVMorveltHomepage::defaultLink);
        // The message must be announced before the click, because the log line can come at any
        // moment after it.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(failed));
        QSignalSpy failures(homepage, &ZVMorveltLinkButton::launchFailed);
        QTest::mouseClick(homepage, Qt::LeftButton);
        // The signal may already have come during the click. wait() looks for a further one and
        // would then run into its time limit, so the count is looked at first.
        QVERIFY(failures.count() == 1 || failures.wait());
        QCOMPARE(failures.first().first().toString(), failed);
    }

    // The address of the customer's image: the latest content of the file that the customer record names, when
    // the definition of the field is cached and active.
    void selectableImageAddress_data()
    {
        QTest::addColumn<int>("definition"); // -1 none, 0 inactive, 1 active
        QTest::addColumn<QString>("value"); // "<file>": the id of a file
        QTest::addColumn<bool>("customerCached");
        QTest::addColumn<bool>("found");
        QTest::newRow("active definition and a file id") << 1 << "<file>" << true << true;
        QTest::newRow("inactive definition") << 0 << "<file>" << true << false;
        QTest::newRow("no definition") << -1 << "<file>" << true << false;
        QTest::newRow("a value that is no record id") << 1 << "logo.png" << true << false;
        QTest::newRow("customer not cached") << 1 << "<file>" << false << false;
    }

    void selectableImageAddress()
    {
        QFETCH(int, definition);
        QFETCH(QString, value);
        QFETCH(bool, customerCached);
        QFETCH(bool, found);
        CustomerImages images;
        // With -1 no definition is made at all, which is another case than an inactive one: there
        // is then nothing for the store to find.
        if (definition >= 0)
            images.define(QStringLiteral("customer_logo"), definition == 1);
        const QString file = images.addFile(pngOf(QSize(84, 42)));
        // Only the placeholder is replaced, so logo.png goes into the field as it stands.
        images.setCustomerField(QStringLiteral("customer_logo"), QString(value).replace(QStringLiteral("<file>"), file));
        QVERIFY(images.load(customerCached));
        const QString url = ZVSelectableImage::imageUrl(QStringLiteral("customer_logo"));
        // The last segment differs from one request to the next, so it is cut from both sides.
        // Where nothing should be found, the expected address is empty.
        QCOMPARE(withoutCacheBreaker(url),
            found ? withoutCacheBreaker(DesktopBackgroundDownloadService::request(file)) : QString());
    }

    // The background shows its progress indicator until the look-up and the load have ended, then the image; an
    // image that does not load hides it and the logo for good.
    void selectableImagesLoadOrHide_data()
    {
        QTest::addColumn<QString>("content"); // "image", "text", "deleted" (the file is gone) or "none" (no field)
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("hasImage");
        QTest::newRow("an image") << "image" << true << true;
        QTest::newRow("no file named") << "none" << true << false;
        QTest::newRow("a deleted file") << "deleted" << false << false;
        QTest::newRow("a file that is no image") << "text" << false << false;
    }

    void selectableImagesLoadOrHide()
    {
        QFETCH(QString, content);
        QFETCH(bool, shown);
        QFETCH(bool, hasImage);
        CustomerImages images;
        // The logo and the background go through the same steps, so both get a definition, a file
        // and a field of their own.
        for (const char* name : { "customer_logo", "customer_background" }) {
            images.define(QString::fromLatin1(name), true);
            if (content == QLatin1String("none"))
                continue;
            QByteArray bytes = pngOf(QSize(120, 60));
            if (content == QLatin1String("text"))
                bytes = "not an image";
            else if (content == QLatin1String("deleted"))
                bytes.clear();
            const QString file = images.addFile(bytes);
            // The record goes but its id stays in the customer's field, so the look-up still gives
            // an address and the failure comes with the load.
            if (content == QLatin1String("deleted"))
                images.fixture.server.records().remove(file);
            images.setCustomerField(QString::fromLatin1(name), file);
        }
        QVERIFY(images.load());
        // The logo and the background each log one warning when their image fails, hence two. In
        // the rows where they stay shown none is announced, so one that does come appears in the
        // test's output.
        for (int i = 0; i < (shown ? 0 : 2); ++i)
            QTest::ignoreMessage(QtWarningMsg, "No image at the customer's address");

        QWidget window;
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        auto* logo = new ZVSelectableCustomerLogo;
        auto* background = new ZVSelectableDesktopBackground;
        layout->addWidget(logo);
        layout->addWidget(background);
        window.show();
        auto* progress = background->findChild<ZVCircularProgressIndicator*>();
        QVERIFY(progress);
        // No pass of the event loop that would bring the server's answer has been waited for yet,
        // so the background must still be pending here.
        QVERIFY(background->isPending());
        QVERIFY(progress->isVisibleTo(&window));
        // The logo takes no room while its image is not there, unlike the background, which shows
        // its progress.
        QCOMPARE(logo->size(), QSize(0, 0));

        // Both spies are made before the first wait: the logo may settle while the test waits for
        // the background, and a spy made later would miss that.
        QSignalSpy logoSettled(logo, &ZVSelectableImage::settled);
        QSignalSpy backgroundSettled(background, &ZVSelectableImage::settled);
        QVERIFY(backgroundSettled.count() == 1 || backgroundSettled.wait());
        QVERIFY(logoSettled.count() == 1 || logoSettled.wait());
        QVERIFY(!progress->isVisibleTo(&window));
        QCOMPARE(background->isShown(), shown);
        QCOMPARE(background->isVisibleTo(&window), shown);
        // Shown and having an image are two things: with no file named, the background stays
        // visible but empty. It is hidden only after a load that failed.
        QCOMPARE(!background->image().isNull(), hasImage);
        QCOMPARE(logo->isShown(), shown);
        // 120 by 60 drawn 42 high, with 20 of room on its right.
        QCOMPARE(logo->size(), hasImage ? QSize(84 + 20, 42) : QSize(0, 0));
    }

    // A logo made anew in the same session, as the window makes it again around a lost connection, shows the image
    // it showed before at once, and keeps it when the server does not give it again.
    void selectableLogoKeepsItsImageInTheSession()
    {
        CustomerImages images;
        images.define(QStringLiteral("customer_logo"), true);
        const QString file = images.addFile(pngOf(QSize(120, 60)));
        images.setCustomerField(QStringLiteral("customer_logo"), file);
        // The records must be complete before this, since the logo finds its address in what the
        // stores have fetched.
        QVERIFY(images.load());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new ZVSelectableCustomerLogo;
        layout->addWidget(first);
        window.show();
        QSignalSpy firstSettled(first, &ZVSelectableImage::settled);
        QVERIFY(firstSettled.count() == 1 || firstSettled.wait());
        QCOMPARE(first->size(), QSize(84 + 20, 42));
        // Gone before the second is made, so the image cannot come from a widget that is still
        // alive: it must have been kept for the session.
        delete first;

        // From here on a download breaks off, so the server cannot supply the image for the second
        // logo.
        images.fixture.server.setCutOffDownloadsAfter(4);
        auto* again = new ZVSelectableCustomerLogo;
        layout->addWidget(again);
        QSignalSpy againSettled(again, &ZVSelectableImage::settled);
        QTRY_COMPARE(again->size(), QSize(84 + 20, 42));
        QVERIFY(againSettled.count() == 1 || againSettled.wait());
        // In the test above a failed load hides the logo; here the image kept from the first one
        // stands, with its size: 120 * 42 / 60 = 84 wide, and 20 of room.
        QVERIFY(again->isShown());
        QCOMPARE(again->size(), QSize(84 + 20, 42));
    }

    // A desktop is made for one customer: when the session goes to another, a desktop made for that one takes its
    // place, and the one going asks the server for nothing.
    void desktopOfAnEarlierCustomerLoadsNothing()
    {
        StoreFixture fixture { false };
        connectAsDemoUser(fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        // The same name as the desktop below is made for, so at the start the desktop belongs to
        // the customer of the session.
        fixture.user->setCustomerName(QStringLiteral("Torvin"));
        ZVDesktopConfigurationModel configuration;
        QWidget host;
        new ZVProvider<ZVDesktopConfigurationModel>(
            &host, [&configuration](QObject*) { return &configuration; }, false);
        // Made before the desktop, so that the change caused by its first load cannot be missed.
        QSignalSpy loaded(&configuration, &ZVChangeNotifier::changed);
        new ZVDesktop(QStringLiteral("Torvin"), &host);
        QVERIFY(loaded.wait());
        // Lets the requests already sent reach the server, so that the count taken next is final.
        // Without it a late request of the first load would look like a new one.
        QVERIFY(serverRoundTrip());
        const QString defaults = QStringLiteral("zv.customer.persister.should.load.default.definitions");
        const qsizetype asked = fixture.requestsTo(defaults).size();
        // Shows that the desktop did ask for the defaults at the start; otherwise the equal counts
        // below would prove nothing.
        QVERIFY(asked > 0);

        // The id and the name change one after the other, as two notices. The desktop for Torvin
        // is still alive during both and must not take either as a reason to load.
        fixture.user->setCustomerId(QStringLiteral("#21:2"));
        fixture.user->setCustomerName(QStringLiteral("Vissel"));
        QVERIFY(serverRoundTrip());
        QCOMPARE(fixture.requestsTo(defaults).size(), asked);
        // The one change is that of the first load: the going desktop has not put another
        // configuration in the model either.
        QCOMPARE(loaded.size(), 1);
    }
};

// QTest runs the slots in the order of their declaration, so a new test without the server belongs
// before those that connect to it.
QTEST_MAIN(TestZVDesktop)
#include "tst_zv_desktop.moc"
