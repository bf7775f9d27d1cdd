/*
 * Compares generated colours with a JSON file of reference values. The file is loaded once before
 * the tests and then serves three checks, from the smallest part to the whole: a seed's hue,
 * chroma and tone, the colours of single palettes, and complete light and dark schemes. Read in
 * that order, the first failing check helps to find the stage that went wrong.
 */
#include "pkg_themes/hct/hct.h"
#include "pkg_themes/hct/tonal_palette.h"
#include "pkg_themes/theme/zv_color_scheme.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>

// Generated colours compared with what the reference colour utilities give for the same seeds and palettes.
class TstHctScheme : public QObject
{
    Q_OBJECT

private:
    // Filled by initTestCase and only read afterwards, including by the slot that builds the
    // scheme rows.
    QJsonObject m_reference;

    // Gives lower-case #rrggbb without alpha, the form the strings in the reference file must
    // have.
    static QString hex(const QColor& color) { return color.name(QColor::HexRgb); }

private Q_SLOTS:
    // Qt Test runs this slot first and skips the tests if it fails.
    void initTestCase()
    {
        // The macro must expand to a string literal, since QStringLiteral takes nothing else.
        QFile file(QStringLiteral(REFERENCE_SCHEMES));
        QVERIFY2(file.open(QIODevice::ReadOnly), REFERENCE_SCHEMES);
        m_reference = QJsonDocument::fromJson(file.readAll()).object();
        // Text that is not valid JSON parses to an empty object, which would otherwise leave the
        // loops below with nothing to do.
        QVERIFY(!m_reference.isEmpty());
    }

    void seedAppearance()
    {
        for (const auto& value : m_reference.value(QStringLiteral("seeds")).toArray()) {
            const QJsonObject seed = value.toObject();
            const Hct hct = Hct::fromRgb(QColor::fromString(seed.value(QStringLiteral("seed")).toString()).rgb());
            const QString tag = seed.value(QStringLiteral("seed")).toString();
            // Hue, chroma and tone are doubles, so they are compared with a tolerance; the tag
            // names the seed that fails.
            QVERIFY2(qAbs(hct.hue() - seed.value(QStringLiteral("hue")).toDouble()) < 1e-6, qPrintable(tag));
            QVERIFY2(qAbs(hct.chroma() - seed.value(QStringLiteral("chroma")).toDouble()) < 1e-6, qPrintable(tag));
            QVERIFY2(qAbs(hct.tone() - seed.value(QStringLiteral("tone")).toDouble()) < 1e-6, qPrintable(tag));
        }
    }

    void paletteTones()
    {
        int compared = 0;
        // Mismatches are gathered rather than stopping at the first, so one run lists every wrong
        // tone.
        QStringList mismatches;
        for (const auto& value : m_reference.value(QStringLiteral("palettes")).toArray()) {
            const QJsonObject palette = value.toObject();
            const double hue = palette.value(QStringLiteral("hue")).toDouble();
            const double chroma = palette.value(QStringLiteral("chroma")).toDouble();
            const TonalPalette ours(hue, chroma);
            const QJsonObject tones = palette.value(QStringLiteral("tones")).toObject();
            for (auto it = tones.begin(); it != tones.end(); ++it) {
                // Tones are the keys of a JSON object and so arrive as text.
                const QString got = hex(QColor::fromRgb(ours.tone(it.key().toDouble())));
                ++compared;
                if (got != it.value().toString())
                    mismatches << QStringLiteral("h%1 c%2 t%3: %4, expected %5")
                                      .arg(hue)
                                      .arg(chroma)
                                      .arg(it.key(), got, it.value().toString());
            }
        }
        // Guards against a reference with no or few palettes, where an empty mismatch list would
        // prove nothing.
        QVERIFY(compared > 300);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
    }

    void schemes_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QVariantMap>("expected");
        for (const auto& value : m_reference.value(QStringLiteral("schemes")).toArray()) {
            const QJsonObject scheme = value.toObject();
            const QString seed = scheme.value(QStringLiteral("seed")).toString();
            const bool dark = scheme.value(QStringLiteral("dark")).toBool();
            QTest::addRow("%s %s", qPrintable(seed), dark ? "dark" : "light")
                << seed << dark << scheme.value(QStringLiteral("colors")).toObject().toVariantMap();
        }
    }

    void schemes()
    {
        QFETCH(QString, seed);
        QFETCH(bool, dark);
        QFETCH(QVariantMap, expected);
        const ZVColorScheme s = ZVColorScheme::fromSeed(QColor::fromString(seed), dark);
        // Keys are the names used in the reference, which has inverseOnSurface where the field is
        // onInverseSurface. surfaceTint and surfaceContainer take no part in the comparison.
        const std::map<QString, QColor> ours = {
            { QStringLiteral("primary"), s.primary },
            { QStringLiteral("onPrimary"), s.onPrimary },
            { QStringLiteral("primaryContainer"), s.primaryContainer },
            { QStringLiteral("onPrimaryContainer"), s.onPrimaryContainer },
            { QStringLiteral("secondary"), s.secondary },
            { QStringLiteral("onSecondary"), s.onSecondary },
            { QStringLiteral("secondaryContainer"), s.secondaryContainer },
            { QStringLiteral("onSecondaryContainer"), s.onSecondaryContainer },
            { QStringLiteral("tertiary"), s.tertiary },
            { QStringLiteral("onTertiary"), s.onTertiary },
            { QStringLiteral("tertiaryContainer"), s.tertiaryContainer },
            { QStringLiteral("onTertiaryContainer"), s.onTertiaryContainer },
            { QStringLiteral("error"), s.error },
            { QStringLiteral("onError"), s.onError },
            { QStringLiteral("errorContainer"), s.errorContainer },
            { QStringLiteral("onErrorContainer"), s.onErrorContainer },
            { QStringLiteral("background"), s.background },
            { QStringLiteral("onBackground"), s.onBackground },
            { QStringLiteral("surface"), s.surface },
            { QStringLiteral("onSurface"), s.onSurface },
            { QStringLiteral("surfaceVariant"), s.surfaceVariant },
            { QStringLiteral("onSurfaceVariant"), s.onSurfaceVariant },
            { QStringLiteral("outline"), s.outline },
            { QStringLiteral("outlineVariant"), s.outlineVariant },
            { QStringLiteral("shadow"), s.shadow },
            { QStringLiteral("scrim"), s.scrim },
            { QStringLiteral("inverseSurface"), s.inverseSurface },
            { QStringLiteral("inverseOnSurface"), s.onInverseSurface },
            { QStringLiteral("inversePrimary"), s.inversePrimary },
        };
        // Equal sizes together with the lookup in the loop mean that both sides hold exactly the
        // same roles.
        QCOMPARE(int(ours.size()), expected.size());
        for (const auto& [role, color] : ours) {
            QVERIFY2(expected.contains(role), qPrintable(role));
            // The role is appended to both strings so that a failure message names it.
            QCOMPARE(hex(color) + u' ' + role, expected.value(role).toString() + u' ' + role);
        }
    }
};

// A core application is enough, since colour values need no display.
QTEST_GUILESS_MAIN(TstHctScheme)
#include "tst_hct_scheme.moc"
