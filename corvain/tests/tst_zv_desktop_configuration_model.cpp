/*
 * Checks how a desktop configuration is chosen by customer name: a load reads a file under the
 * asset root, falls back to default_config when that file is missing or unusable, and keeps the
 * built-in configuration when the default is unusable too. The asset root is static state of the
 * model, so init() sets it back to the compiled-in resources before each test and each data row,
 * and a test with files of its own redirects it afterwards. The temporary directory is shared by
 * the whole test object, so a test removes the files it wrote there.
 */
#include "base/desktop/zv_desktop_configuration_model.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestZVDesktopConfigurationModel : public QObject
{
    Q_OBJECT

    // Configuration files of the test's own, one per name.
    QTemporaryDir m_assets;

    // The name becomes the file name as it stands, so it has to be the normalised one, such as
    // vissel_retail and not "Vissel Retail". Truncating makes a second write under the same name
    // replace the first.
    void writeAsset(const QString& name, const QByteArray& content)
    {
        QFile file(m_assets.filePath(name + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    void removeAsset(const QString& name) { QFile::remove(m_assets.filePath(name + QStringLiteral(".json"))); }

    // The load ends asynchronously; QTRY_VERIFY runs the event loop until the future is finished
    // or the wait times out, so the checks after this call see the loaded state.
    static void load(ZVDesktopConfigurationModel& model, const QString& name)
    {
        auto done = model.loadConfig(name);
        QTRY_VERIFY(done.isFinished());
    }

private slots:
    void init() { ZVDesktopConfigurationModel::setAssetRoot(QStringLiteral(":/assets/configuration/desktop/")); }

    void builtInUntilLoaded()
    {
        const ZVDesktopConfigurationModel model;
        QCOMPARE(model.configurationName(), QString());
        // The comparison is on serialised text, so it also fixes the order of the keys at both
        // levels.
        QCOMPARE(model.configuration().toString(),
            QStringLiteral("{\"public\":{\"header\":[],\"desktop\":[],\"footer\":[]},\"private\":{\"header\":[],"
                           "\"desktop\":[],\"footer\":[]},\"filetypes\":[]}"));
    }

    void perCustomerFromResources_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desktopHas");
        QTest::newRow("the maker") << "Morvelt"
                                   << "morvelt"
                                   << "zv-morvelt-homepage";
        QTest::newRow("an edition") << "Torvin"
                                    << "torvin"
                                    << "zv-torvin-desktop-background";
        QTest::newRow("no customer") << ""
                                     << "default_config"
                                     << "zv-login-dialog";
        // The quotes are part of the text looked for: they match the tag as a whole JSON string,
        // so a longer tag that merely contains it does not pass.
        QTest::newRow("a customer without a file falls back") << "Pellmark"
                                                              << "default_config"
                                                              << "\"zv-desktop-background\"";
    }

    void perCustomerFromResources()
    {
        QFETCH(QString, customer);
        QFETCH(QString, name);
        QFETCH(QString, desktopHas);
        ZVDesktopConfigurationModel model;
        load(model, customer);
        QCOMPARE(model.configurationName(), name);
        const JsonObjectV2 configuration = model.configuration();
        QVERIFY2(configuration.getJsonObject(QStringLiteral("public")).toString().contains(desktopHas),
            qPrintable(configuration.toString()));
        // keys() is compared as a list, so a context with an extra list, a missing one or another
        // order fails.
        for (const char* context : { "public", "private" }) {
            const JsonObjectV2 lists = configuration.getJsonObject(QString::fromLatin1(context));
            QCOMPARE(lists.keys(), QStringList({ "header", "desktop", "footer" }));
        }
    }

    void sameNameIsNotReadAgain()
    {
        QVERIFY(m_assets.isValid());
        ZVDesktopConfigurationModel::setAssetRoot(m_assets.path());
        writeAsset(QStringLiteral("vissel_retail"), "{\"public\":{\"header\":[\"a\"],\"desktop\":[],\"footer\":[]}}");
        // The default has "d" where the customer's file has "a", so finding "a" shows that the
        // fallback was not used.
        writeAsset(QStringLiteral("default_config"), "{\"public\":{\"header\":[\"d\"],\"desktop\":[],\"footer\":[]}}");
        ZVDesktopConfigurationModel model;
        QSignalSpy changed(&model, &ZVChangeNotifier::changed);

        load(model, QStringLiteral("Vissel Retail"));
        QCOMPARE(model.configurationName(), QStringLiteral("vissel_retail"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(model.configuration().toString().contains(QStringLiteral("[\"a\"]")));

        // The stored name is the normalised one; the asked name is compared as given.
        load(model, QStringLiteral("vissel_retail"));
        QCOMPARE(changed.count(), 1);
        // "Vissel Retail" differs from the stored vissel_retail, so the same file is read again
        // and the count goes from 1 to 2.
        load(model, QStringLiteral("Vissel Retail"));
        QCOMPARE(changed.count(), 2);
        removeAsset(QStringLiteral("vissel_retail"));
        removeAsset(QStringLiteral("default_config"));
    }

    void unusableFileFallsBack_data()
    {
        QTest::addColumn<QByteArray>("customerFile");
        QTest::addColumn<QByteArray>("defaultFile");
        QTest::addColumn<QString>("header");
        QTest::newRow("a JSON list") << QByteArray("[\"zv-about\"]") << QByteArray("{\"public\":{\"header\":[\"d\"]}}")
                                     << "[\"d\"]";
        QTest::newRow("broken JSON") << QByteArray("{\"public\":") << QByteArray("{\"public\":{\"header\":[\"d\"]}}")
                                     << "[\"d\"]";
        // Empty bytes stand for an absent file: the test then writes no drumm.json.
        QTest::newRow("no file") << QByteArray() << QByteArray("{\"public\":{\"header\":[\"d\"]}}") << "[\"d\"]";
        // Nothing usable at all: the built-in configuration stays, and the load still ends.
        QTest::newRow("default unusable too") << QByteArray("[]") << QByteArray("[1]") << "[]";
    }

    void unusableFileFallsBack()
    {
        QFETCH(QByteArray, customerFile);
        QFETCH(QByteArray, defaultFile);
        QFETCH(QString, header);
        ZVDesktopConfigurationModel::setAssetRoot(m_assets.path());
        if (!customerFile.isEmpty())
            writeAsset(QStringLiteral("drumm"), customerFile);
        writeAsset(QStringLiteral("default_config"), defaultFile);
        // An expected warning has to be announced before the load, and QTest fails the test if it
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No desktop configuration in .*drumm")));
        // A leading bracket marks the row whose default file is a list too. In the other rows the
        // default is usable, so announcing this second warning there would fail them.
        if (defaultFile.startsWith('['))
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("No desktop configuration in .*default_config")));

        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Drumm"));
        // The name is default_config even when that file was unusable; the header list is then the
        // empty one of the built-in configuration.
        QCOMPARE(model.configurationName(), QStringLiteral("default_config"));
        const JsonObjectV2 lists = model.configuration().getJsonObject(QStringLiteral("public"));
        QCOMPARE(JsonObjectV2(lists.toMap()->value(QStringLiteral("header"))).toString(), header);
        removeAsset(QStringLiteral("drumm"));
        removeAsset(QStringLiteral("default_config"));
    }
};

QTEST_MAIN(TestZVDesktopConfigurationModel)
#include "tst_zv_desktop_configuration_model.moc"
