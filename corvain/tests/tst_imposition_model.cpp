#include "core/models/zv_imposition_parameters_model.h"
#include "core/vo/validation_error.h"

#include "pkg_core/vo/json_value.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The template definition: its defaults, the derived names, how a stored one is read and who hears of a change.
class TestImpositionModel : public QObject
{
    Q_OBJECT

    static std::unique_ptr<ZVImpositionParametersModel> stored(const QString& json)
    {
        return std::unique_ptr<ZVImpositionParametersModel>(
            ZVImpositionParametersModel::fromJsonObject(JsonObjectV2::fromJsonString(json)));
    }

private slots:
    void defaultDefinitionText()
    {
        const QString expected = QStringLiteral(
            "{\"bleed\":3,\"columns\":1,\"cropmarks-add\":true,\"cropmarks-length\":3,\"cropmarks-width\":0.2,"
            "\"fitbox-facing\":\"head-to-foot\",\"fitbox-orientation\":\"north\",\"fitbox-rotation\":0.0,"
            "\"flow-direction\":\"horizontal\",\"flow-start\":\"top-left\",\"horizontal-anchor\":\"center\","
            "\"horizontal-interspace\":\"0\",\"imposition-type\":\"single-sided\",\"output-device\":\"Nexpress\","
            "\"page-height\":148.0,\"page-position\":\"portrait\",\"page-width\":105.0,\"proper-pageboxes\":false,"
            "\"rows\":1,\"sheet-height\":297,\"sheet-position\":\"portrait\",\"sheet-width\":210,"
            "\"sluglines-add\":true,\"sluglines-location\":\"top-bottom\",\"vertical-anchor\":\"center\","
            "\"vertical-interspace\":\"0\",\"name\":\"105x148\",\"%1\":\"template_105x148.pdf\"}")
                                   .arg(ZVImpositionParametersModel::outputFileKey());
        QCOMPARE(ZVImpositionParametersModel().templateDefinition().toString(), expected);
        // An empty stored definition reads as the same.
        QCOMPARE(stored(QStringLiteral("{}"))->templateDefinition().toString(), expected);
    }

    void namesFollowThePageSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("quarter rounds up") << 105.25 << "105.5x148";
        QTest::newRow("down to the half") << 99.7 << "99.5x148";
        QTest::newRow("up to the whole") << 99.8 << "100x148";
        QTest::newRow("whole") << 210.0 << "210x148";
    }

    void namesFollowThePageSize()
    {
        QFETCH(double, width);
        QFETCH(QString, name);
        ZVImpositionParametersModel model;
        model.setPageWidth(width);
        QCOMPARE(model.name(), name);
        QCOMPARE(model.fileSpec(), QStringLiteral("template_") + name + QStringLiteral(".pdf"));
        // The derived keys go to the end again.
        const QStringList keys = model.templateDefinition().keys();
        QCOMPARE(keys.mid(keys.size() - 2), (QStringList { QStringLiteral("name"), ZVImpositionParametersModel::outputFileKey() }));
    }

    void storedDefinitionsMergeOverTheDefaults()
    {
        const QString text = QStringLiteral("{\"x-note\":\"keep\",\"name\":\"A4\",\"%1\":\"x.pdf\","
                                            "\"page-width\":210,\"page-height\":297,\"rows\":\"2\","
                                            "\"horizontal-interspace\":5}")
                                 .arg(ZVImpositionParametersModel::outputFileKey());
        const JsonObjectV2 given = JsonObjectV2::fromJsonString(text);
        const std::unique_ptr<ZVImpositionParametersModel> model(ZVImpositionParametersModel::fromJsonObject(given));
        QCOMPARE(given.toString(), JsonObjectV2::fromJsonString(text).toString());
        QCOMPARE(model->name(), QStringLiteral("210x297"));
        QCOMPARE(model->fileSpec(), QStringLiteral("template_210x297.pdf"));
        // A value of the wrong type stays as stored; its getter gives the default.
        QCOMPARE(model->rows().toInteger(), 1);
        QCOMPARE(model->horizontalInterspace(), QStringLiteral("5"));
        const QString written = model->templateDefinition().toString();
        QVERIFY(written.contains(QLatin1String("\"rows\":\"2\"")));
        QVERIFY(written.contains(QLatin1String("\"horizontal-interspace\":5,")));
        QVERIFY(written.contains(QLatin1String("\"page-width\":210,")));
        // Defaults in their order, then keys the model does not know, then the derived names.
        QVERIFY(written.endsWith(
            QStringLiteral("\"vertical-interspace\":\"0\",\"x-note\":\"keep\",\"name\":\"210x297\",\"%1\":\"template_210x297.pdf\"}")
                .arg(ZVImpositionParametersModel::outputFileKey())));
        // A page size that is not a number names the template by the default size.
        QCOMPARE(stored(QStringLiteral("{\"page-width\":\"wide\"}"))->name(), QStringLiteral("105x148"));
        QVERIFY_THROWS_EXCEPTION(IncompatibleDataException,
            delete ZVImpositionParametersModel::fromJsonObject(JsonObjectV2::fromJsonString(QStringLiteral("[1,2]"))));
    }

    void notificationsOnlyForChanges_data()
    {
        QTest::addColumn<std::function<void(ZVImpositionParametersModel&)>>("change");
        QTest::addColumn<int>("notifications");
        using Change = std::function<void(ZVImpositionParametersModel&)>;
        QTest::newRow("bleed to its value") << Change([](auto& m) { m.setBleed(qint64(3)); }) << 0;
        QTest::newRow("bleed as a real of its value") << Change([](auto& m) { m.setBleed(3.0); }) << 0;
        QTest::newRow("bleed changed") << Change([](auto& m) { m.setBleed(qint64(4)); }) << 1;
        QTest::newRow("rows to its value renames") << Change([](auto& m) { m.setRows(qint64(1)); }) << 2;
        QTest::newRow("rows changed") << Change([](auto& m) { m.setRows(qint64(2)); }) << 3;
        QTest::newRow("same line list") << Change([](auto& m) { m.setHorizontalLines(m.horizontalLines()); }) << 1;
        QTest::newRow("flag unchanged") << Change([](auto& m) { m.setShowDebugInfo(false); }) << 0;
        QTest::newRow("flag changed") << Change([](auto& m) { m.setShowPageBoxes(true); }) << 1;
        QTest::newRow("empty report again") << Change([](auto& m) { m.setSheetWidthValidationReport({}); }) << 0;
        QTest::newRow("error report") << Change([](auto& m) {
            ValidationErrors errors;
            errors.add(ValidationError(QStringLiteral("sheet-width"), QStringLiteral("too large")));
            m.setSheetWidthValidationReport(errors.get());
        }) << 1;
    }

    void notificationsOnlyForChanges()
    {
        QFETCH(std::function<void(ZVImpositionParametersModel&)>, change);
        QFETCH(int, notifications);
        ZVImpositionParametersModel model;
        QSignalSpy heard(&model, &ZVChangeNotifier::changed);
        change(model);
        QCOMPARE(heard.count(), notifications);
        // A real equal to the stored integer keeps the integer.
        QVERIFY(model.templateDefinition().toString().contains(QLatin1String("\"bleed\":3,"))
            || QByteArray(QTest::currentDataTag()) == "bleed changed");
    }

    void iconsOfStoredValues_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<std::function<ZVIcons(const ZVImpositionParametersModel&)>>("getter");
        QTest::addColumn<ZVIcons>("icon");
        using Getter = std::function<ZVIcons(const ZVImpositionParametersModel&)>;
        QTest::newRow("anchor of upper-case values")
            << "{\"horizontal-anchor\":\"LEFT\",\"vertical-anchor\":\"Top\"}"
            << Getter([](const auto& m) { return m.anchorIcon(); }) << ZVIcons::impositionLeftTop;
        QTest::newRow("horizontal anchor is case-sensitive")
            << "{\"horizontal-anchor\":\"LEFT\"}" << Getter([](const auto& m) { return m.horizontalAnchorIcon(); })
            << ZVImpositionParametersModel::unknownIcon;
        QTest::newRow("default anchor") << "{}" << Getter([](const auto& m) { return m.anchorIcon(); })
                                        << ZVIcons::impositionCenterCenter;
        QTest::newRow("flow start") << "{\"flow-start\":\"bottom-right\"}"
                                    << Getter([](const auto& m) { return m.flowStartIcon(); })
                                    << ZVIcons::flowstartBottomRight;
        QTest::newRow("unknown facing") << "{\"fitbox-facing\":\"upside-down\"}"
                                        << Getter([](const auto& m) { return m.fitboxFacingIcon(); })
                                        << ZVImpositionParametersModel::unknownIcon;
        QTest::newRow("sheet landscape") << "{\"sheet-position\":\"landscape\"}"
                                         << Getter([](const auto& m) { return m.sheetPositionIcon(); })
                                         << ZVIcons::positionLandscape;
    }

    void iconsOfStoredValues()
    {
        QFETCH(QString, definition);
        QFETCH(std::function<ZVIcons(const ZVImpositionParametersModel&)>, getter);
        QFETCH(ZVIcons, icon);
        if (icon == ZVImpositionParametersModel::unknownIcon)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled")));
        QCOMPARE(getter(*stored(definition)), icon);
    }

    void gridOfADefinitionWithoutOne()
    {
        const auto model = stored(QStringLiteral("{\"page-width\":90}"));
        QCOMPARE(model->rows().toInteger() * model->columns().toInteger(), 1);
    }
};

QTEST_GUILESS_MAIN(TestImpositionModel)
#include "tst_imposition_model.moc"
