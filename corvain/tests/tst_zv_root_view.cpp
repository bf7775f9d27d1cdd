/*
 * Checks which scaffold the root view builds for a customer name and when it keeps, replaces or
 * deletes it. initTestCase fills the widget factory once with plain widgets that record their tag
 * and key as name and property, so a test can read off the view's scaffold which creator made it.
 * Each test then makes its own Fixture, changes the user or locale model, and looks at the
 * scaffold the view holds afterwards. The swap is visible at once, while the old scaffold is
 * deleted only when the event loop runs, so the tests compare the new one directly and wait for
 * the old one.
 */
#include "base/root/zv_root_view.h"
#include "core/factories/zv_widget_factory.h"
#include "core/intl/intl_helper.h"
#include "core/models/zv_user_model.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_widgets/third_party/modals/modals.h"

#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString cartAnchor = QStringLiteral("cartAnchor");

// Scaffolds that say which tag and key they were made with; each has an app bar control anchored under one tag,
// as every edition's cart button is, or says it could not make it.
void registerScaffold(const QString& tag)
{
    // The tag is captured by value because the creator outlives this call and runs whenever a view
    // asks for that tag. The widget is returned without a parent; scaffoldChosenByCustomer checks
    // that the view becomes its parent.
    ZVWidgetFactory::registerCreator(tag, [tag](const QString& key, const std::optional<JsonObjectV2>&) {
        auto* scaffold = new QWidget;
        scaffold->setObjectName(tag);
        scaffold->setProperty("key", key);
        try {
            // A ModalError thrown here ends up as text in the "failed" property, where
            // newScaffoldTakesTheAnchorsOfTheOld reads it, instead of leaving the creator as an
            // exception.
            new ModalAnchor(cartAnchor, new QWidget, scaffold);
        } catch (const ModalError& error) {
            scaffold->setProperty("failed", QString::fromUtf8(error.what()));
        }
        return scaffold;
    });
}

} // namespace

class TestZVRootView : public QObject
{
    Q_OBJECT

    // The providers of the root view's parent: a user model and the locale model.
    struct Fixture
    {
        // Member order matters: locale is built with the address of intl, so intl comes first.
        // Destruction runs backwards, so host goes before the models and takes the view with it
        // while the models the view listens to still exist.
        IntlHelper intl;
        ZVUserModel user;
        ZVLocaleModel locale { &intl };
        QWidget host;
        ZVRootView* view = nullptr;

        Fixture()
        {
            // The providers have to be on the host before the view is made as its child. Both
            // callbacks return addresses of members of this Fixture, so it must stay where it was
            // built for as long as the host lives.
            ZVMultiProvider::install(&host,
                { ZVMultiProvider::of<ZVLocaleModel>([this](QObject*) { return &locale; }, false),
                    ZVMultiProvider::of<ZVUserModel>([this](QObject*) { return &user; }, false) });
            view = new ZVRootView(&host);
        }
    };

private slots:
    void initTestCase()
    {
        // Only these four tags get a creator. Customers whose tag is missing here, such as KT or
        // Pellmark, exercise the fallback to the morvelt scaffold.
        for (const char* edition : { "default", "morvelt", "vissel", "torvin" })
            registerScaffold(QStringLiteral("zv-%1-scaffold").arg(QLatin1String(edition)));
    }

    void scaffoldChosenByCustomer_data()
    {
        // "tag" is the name computed from the customer, "shown" the scaffold really built; they
        // differ where the fallback steps in. The key keeps the customer's own spelling, so it
        // still tells two customers apart when both show the same scaffold.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::newRow("nobody logged in") << ""
                                          << "zv-default-scaffold"
                                          << "zv-default-scaffold"
                                          << "scaffold-default";
        QTest::newRow("the maker") << "Morvelt"
                                   << "zv-morvelt-scaffold"
                                   << "zv-morvelt-scaffold"
                                   << "scaffold-Morvelt";
        QTest::newRow("an edition with a scaffold") << "Vissel"
                                                    << "zv-vissel-scaffold"
                                                    << "zv-vissel-scaffold"
                                                    << "scaffold-Vissel";
        // A run of capitals is one word: KT gives "kt", not "k-t", whereas VisselRetail below is
        // split at its inner capital.
        QTest::newRow("capitals only, no scaffold of its own") << "KT"
                                                               << "zv-kt-scaffold"
                                                               << "zv-morvelt-scaffold"
                                                               << "scaffold-KT";
        QTest::newRow("a themed edition without scaffold") << "Pellmark"
                                                           << "zv-pellmark-scaffold"
                                                           << "zv-morvelt-scaffold"
                                                           << "scaffold-Pellmark";
        QTest::newRow("camel case becomes dashes") << "VisselRetail"
                                                   << "zv-vissel-retail-scaffold"
                                                   << "zv-morvelt-scaffold"
                                                   << "scaffold-VisselRetail";
    }

    void scaffoldChosenByCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(QString, tag);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QCOMPARE(ZVRootView::scaffoldTag(customer), tag);
        QCOMPARE(ZVRootView::scaffoldKey(customer), key);
        Fixture fixture;
        // The view already exists at this point, so for a named customer the scaffold comes from a
        // change of the model, not from the view's construction.
        fixture.user.setCustomerName(customer);
        QWidget* scaffold = fixture.view->scaffold();
        QVERIFY(scaffold);
        QCOMPARE(scaffold->objectName(), shown);
        QCOMPARE(scaffold->property("key").toString(), key);
        QCOMPARE(scaffold->parentWidget(), fixture.view);
    }

    void rebuildsOnUserChange()
    {
        Fixture fixture;
        // A QPointer turns null when its widget is deleted, which is how the waits below notice
        // that an old scaffold is gone.
        QPointer<QWidget> before = fixture.view->scaffold();
        QCOMPARE(before->objectName(), QStringLiteral("zv-default-scaffold"));

        // Another user of no customer keeps the scaffold.
        QSignalSpy rebuilt(fixture.view, &ZVRootView::rebuilt);
        fixture.user.setUserName(QStringLiteral("someone"));
        // The signal also comes when the scaffold is kept, so it reports a pass of the view, not a
        // new widget. The test accepts more than one per change.
        QVERIFY(rebuilt.count() >= 1);
        QCOMPARE(fixture.view->scaffold(), before.data());

        fixture.user.setCustomerName(QStringLiteral("Torvin"));
        QTRY_VERIFY(!before);
        QPointer<QWidget> torvin = fixture.view->scaffold();
        QCOMPARE(torvin->objectName(), QStringLiteral("zv-torvin-scaffold"));

        // Switching customers builds a new scaffold even where both fall back to the same tag.
        fixture.user.setCustomerName(QStringLiteral("KT"));
        QPointer<QWidget> kt = fixture.view->scaffold();
        QTRY_VERIFY(!torvin);
        fixture.user.setCustomerName(QStringLiteral("Grennel"));
        QTRY_VERIFY(!kt);
        QCOMPARE(fixture.view->scaffold()->objectName(), QStringLiteral("zv-morvelt-scaffold"));
        // Counts direct children, not layout items, so an old scaffold that was hidden but not
        // deleted would show up here.
        QCOMPARE(fixture.view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

        // Logging out goes back to the default scaffold.
        fixture.user.setCustomerName(QString());
        QCOMPARE(fixture.view->scaffold()->objectName(), QStringLiteral("zv-default-scaffold"));
    }

    // A button of the scaffold whose click ends the session, or switches the customer, is still there when the
    // click's handler goes on after the change; the old scaffold leaves the view at once and goes after that.
    void oldScaffoldOutlivesTheHandlerThatChangedTheUser()
    {
        Fixture fixture;
        fixture.user.setCustomerName(QStringLiteral("Torvin"));
        QPointer<QWidget> scaffold = fixture.view->scaffold();
        auto* button = new QWidget(scaffold);
        QPointer<QWidget> clicked = button;
        bool stillThere = false;
        // Called as a plain function, the handler never returns to the event loop between the
        // change and its last line, just like a click handler that is still on the stack.
        const auto handler = [&] {
            fixture.user.setCustomerName(QString());
            // What a handler does after the change: touch its own widget.
            stillThere = clicked && clicked->parentWidget() == scaffold;
        };
        handler();
        QVERIFY(stillThere);
        QVERIFY(fixture.view->scaffold() != scaffold.data());
        // The host is never shown here, so isVisible() would be false for the new scaffold as
        // well; isHidden() reads the widget's own state.
        QVERIFY(scaffold->isHidden());
        QCOMPARE(fixture.view->layout()->indexOf(scaffold), -1);
        QCOMPARE(fixture.view->layout()->count(), 1);
        QTRY_VERIFY(!scaffold);
        // The button is a child of the old scaffold and is deleted along with it.
        QVERIFY(!clicked);
    }

    // The new scaffold's anchored controls are made while the old scaffold still exists.
    void newScaffoldTakesTheAnchorsOfTheOld()
    {
        Fixture fixture;
        fixture.user.setCustomerName(QStringLiteral("Torvin"));
        // An unset property reads as an empty string, so empty means the anchor was made.
        QCOMPARE(fixture.view->scaffold()->property("failed").toString(), QString());
        // No event loop runs between the two changes, so the Torvin scaffold has not been deleted
        // yet when Vissel's creator asks for the same anchor tag.
        fixture.user.setCustomerName(QStringLiteral("Vissel"));
        QWidget* scaffold = fixture.view->scaffold();
        QCOMPARE(scaffold->property("failed").toString(), QString());
        QVERIFY(ModalAnchor::find(cartAnchor));
        // Finding an anchor is not enough, since it could still be the old one; its parent shows
        // whose it is.
        QCOMPARE(ModalAnchor::find(cartAnchor)->parentWidget(), scaffold);
    }

    void rebuildsOnLocaleChange()
    {
        Fixture fixture;
        fixture.locale.setLocale(QStringLiteral("en_US"));
        QWidget* scaffold = fixture.view->scaffold();
        QCOMPARE(scaffold->locale().name(), QStringLiteral("en_US"));
        QSignalSpy rebuilt(fixture.view, &ZVRootView::rebuilt);
        fixture.locale.setLocale(QStringLiteral("nl_NL"));
        QVERIFY(rebuilt.count() >= 1);
        // Unlike a change of customer, a change of locale keeps the widget and passes the new
        // locale down to it.
        QCOMPARE(fixture.view->scaffold(), scaffold);
        QCOMPARE(scaffold->locale().name(), QStringLiteral("nl_NL"));
    }
};

QTEST_MAIN(TestZVRootView)
#include "tst_zv_root_view.moc"
