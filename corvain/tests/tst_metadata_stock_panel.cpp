/*
 * Builds a whole record panel in a logged-in session, for editing and for viewing. init makes a
 * fresh session for each run, show() puts a panel in m_container, and the tests search that panel
 * by object name or read what its state collects. The viewed figure comes in after the panel is
 * built, so that test waits for it.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QTest>

#include <memory>

// A demo file's record panel with a stock item and a stock figure, logged in as demo against the loopback server.
class TstMetadataStockPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    std::unique_ptr<ZVMetadataContainer> m_container;

    // Replaces the previous panel; null means the session gave none, so callers verify the result
    // first.
    ZVMetadataContainerState* show(const QString& id, ZVMetadataContainerMode mode)
    {
        m_container = m_session->panel(id, mode);
        return m_container ? m_container->state() : nullptr;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        // figureFromTheServer compares a Dutch tooltip, so the locale is fixed here.
        ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    }

    void cleanup()
    {
        // The panel goes before the session that made it.
        m_container.reset();
        m_session.reset();
    }

    void collectedFromTheNestedForm_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("collected");
        QTest::newRow("on pallets")
            << "#31:1200" << R"({"active":1,"actual":12,"minimum":3,"contents":6,"packing":"pallet"})";
        QTest::newRow("in boxes")
            << "#31:1201" << R"({"active":1,"actual":500,"minimum":100,"contents":50,"packing":"doos"})";
    }

    void collectedFromTheNestedForm()
    {
        QFETCH(QString, file);
        QFETCH(QString, collected);
        ZVMetadataContainerState* state = show(file, ZVMetadataContainerMode::edit);
        QVERIFY(state);
        // The figure only the server computes has no editor and no row.
        QVERIFY(!state->getEditors().contains(QStringLiteral("opvoorraad")));
        QVERIFY(!m_container->findChild<QWidget*>(QStringLiteral("field_opvoorraad")));
        QVERIFY(qobject_cast<ZVMetadataEditorStockItem*>(state->editorWidget(QStringLiteral("voorraadbeheer"))));
        // Compared as text, so the order of the keys counts too, not only the values.
        QCOMPARE(JsonObjectV2(state->fetchData()[QStringLiteral("voorraadbeheer")]).toString(), collected);
    }

    void figureFromTheServer()
    {
        QVERIFY(show(QStringLiteral("#31:1200"), ZVMetadataContainerMode::view));
        // The form may be rebuilt while the answer is on its way: the label is looked up anew each time.
        const auto label = [this]() -> ZVLabel* {
            QWidget* frame = m_container->findChild<QWidget*>(QStringLiteral("field_opvoorraad"));
            return frame ? frame->findChild<ZVLabel*>(QStringLiteral("value")) : nullptr;
        };
        // label() is null until the row exists, so it is tested before its text on every retry.
        QTRY_VERIFY(label() && label()->shownText() == QLatin1String("12.5"));
        // The figure must outlast another round trip and the timer wait; a rebuild that dropped it
        // would pass the first check alone.
        QVERIFY(serverRoundTrip() && throttlesEnded());
        QVERIFY(label() && label()->shownText() == QLatin1String("12.5"));
        const ZVTooltip* tooltip = ZVTooltip::of(label()->textWidget());
        QVERIFY(tooltip);
        QCOMPARE(tooltip->message(), QStringLiteral("Op voorraad in het magazijn"));
    }
};

QTEST_MAIN(TstMetadataStockPanel)
#include "tst_metadata_stock_panel.moc"
