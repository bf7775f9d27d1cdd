// The PDF formatter run from the files application's drawer over ticked templates: it works through them in the
// order they were ticked, whatever order the list shows them in, so a template that stops the run stops it where
// the user put it.
#include "file_rows.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QTest>

using namespace fileRows;

namespace {

// The record ids of the PDFs the server was asked for, in the order asked.
QStringList pdfsAskedFor(Journey& journey)
{
    QStringList files;
    for (const TestRequest& request : journey.server().receivedRequests()) {
        if (request.address == QLatin1String("zv.plumetta.to.pdf"))
            files << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("file"));
    }
    return files;
}

ZVPlumettaFormatterDialog* formatter(Journey& journey)
{
    auto* dialog = journey.window().findChild<ZVPlumettaFormatterDialog*>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

} // namespace

class TstJourneyPdfFormatter : public QObject
{
    Q_OBJECT

private slots:
    void templatesAreFormattedInTheOrderTicked_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("pdfs");
        QTest::addColumn<bool>("stops");
        QTest::newRow("the first row, then a later one")
            << QStringList { QStringLiteral("aanbieding-a4.pdf"), QStringLiteral("poster-voorjaar.pdf") }
            << QStringList { QStringLiteral("#31:1000"), QStringLiteral("#31:400") } << false;
        QTest::newRow("a later row, then the first one")
            << QStringList { QStringLiteral("poster-voorjaar.pdf"), QStringLiteral("aanbieding-a4.pdf") }
            << QStringList { QStringLiteral("#31:400"), QStringLiteral("#31:1000") } << false;
        // logo-fout.pdf names an image the server does not have: its PDF is refused and the run stops there.
        QTest::newRow("a good one, then one above it whose PDF fails")
            << QStringList { QStringLiteral("poster-voorjaar.pdf"), QStringLiteral("logo-fout.pdf") }
            << QStringList { QStringLiteral("#31:400"), QStringLiteral("#31:2101") } << true;
    }

    void templatesAreFormattedInTheOrderTicked()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, pdfs);
        QFETCH(bool, stops);
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        for (qsizetype i = 0; i < ticked.size(); ++i) {
            QVERIFY2(toggle(journey, ticked.at(i)), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return journey.showsSelected(int(i) + 1); },
                         QString::number(i + 1) + QStringLiteral(" selected")),
                qPrintable(said(journey)));
        }
        QVERIFY2(drawerChoice(journey, QStringLiteral("PDF Templates"), QStringLiteral("Format")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return formatter(journey) != nullptr; }, QStringLiteral("the formatter")),
            qPrintable(said(journey)));

        if (stops) {
            QVERIFY2(journey.waitFor([&] { return formatter(journey) && formatter(journey)->stateName() == "error"; },
                         QStringLiteral("the run to stop")),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return formatter(journey) == nullptr; },
                         QStringLiteral("the formatter to close once done")),
                qPrintable(said(journey) + QStringLiteral("\nasked for: ") + pdfsAskedFor(journey).join(u',')));
        }
        QCOMPARE(pdfsAskedFor(journey), pdfs);
    }
};

QTEST_MAIN(TstJourneyPdfFormatter)
#include "tst_journey_pdf_formatter.moc"
