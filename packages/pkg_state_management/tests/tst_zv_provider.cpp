/*
 * Tests providers, consumers and the shared microtask on small widget trees: lookup, ownership,
 * rebuild counts and moves between parents. Providers are made with new and left to their host,
 * which deletes them as child objects. A change travels from set() through a microtask to a
 * rebuild on a later event-loop turn, so cases wait with QTRY or drain the microtasks and then
 * process events. Where a case checks that no rebuild follows, both steps are needed, or a late
 * one would go unseen.
 */
#include "pkg_state_management/future_wrapper.h"
#include "pkg_state_management/zv_consumer.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_state_management/zv_provider.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QLabel>
#include <QTest>

class Model : public ZVChangeNotifier
{
    Q_OBJECT

public:
    int value = 0;
    // Notifies even when v equals the old value; writing the field directly changes it without
    // telling listeners, which some cases use for setup.
    void set(int v)
    {
        value = v;
        notifyListeners();
    }
};

class SubModel : public Model
{
    Q_OBJECT
};

class Other : public ZVChangeNotifier
{
    Q_OBJECT

public:
    QString text = QStringLiteral("other");
};

namespace {

// The label has no parent here; the consumer's layout adopts it when the content is placed.
QWidget* label(const QString& text)
{
    return new QLabel(text);
}

} // namespace

class TestZVProvider : public QObject
{
    Q_OBJECT

private slots:
    void lookupUpTheWidgetTree();
    void missingProviderAndExactType();
    void multiProviderNestsInListOrder();
    void valueMadeOnceAndDisposedWithFlag_data();
    void valueMadeOnceAndDisposedWithFlag();
    void consumerBurstRebuildsOnce();
    void consumerRemovedBeforeUpdate();
    void consumerOfTwoAndMove();
    void consumerMovedThroughAnUnplacedParent();
    void selectorRebuildsOnSelectedChange();
    void optionalConsumer();
    void sharedMicrotaskRunsEachOnce();
};

void TestZVProvider::lookupUpTheWidgetTree()
{
    QWidget root;
    auto* outer = new ZVProvider<Model>(&root, [](QObject*) { return new Model; });
    auto* middle = new QWidget(&root);
    auto* leaf = new QWidget(new QWidget(middle));
    QCOMPARE(&ReadContext::read<Model>(leaf), outer->value());
    // A nearer provider hides the outer one; on one host the latest made is the nearest.
    auto* near = new ZVProvider<Model>(middle, [](QObject*) { return new Model; });
    QCOMPARE(ZVProvider<Model>::maybeOf(leaf), near->value());
    auto* nearest = new ZVProvider<Model>(middle, [](QObject*) { return new Model; });
    QCOMPARE(ZVProvider<Model>::maybeOf(leaf), nearest->value());
    // Lookup goes only upwards, so the providers on middle are not seen from root.
    QCOMPARE(ZVProvider<Model>::maybeOf(&root), outer->value());
}

void TestZVProvider::missingProviderAndExactType()
{
    QWidget root;
    new ZVProvider<SubModel>(&root, [](QObject*) { return new SubModel; });
    QVERIFY(!ZVProvider<Model>::maybeOf(&root));
    QVERIFY(ZVProvider<SubModel>::maybeOf(&root));
    try {
        ReadContext::read<Model>(&root);
        QFAIL("found a provider of a subclass");
    } catch (const ZVProviderNotFound& error) {
        // The text names the type asked for, taken from its meta object, not the subclass that was
        // provided.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Provider not found: Model"));
    }
}

void TestZVProvider::multiProviderNestsInListOrder()
{
    QWidget host;
    Model outer;
    Model inner;
    // Both Model objects live on the stack, so their installers pass false; otherwise the
    // providers would delete them along with the host.
    const auto made = ZVMultiProvider::install(&host,
        { ZVMultiProvider::of<Model>([&](QObject*) { return &outer; }, false),
            ZVMultiProvider::of<Other>([](QObject*) { return new Other; }),
            ZVMultiProvider::of<Model>([&](QObject*) { return &inner; }, false) });
    QCOMPARE(made.size(), 3);
    auto* child = new QWidget(&host);
    QCOMPARE(ZVProvider<Model>::maybeOf(child), &inner);
    QVERIFY(ZVProvider<Other>::maybeOf(child));
    QVERIFY(ZVMultiProvider::install(&host, {}).isEmpty());
}

void TestZVProvider::valueMadeOnceAndDisposedWithFlag_data()
{
    QTest::addColumn<bool>("disposeFlag");
    QTest::newRow("provider owns the value") << true;
    QTest::newRow("value belongs to someone else") << false;
}

void TestZVProvider::valueMadeOnceAndDisposedWithFlag()
{
    QFETCH(bool, disposeFlag);
    Model external;
    int creates = 0;
    // A QPointer becomes null when its object is deleted, so after the host is gone it tells
    // whether the provider deleted the value: null with the flag, still pointing to external
    // without it.
    QPointer<Model> made;
    QObject* seenContext = nullptr;
    auto host = std::make_unique<QWidget>();
    auto* provider = new ZVProvider<Model>(
        host.get(),
        [&](QObject* context) {
            ++creates;
            seenContext = context;
            made = disposeFlag ? new Model : &external;
            return made.data();
        },
        disposeFlag);
    QCOMPARE(creates, 1);
    QCOMPARE(seenContext, host.get());
    QCOMPARE(provider->value(), made.data());
    host.reset();
    QCOMPARE(made.isNull(), disposeFlag);
    QVERIFY(!external.isDisposed());
}

void TestZVProvider::consumerBurstRebuildsOnce()
{
    QWidget root;
    auto* provider = new ZVProvider<Model>(&root, [](QObject*) { return new Model; });
    Model* model = provider->value();
    QList<int> callbacks;
    auto* consumer = new ZVConsumer<Model>(
        &root, [](QWidget*, Model& m) { return label(QString::number(m.value)); },
        [&](Model& m) { callbacks << m.value; });
    QCOMPARE(consumer->buildCount(), 1);
    model->set(1);
    model->set(2);
    model->set(3);
    QCOMPARE(consumer->buildCount(), 1);
    QTRY_COMPARE(consumer->buildCount(), 2);
    // Each set() queued its own callback, with counters 1, 2 and 3, but they run after the last
    // set() and read the live model, hence 3 three times. The three rebuild requests merge into
    // one, taking buildCount from 1 to 2.
    QCOMPARE(callbacks, (QList<int> { 3, 3, 3 }));
    QCOMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("3"));
    QCoreApplication::processEvents();
    QCOMPARE(consumer->buildCount(), 2);
}

void TestZVProvider::consumerRemovedBeforeUpdate()
{
    QWidget root;
    auto* provider = new ZVProvider<Model>(&root, [](QObject*) { return new Model; });
    int callbacks = 0;
    auto* consumer = new ZVConsumer<Model>(
        &root, [](QWidget*, Model&) { return label("x"); }, [&](Model&) { ++callbacks; });
    provider->value()->set(1);
    // An update for this consumer is already queued; dispose() leaves the object alive, so the
    // isMounted() check has to stop it. The second consumer is deleted instead, where the null
    // QPointer does so.
    consumer->dispose();
    QPointer<ZVConsumerBase> deleted = new ZVConsumer<Model>(
        &root, [](QWidget*, Model&) { return label("y"); }, [&](Model&) { ++callbacks; });
    provider->value()->set(2);
    delete deleted.data();
    Microtasks::drain();
    QCoreApplication::processEvents();
    QCOMPARE(callbacks, 0);
    QCOMPARE(consumer->buildCount(), 1);
}

void TestZVProvider::consumerOfTwoAndMove()
{
    QWidget first;
    QWidget second;
    auto* modelHere = new ZVProvider<Model>(&first, [](QObject*) { return new Model; });
    new ZVProvider<Other>(&first, [](QObject*) { return new Other; });
    auto* modelThere = new ZVProvider<Model>(&second, [](QObject*) { return new Model; });
    new ZVProvider<Other>(&second, [](QObject*) { return new Other; });
    modelThere->value()->value = 9;
    auto* consumer = new ZVConsumer2<Model, Other>(
        &first, [](QWidget*, Model& m, Other& o) { return label(o.text + QString::number(m.value)); });
    QCOMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("other0"));
    // setParent() delivers ParentChange before it returns, and that path rebuilds without a
    // microtask, so the new text can be checked at once.
    consumer->setParent(&second);
    QCOMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("other9"));
    // Now listening to the new model only.
    const int builds = consumer->buildCount();
    modelHere->value()->set(5);
    Microtasks::drain();
    QCoreApplication::processEvents();
    QCOMPARE(consumer->buildCount(), builds);
    modelThere->value()->set(7);
    QTRY_COMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("other7"));
}

// As a form field does: the consumer goes into a box that is placed under the provider only afterwards.
void TestZVProvider::consumerMovedThroughAnUnplacedParent()
{
    QWidget host;
    auto* provider = new ZVProvider<Model>(&host, [](QObject*) { return new Model; });
    provider->value()->value = 3;
    auto* consumer
        = new ZVConsumer<Model>(&host, [](QWidget*, Model& m) { return label(QString::number(m.value)); });
    auto* box = new QWidget;
    // No provider is above box, so the read throws and the consumer keeps its model. Placing box
    // afterwards sends the event to box, not to the consumer, so there is no second read.
    consumer->setParent(box);
    box->setParent(&host);
    QCOMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("3"));
    // Still listening to the provider it had.
    provider->value()->set(4);
    QTRY_COMPARE(qobject_cast<QLabel*>(consumer->content())->text(), QStringLiteral("4"));
}

void TestZVProvider::selectorRebuildsOnSelectedChange()
{
    QWidget root;
    auto* provider = new ZVProvider<Model>(&root, [](QObject*) { return new Model; });
    Model* model = provider->value();
    model->value = 10;
    QList<int> built;
    // Integer division by ten makes 10 to 19 one selection, so a change from 10 to 11 does not
    // count.
    auto* selector = new ZVSelector<Model, int>(
        &root, [](Model& m) { return m.value / 10; },
        [&](QWidget*, Model&, const int& selected) {
            built << selected;
            return label(QString::number(selected));
        });
    model->set(11); // selects 1 again: nothing queued
    QVERIFY(!Microtasks::hasPending());
    model->set(20);
    model->set(10); // back to 1 within the same piece of work
    // set(20) selected 2 and queued an update; set(10) selects 1, equal to the still unchanged
    // previous value, and returns without cancelling it. The rebuild therefore runs, with the
    // current selection 1 and not 2.
    QTRY_COMPARE(built.size(), 2);
    QCOMPARE(built, (QList<int> { 1, 1 }));
    model->set(30);
    QTRY_COMPARE(built.size(), 3);
    QCOMPARE(built.last(), 3);
    QCOMPARE(selector->buildCount(), 3);
}

void TestZVProvider::optionalConsumer()
{
    QWidget without;
    auto* placeholder = new QLabel(QStringLiteral("none"));
    // The placeholder itself is returned, reparented to the widget, which then owns it.
    QCOMPARE(ZVOptionalConsumer<Model>(
                 &without, [](QWidget*, Model&) { return label("m"); }, placeholder),
        placeholder);
    QWidget with;
    new ZVProvider<Model>(&with, [](QObject*) { return new Model; });
    // The consumer is a template without Q_OBJECT, so qobject_cast cannot pick it out.
    QVERIFY(dynamic_cast<ZVConsumer<Model>*>(
        ZVOptionalConsumer<Model>(&with, [](QWidget*, Model&) { return label("m"); })));
}

void TestZVProvider::sharedMicrotaskRunsEachOnce()
{
    QStringList log;
    futureWrapper([&] {
        log << "a";
        futureWrapper([&] { log << "c"; });
    });
    futureWrapper([&] { log << "b"; });
    QVERIFY(log.isEmpty());
    // The first pass holds a and b. While a runs, c goes into the emptied list and so runs in the
    // next pass, after b but within the same drain.
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "a", "b", "c" }));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestZVProvider)
#include "tst_zv_provider.moc"
