#include "core/metadata/input_types.h"

#include <QTest>

class TstInputTypes : public QObject
{
    Q_OBJECT

private slots:
    void registryOrderAndNames()
    {
        const InputTypes& types = InputTypes::instance();
        const QStringList names = types.keys();
        QCOMPARE(names.size(), 39);
        QCOMPARE(names.first(), QStringLiteral("CardFlow"));
        QCOMPARE(names.indexOf(QStringLiteral("LockedByApprovalCheckBox")), 23);
        QCOMPARE(names.last(), QStringLiteral("UserLink"));
        // Every descriptor answers under its own registry key.
        for (const auto& type : types.values())
            QCOMPARE(types.find(type->inputType()), type.get());
        QVERIFY(!types.find(QStringLiteral("checkbox")));
    }

    void descriptors_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("valueType");
        QTest::addColumn<QStringList>("classes");

        QTest::newRow("stock item views as the dummy") << "StockItem"
                                                       << "zv-metadata-editor-stock-item"
                                                       << "zv-metadata-viewer-dummy"
                                                       << "" << QStringList();
        QTest::newRow("user link has no editor") << "UserLink"
                                                 << ""
                                                 << "zv-metadata-viewer-user-link"
                                                 << "" << QStringList { "LogEntry" };
        QTest::newRow("stock item viewer has no editor") << "StockItemViewer"
                                                         << ""
                                                         << "zv-metadata-viewer-stock-item-viewer"
                                                         << "" << QStringList();
        QTest::newRow("read-only JSON property") << "ReadOnlyJsonProperty"
                                                 << "zv-metadata-editor-read-only-json-property"
                                                 << "zv-metadata-viewer-read-only-json-property"
                                                 << "" << QStringList();
        QTest::newRow("dummy has no viewer") << "Dummy"
                                             << "zv-metadata-editor-dummy"
                                             << ""
                                             << "" << QStringList();
        QTest::newRow("card step on cards only") << "CardStep"
                                                 << "zv-metadata-editor-card-step"
                                                 << "zv-metadata-viewer-card-step"
                                                 << "" << QStringList { "Card" };
        QTest::newRow("amount limit on files and folders") << "ShopOrderAmountLimitInput"
                                                           << "zv-metadata-editor-shop-order-amount-limit-input"
                                                           << "zv-metadata-viewer-shop-order-amount-limit-input"
                                                           << "" << QStringList { "File", "Folder" };
        QTest::newRow("approval check box on folders") << "LockedByApprovalCheckBox"
                                                       << "zv-metadata-editor-locked-by-approval-checkbox"
                                                       << "zv-metadata-viewer-locked-by-approval-checkbox"
                                                       << "" << QStringList { "Folder" };
        QTest::newRow("float value type") << "FloatInput"
                                          << "zv-metadata-editor-float-input"
                                          << "zv-metadata-viewer-float-input"
                                          << "Float" << QStringList();
        QTest::newRow("boolean value type") << "ReadOnlyCheckBox"
                                            << "zv-metadata-editor-readonly-checkbox"
                                            << "zv-metadata-viewer-readonly-checkbox"
                                            << "Boolean" << QStringList();
        QTest::newRow("integer value type") << "ShopUserItemOrderButton"
                                            << "zv-metadata-editor-shop-user-item-order-button"
                                            << "zv-metadata-viewer-shop-user-item-order-button"
                                            << "Integer" << QStringList();
        QTest::newRow("combo box field has no editor") << "ShopMetadataFieldComboBox"
                                                       << ""
                                                       << "zv-metadata-viewer-shop-metadata-field-combobox"
                                                       << "" << QStringList();
        QTest::newRow("e-mail dashes each capital") << "EMailInput"
                                                    << "zv-metadata-editor-e-mail-input"
                                                    << "zv-metadata-viewer-e-mail-input"
                                                    << "" << QStringList();
    }

    void descriptors()
    {
        QFETCH(QString, type);
        QFETCH(QString, editor);
        QFETCH(QString, viewer);
        QFETCH(QString, valueType);
        QFETCH(QStringList, classes);
        const IMetadataType* descriptor = InputTypes::instance().find(type);
        QVERIFY(descriptor);
        QCOMPARE(descriptor->inputTagName(), editor);
        QCOMPARE(descriptor->viewerTagName(), viewer);
        QCOMPARE(descriptor->valueType(), valueType);
        QCOMPARE(descriptor->onlyAllowedOnTheseClasses(), classes);
        QCOMPARE(descriptor->isAllowedOnClass(QStringLiteral("User")), classes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstInputTypes)
#include "tst_input_types.moc"
