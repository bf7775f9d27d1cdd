#include "pkg_locale/l10n/pkg_locale_text.h"
#include "pkg_locale/model/i_intl_helper.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_locale/widgets/zv_locale_picker.h"

#include <pkg_core/interfaces/i_application.h>
#include <pkg_core_vantle/utils/service_registry.h>

#include <QLabel>
#include <QMap>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// Per-user settings kept in memory, as the application keeps them while nobody is logged in.
class MemoryApplication : public IApplication
{
public:
    // Public so that tests can plant a stored locale before start-up and read back what the picker
    // wrote.
    QMap<QString, QString> cookies;

    QFuture<void> setCookie(const QString& name, const QString& value) override
    {
        cookies.insert(name, value);
        return QtFuture::makeReadyFuture();
    }

    QFuture<QString> getCookie(const QString& name) override
    {
        QPromise<QString> promise;
        promise.start();
        // A missing name ends in an exception inside the future, unlike findCookie(), which
        // reports it as an empty optional.
        if (cookies.contains(name))
            promise.addResult(cookies.value(name));
        else
            promise.setException(std::make_exception_ptr(std::runtime_error("no such setting")));
        promise.finish();
        return promise.future();
    }

    QFuture<std::optional<QString>> findCookie(const QString& name) override
    {
        return QtFuture::makeReadyFuture(cookies.contains(name) ? std::optional(cookies.value(name)) : std::nullopt);
    }
};

class RecordingIntlHelper : public IIntlHelper
{
public:
    // Names in the order of the calls, duplicates included, so a test can see that a repeated
    // setLocale() loads nothing again.
    QStringList initialized;
    QFuture<void> initializeMessages(const QString& localeName) override
    {
        initialized << localeName;
        return QtFuture::makeReadyFuture();
    }
};

// A label whose text is read again whenever the language changes.
class TranslatedLabel : public QLabel
{
public:
    explicit TranslatedLabel(ZVLocaleModel* model)
        : m_model(model)
    {
        // No LanguageChange event comes for the language already in force, so the first text has
        // to be set here.
        retranslate();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QLabel::changeEvent(event);
    }

private:
    void retranslate()
    {
        // Any language other than "en" shows the Dutch text.
        setText(m_model->language() == QLatin1String("en") ? QStringLiteral("Save") : QStringLiteral("Opslaan"));
    }
    ZVLocaleModel* m_model;
};

} // namespace

class TstZVLocaleModel : public QObject
{
    Q_OBJECT

private:
    // Owned by the registry; the pointer is good until the next ServiceRegistry::reset(), and
    // init() renews it before each test.
    MemoryApplication* m_app = nullptr;
    RecordingIntlHelper m_intl;

private Q_SLOTS:
    void init()
    {
        ServiceRegistry::reset();
        m_app = ServiceRegistry::registerSingleton<IApplication>(std::make_unique<MemoryApplication>());
        ZVLocaleModel::resetDefaultLocale();
        m_intl.initialized.clear();
    }

    void setterRules()
    {
        ZVLocaleModel model(&m_intl);
        QSignalSpy spy(&model, &ZVLocaleModel::changed);
        // An unsupported locale is replaced by nl_NL, and this also sets Qt's default locale,
        // which QLocale() reads.
        model.setLocale(QStringLiteral("de_DE"));
        QCOMPARE(model.locale(), QStringLiteral("nl_NL"));
        QCOMPARE(model.language(), QStringLiteral("nl"));
        QCOMPARE(model.country(), QStringLiteral("NL"));
        QCOMPARE(QLocale().name(), QStringLiteral("nl_NL"));
        QTRY_COMPARE(spy.count(), 2);

        spy.clear();
        model.setLocale(QStringLiteral("en_US"));
        // The first signal comes within setLocale() itself, so it is compared without waiting.
        QCOMPARE(spy.count(), 1);
        // Again once the messages of the locale are registered.
        QTRY_COMPARE(spy.count(), 2);
        model.setLocale(QStringLiteral("en_US"));
        // What the same locale might still register goes through the event loop's queue.
        QCoreApplication::sendPostedEvents();
        // Still 2: setting the locale already in force signals nothing, neither at once nor later.
        // The list of loaded names below likewise holds en_US once.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(model.title(), QStringLiteral("English"));
        QCOMPARE(m_intl.initialized, QStringList({ QStringLiteral("nl_NL"), QStringLiteral("en_US") }));
        QCOMPARE(model.localeObject(), QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ZVLocaleModel::supportedLocales().size(), 2);
    }

    void startUp_data()
    {
        // A QVariant is used because two cases must stay apart: an invalid one means no setting at
        // all, while one holding an empty QString is valid and means a setting that is present but
        // empty.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored en_US wins over nl_NL") << QVariant(QStringLiteral("en_US")) << "nl_NL"
                                                      << "en_US";
        QTest::newRow("stored nl_NL wins over en_US") << QVariant(QStringLiteral("nl_NL")) << "en_US"
                                                      << "nl_NL";
        QTest::newRow("other stored text gives Dutch") << QVariant(QStringLiteral("fr_FR")) << "en_US"
                                                       << "nl_NL";
        // With no setting the system locale is not consulted: en_US still ends as nl_NL. The next
        // row differs only in having an empty setting, and there en_US is taken over.
        QTest::newRow("nothing stored, system en_US") << QVariant() << "en_US"
                                                      << "nl_NL";
        QTest::newRow("empty stored, system en_US") << QVariant(QString()) << "en_US"
                                                    << "en_US";
        QTest::newRow("empty stored, system de_DE") << QVariant(QString()) << "de_DE"
                                                    << "nl_NL";
        // The system code has to match as a whole; en_US_POSIX is not cut down to en_US.
        QTest::newRow("empty stored, long system code") << QVariant(QString()) << "en_US_POSIX"
                                                        << "nl_NL";
    }

    void startUp()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        if (stored.isValid())
            m_app->cookies.insert(QStringLiteral("userlocale"), stored.toString());
        ZVLocaleModel::setSystemLocaleForTesting(system);
        if (!stored.isValid()) {
            // Announced before initLocale() runs, as the message is expected during it. The test
            // also fails if the message never comes, so this checks that the missing setting is
            // reported.
            QTest::ignoreMessage(QtCriticalMsg, "NO COOKIE");
        }
        ZVLocaleModel model(&m_intl);
        QFuture<void> done = model.initLocale();
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(model.locale(), expected);
        QVERIFY(ZVLocaleModel::hasDefaultLocale());
    }

    void pickerSwitchesAndStores()
    {
        ZVLocaleModel model(&m_intl);
        // Set before the picker is built, so the picker's first selection comes from its
        // constructor's own sync and not from a signal.
        model.setLocale(QStringLiteral("nl_NL"));
        QWidget window;
        auto* picker = new ZVLocalePicker(&model, false, &window);
        auto* label = new TranslatedLabel(&model);
        label->setParent(&window);
        window.show();
        QCOMPARE(picker->currentText(), QStringLiteral("Nederlands"));
        QCOMPARE(label->text(), QStringLiteral("Opslaan"));

        // Emitted by hand to stand for a user's pick. The signal alone does not move the
        // selection, so the later check for "English" shows that the change went through the model
        // and back.
        Q_EMIT picker->activated(picker->findData(QStringLiteral("US")));
        QCOMPARE(model.locale(), QStringLiteral("en_US"));
        QCOMPARE(m_app->cookies.value(QStringLiteral("userlocale")), QStringLiteral("en_US"));
        QCOMPARE(picker->currentText(), QStringLiteral("English"));
        // The label learns of the switch through a LanguageChange event, which may need a turn of
        // the event loop.
        QTRY_COMPARE(label->text(), QStringLiteral("Save"));

        // A change made elsewhere moves the picker too.
        model.setLocale(QStringLiteral("nl_NL"));
        QCOMPARE(picker->currentData().toString(), QStringLiteral("NL"));
        QTRY_COMPARE(label->text(), QStringLiteral("Opslaan"));
    }

    // Qt's own dialogs and menus speak the chosen language too, and English again after a switch back.
    void qtTextsFollowTheLanguage()
    {
        ZVLocaleModel model(&m_intl);
        model.setLocale(QStringLiteral("nl_NL"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Zoeken in:"));
        model.setLocale(QStringLiteral("en_US"));
        // Without a translation translate() returns the source text, so "Cancel" shows that the
        // Dutch texts were taken out again.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        model.setLocale(QStringLiteral("nl_NL"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
    }

    void compactPickerShowsFlagsOnly()
    {
        ZVLocaleModel model(&m_intl);
        ZVLocalePicker picker(&model, true);
        for (int i = 0; i < picker.count(); ++i) {
            QVERIFY(picker.itemText(i).isEmpty());
            // With no text the icon is all the user sees, so each entry must have one that can be
            // drawn at the picker's icon size.
            QVERIFY(!picker.itemIcon(i).pixmap(24, 16).toImage().isNull());
        }
    }

    void catalogueLookup()
    {
        QCOMPARE(PkgLocaleText::of(QLocale(QStringLiteral("en_US"))).localeName(), QStringLiteral("en"));
        QCOMPARE(PkgLocaleText::of(QLocale(QStringLiteral("nl_NL"))).localeName(), QStringLiteral("nl"));
        // The catalogue does not fall back to Dutch as the model does; a locale it lacks is an
        // error for the caller.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)PkgLocaleText::of(QLocale(QStringLiteral("de_DE"))));
    }
};

QTEST_MAIN(TstZVLocaleModel)
#include "tst_zv_locale_model.moc"
