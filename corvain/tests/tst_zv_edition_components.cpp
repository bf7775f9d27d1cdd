/*
 * Checks that the edition components are registered with the widget factory under their tags, and
 * that the Morvelt desktop background draws its image correctly while holding just a part of it.
 * Registration is done once in initTestCase() and stays for the whole run, so the later lookups by
 * tag depend on it. The background test bypasses the factory: it renders the widget into an image
 * and compares that, pixel by pixel, with a reference painted from the whole picture.
 */
#include "core/factories/zv_edition_components.h"
#include "core/factories/zv_widget_factory.h"
#include "customer/morvelt/zv_morvelt_desktop_background.h"

#include <pkg_widgets/decorations/zv_border_decoration.h>

#include <QPainter>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

class TestZVEditionComponents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZVEditionComponents::registerAll(); }

    // The setting lasts for one test function, so it is made again before each. The pattern
    // matches any text, so whatever warning a component gives while it is made or painted fails
    // the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void registeringAgainChangesNothing()
    {
        // Taken after initTestCase() has registered once, so an equal list shows that the second
        // call adds no tag and moves none.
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
        // The class names are compared with demangled type names, so they must be spelled exactly
        // as in the code.
        const QList<std::pair<const char*, const char*>> rows {
            { "zv-torvin-scaffold", "ZVTorvinScaffold" },
            { "zv-vissel-scaffold", "ZVVisselScaffold" },
            { "zv-drumm-scaffold", "ZVDrummScaffold" },
            { "zv-morvelt-scaffold", "ZVMorveltScaffold" },
            { "zv-default-scaffold", "ZVDefaultScaffold" },
            { "zv-torvin-tabbed-application-container", "ZVTorvinTabbedApplicationContainer" },
            { "zv-vissel-tabbed-application-container", "ZVVisselTabbedApplicationContainer" },
            { "zv-drumm-tabbed-application-container", "ZVDrummTabbedApplicationContainer" },
            { "zv-morvelt-tabbed-application-container", "ZVMorveltTabbedApplicationContainer" },
            { "zv-default-tabbed-application-container", "ZVDefaultTabbedApplicationContainer" },
            { "zv-torvin-desktop-background", "ZVTorvinDesktopBackground" },
            { "zv-vissel-desktop-background", "ZVVisselDesktopBackground" },
            { "zv-drumm-desktop-background", "ZVDrummDesktopBackground" },
            { "zv-morvelt-desktop-background", "ZVMorveltDesktopBackground" },
            { "zv-login-dialog", "ZVLoginDialog" },
        };
        for (const auto& [tag, className] : rows)
            QTest::newRow(tag) << QString::fromLatin1(tag) << QString::fromLatin1(className);
    }
    void tagMakesItsComponent()
    {
        QFETCH(QString, tag);
        QFETCH(QString, className);
        // The rows are checked against tags(), not the reverse, so a newly registered tag needs a
        // row here to be tested.
        QVERIFY(ZVEditionComponents::tags().contains(tag));
        const ZVWidgetFactory factory;
        const std::unique_ptr<QWidget> keyed(factory.create(tag, QStringLiteral("scaffold-Torvin")));
        QVERIFY(keyed);
        QCOMPARE(classOf(keyed.get()), className);
        QCOMPARE(keyOf(keyed.get()), QStringLiteral("scaffold-Torvin"));

        // The map says "other" under "key" while the key argument below is empty, so a component
        // that took its key from the map would be caught.
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("key"), JsonValue(QStringLiteral("other")));
        const std::optional<ZVWidgetFactory::Creator> creator = factory.factory(tag);
        QVERIFY(creator);
        const std::unique_ptr<QWidget> withMap((*creator)(QString(), parameters));
        QCOMPARE(classOf(withMap.get()), className);
        QVERIFY(keyOf(withMap.get()) != QLatin1String("other"));
    }

    // Every tag once, and no background of the default edition.
    void eachTagOnce()
    {
        const QStringList tags = ZVEditionComponents::tags();
        // The set drops duplicates, so the two sizes agree only when no tag is repeated.
        QCOMPARE(QSet<QString>(tags.cbegin(), tags.cend()).size(), tags.size());
        QVERIFY(!tags.contains(QStringLiteral("zv-default-desktop-background")));
    }

    // The background shows what its whole image drawn centred at its own size shows, as the area changes, while it
    // holds no more of the image than the area shows.
    void backgroundShowsTheMiddleOfItsImage_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("smaller, odd sizes") << QList<QSize> { { 801, 451 } };
        QTest::newRow("larger") << QList<QSize> { { 1700, 1000 } };
        // The sizes are applied in turn to one widget, so the held part has to follow the area:
        // first larger both ways, then narrower but taller.
        QTest::newRow("growing and shrinking") << QList<QSize> { { 640, 360 }, { 1367, 705 }, { 500, 900 } };
    }

    void backgroundShowsTheMiddleOfItsImage()
    {
        QFETCH(QList<QSize>, sizes);
        const QImage whole(QString::fromLatin1(ZVMorveltDesktopBackground::assetPath));
        QVERIFY(!whole.isNull());
        ZVMorveltDesktopBackground background;
        QVERIFY(background.isLoaded());
        for (const QSize& size : sizes) {
            background.resize(size);
            // Filled with transparent because render() gets DrawChildren alone, without the window
            // background: pixels the widget leaves unpainted then match the reference.
            QImage shown(size, QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::transparent);
            background.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
            QImage expected(size, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            {
                QPainter painter(&expected);
                // With an odd size the centre falls on half a pixel, such as 400.5 for a width of
                // 801, and the image may then be interpolated. The comparison is exact, so the
                // hint matters.
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                QRectF box(QPointF(0, 0), QSizeF(whole.size()));
                box.moveCenter(QRectF(0, 0, size.width(), size.height()).center());
                // The shadow goes first, so that the image covers whatever part of it lies inside
                // the box.
                ZVBorderDecoration::shadow().paint(painter, box);
                painter.drawImage(box, whole);
            }
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
            const QRect held = background.heldPart();
            QVERIFY(QRect(QPoint(), whole.size()).contains(held));
            // three bytes a pixel, each line padded to four
            QCOMPARE(background.heldBytes(), qsizetype(held.height()) * ((held.width() * 3 + 3) / 4 * 4));
            // A narrower held part is demanded only where the area is more than 40 pixels narrower
            // than the image; near the full width it may span the whole image.
            if (size.width() < whole.width() - 40)
                QVERIFY2(held.width() < whole.width(), qPrintable(QString::number(held.width())));
        }
    }

private:
    // The dynamic class: containers and backgrounds carry no meta-object of their own.
    static QString classOf(const QWidget* widget)
    {
        // typeid on the dereferenced pointer gives the dynamic class, since QWidget is
        // polymorphic; a null pointer would throw std::bad_typeid.
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*widget).name(), nullptr, nullptr, &status);
        const QString result = status == 0 ? QString::fromLatin1(name) : QString();
        // The demangler allocates the name with malloc, so it is released with free, which also
        // accepts the null left by a failed demangling.
        std::free(name);
        return result;
    }

    // Dialogs keep their key as a property, the other components as their object name.
    static QString keyOf(const QWidget* widget)
    {
        // property() gives an invalid QVariant when the widget has no such property, which sends
        // the lookup to the object name.
        const QVariant key = widget->property("key");
        return key.isValid() ? key.toString() : widget->objectName();
    }
};

QTEST_MAIN(TestZVEditionComponents)
#include "tst_zv_edition_components.moc"
