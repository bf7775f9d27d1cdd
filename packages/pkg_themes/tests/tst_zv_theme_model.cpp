/*
 * Checks how a customer name maps to a theme, when the model signals a change, and how an applier
 * carries the model's theme into the application. The model tests each build their own model, but
 * the applier test reads process-wide state: the active theme instance, the application palette
 * and the style sheet.
 */
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/qt/zv_theme_applier.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(ZVTheme)

class TstZVThemeModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<ZVTheme>("theme");
        QTest::newRow("lower case") << "grennel" << ZVTheme::Grennel;
        QTest::newRow("upper case") << "GRENNEL" << ZVTheme::Grennel;
        // The whole name has to match, whatever its case: a known name followed by another word
        // falls back to Default.
        QTest::newRow("further words") << "Grennel Retail" << ZVTheme::Default;
        QTest::newRow("unknown") << "Acme" << ZVTheme::Default;
        QTest::newRow("empty") << "" << ZVTheme::Default;
        QTest::newRow("Default") << "Default" << ZVTheme::Default;
        QTest::newRow("KT") << "kt" << ZVTheme::KT;
        QTest::newRow("Drumm") << "Drumm" << ZVTheme::Drumm;
    }

    void forCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(ZVTheme, theme);
        // Comparing names makes a failure print both themes as text.
        QCOMPARE(ZVThemeHelper::toString(ZVThemeHelper::forCustomer(customer)), ZVThemeHelper::toString(theme));
    }

    void notifiesOnlyOnChange()
    {
        ZVThemeModel model;
        QCOMPARE(model.theme(), ZVTheme::Morvelt);
        QSignalSpy spy(&model, &ZVThemeModel::changed);
        // A new model already holds Morvelt, so this is the no-change case.
        model.setTheme(ZVTheme::Morvelt);
        QCOMPARE(spy.count(), 0);
        model.setTheme(ZVTheme::KT);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(model.light().colorScheme.primary, QColor(0xE4, 0x00, 0x7A));
        QCOMPARE(model.dark().colorScheme.primary, QColor(0x52, 0x52, 0x52));
    }

    void applierFollowsModel()
    {
        ZVThemeModel model;
        ZVThemeApplier applier(&model);
        // Fixes light mode before the spy exists, so the desktop setting cannot alter the expected
        // colours and this call is not counted.
        applier.setSystemDark(false);
        QSignalSpy active(&ZVActiveTheme::instance(), &ZVActiveTheme::changed);
        model.setTheme(ZVTheme::Vissel);
        // No event loop runs in between, so the applier has to react inside setTheme().
        QCOMPARE(active.count(), 1);
        QCOMPARE(ZVActiveTheme::theme().colorScheme.primary, QColor(0xB0, 0x18, 0x42));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0xB0, 0x18, 0x42));
        // The tooltip colour is not the primary, which is 176, 24, 66 in decimal.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QToolTip { background-color: rgba(0, 150, 136, 255)")));

        QPushButton button(QStringLiteral("Opslaan"));
        // Polishing normally waits until a widget is shown; forcing it settles the palette without
        // a window.
        button.ensurePolished();
        QCOMPARE(button.palette().color(QPalette::Highlight), QColor(0xB0, 0x18, 0x42));

        // The theme stays Vissel; only the brightness switches, moving the primary from B01842 to
        // 4A4A4A.
        applier.setSystemDark(true);
        QCOMPARE(ZVActiveTheme::theme().colorScheme.primary, QColor(0x4A, 0x4A, 0x4A));
        QVERIFY(!ZVActiveTheme::theme().isLight());
    }
};

QTEST_MAIN(TstZVThemeModel)
#include "tst_zv_theme_model.moc"
