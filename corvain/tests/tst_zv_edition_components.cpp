#include "core/factories/zv_edition_components.h"
#include "core/factories/zv_widget_factory.h"

#include <QTest>
#include <QWidget>

#include <memory>

class TestZVEditionComponents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZVEditionComponents::registerAll(); }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void registeringAgainChangesNothing()
    {
        const QStringList before = ZVWidgetFactory::tags();
        ZVEditionComponents::registerAll();
        QCOMPARE(ZVWidgetFactory::tags(), before);
        for (const QString& tag : ZVEditionComponents::tags())
            QVERIFY2(before.contains(tag), qPrintable(tag));
    }

    // Each tag makes its own class, carrying the key; a parameter map changes nothing.
    void tagMakesItsComponent_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("className");
        QTest::newRow("login dialog") << "zv-login-dialog"
                                      << "ZVLoginDialog";
    }
    void tagMakesItsComponent()
    {
        QFETCH(QString, tag);
        QFETCH(QString, className);
        const ZVWidgetFactory factory;
        const std::unique_ptr<QWidget> keyed(factory.create(tag, QStringLiteral("scaffold-Torvin")));
        QVERIFY(keyed);
        QCOMPARE(QString::fromLatin1(keyed->metaObject()->className()), className);
        QCOMPARE(keyed->property("key").toString(), QStringLiteral("scaffold-Torvin"));

        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("key"), JsonValue(QStringLiteral("other")));
        const std::optional<ZVWidgetFactory::Creator> creator = factory.factory(tag);
        QVERIFY(creator);
        const std::unique_ptr<QWidget> withMap((*creator)(QString(), parameters));
        QCOMPARE(QString::fromLatin1(withMap->metaObject()->className()), className);
        QCOMPARE(withMap->property("key").toString(), QString());
    }
};

QTEST_MAIN(TestZVEditionComponents)
#include "tst_zv_edition_components.moc"
