#include "base/desktop/body/zv_desktop_background.h"
#include "base/desktop/header/zv_network_configuration.h"
#include "base/desktop/zv_desktop.h"
#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/factories/zv_widget_factory.h"
#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_state_management/zv_provider.h"

#include <QTest>

namespace {

const QString kConfiguration = QStringLiteral(
    "{\"public\":{\"header\":[\"zv-test-a\"],\"desktop\":[\"zv-test-a\",7,\"zv-test-missing\",\"zv-test-b\"],"
    "\"footer\":[\"zv-test-a\",\"zv-test-b\",\"zv-test-c\"]},"
    "\"private\":{\"header\":[],\"desktop\":[\"zv-test-b\"],\"footer\":[\"zv-test-a\",\"zv-test-b\",\"zv-test-c\"]},"
    "\"filetypes\":[]}");

QStringList tagsOf(const QList<QWidget*>& components)
{
    QStringList tags;
    for (const QWidget* component : components)
        tags << component->property("zvTag").toString();
    return tags;
}

} // namespace

class TestZVDesktop : public QObject
{
    Q_OBJECT

    // A desktop under a provided configuration model that holds kConfiguration, for the registry's user model.
    struct Fixture
    {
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
            QTest::qWait(0);
            configuration.setConfiguration(JsonObjectV2::fromJsonString(kConfiguration));
        }
    };

private slots:
    void initTestCase()
    {
        ServiceRegistry::reset();
        ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
        for (const char* tag : { "zv-test-a", "zv-test-b", "zv-test-c" }) {
            ZVWidgetFactory::registerCreator(QString::fromLatin1(tag),
                [](const QString&, const std::optional<JsonObjectV2>&) { return new QWidget; });
        }
    }
    void cleanupTestCase() { ServiceRegistry::reset(); }
    void cleanup() { ServiceRegistry::get<ZVUserModel>().clear(); }

    void publicListsSkipWhatCannotBeMade()
    {
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-test-missing");
        Fixture f;
        QCOMPARE(tagsOf(f.desktop->headerComponents()), QStringList { "zv-test-a" });
        QCOMPARE(tagsOf(f.desktop->desktopComponents()), (QStringList { "zv-test-a", "zv-test-b" }));
        // The later component lies above the earlier one.
        const QList<QWidget*> stack = f.desktop->desktopComponents();
        const QObjectList children = stack[0]->parentWidget()->children();
        QVERIFY(children.indexOf(stack[1]) > children.indexOf(stack[0]));
        QCOMPARE(f.desktop->footerDividerCount(), 0);
    }

    void loginSwitchesToThePrivateListsWithDividers()
    {
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-test-missing");
        Fixture f;
        QWidget* before = f.desktop->footerComponents().first();
        ServiceRegistry::get<ZVUserModel>().setUserId(QStringLiteral("#25:1"));
        QCOMPARE(tagsOf(f.desktop->desktopComponents()), QStringList { "zv-test-b" });
        QVERIFY(f.desktop->headerComponents().isEmpty());
        QCOMPARE(tagsOf(f.desktop->footerComponents()), (QStringList { "zv-test-a", "zv-test-b", "zv-test-c" }));
        QVERIFY(f.desktop->footerComponents().first() != before);
        QTRY_COMPARE(f.desktop->footerDividerCount(), 2);

        // Further changes of the user model keep the components and their state.
        QWidget* kept = f.desktop->footerComponents().first();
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
        const QString em(QChar(0x2003));
        QCOMPARE(ZVNetworkConfiguration::text(QStringLiteral("http://h:8182"), socket),
            QStringLiteral("\u2022\u2022\u2022") + em + QStringLiteral("REST web-services: http://h:8182") + em
                + QStringLiteral("\u2022") + em + QStringLiteral("Vert.x eventbus: ") + shown + em
                + QStringLiteral("\u2022\u2022\u2022"));
    }

    void backgroundRowsShareTheFreeHeight()
    {
        const QList<QList<QRectF>> cells = ZVDesktopBackground::cells(QSizeF(400, 342));
        QCOMPARE(cells.size(), 4);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cells[row][0].height(), 100.0);
        QCOMPARE(cells[3][0], QRectF(0, 300, 100, 42));
        QCOMPARE(cells[1][3], QRectF(300, 100, 100, 100));
        // Less room than the fixed band: the flexible rows shrink to nothing.
        QCOMPARE(ZVDesktopBackground::cells(QSizeF(400, 30))[0][0].height(), 0.0);
    }
};

QTEST_MAIN(TestZVDesktop)
#include "tst_zv_desktop.moc"
