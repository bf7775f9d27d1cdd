// Shows a sheet of 4,096 rows by 30 columns in the spreadsheet viewer and lays out 5 MB of XML in the XML viewer,
// offscreen, ten times each, and prints the time of each until it has been painted (grabbed), with the mean and the
// slowest. Targets: the sheet under 300 ms, the XML under 1 s.

#include "widgets/zv_spreadsheet_viewer.h"
#include "widgets/zv_xml_viewer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int rounds = 10;

// Needs at least one time: the mean divides by the count, and max_element and front() read an
// element. The first round is printed on its own because it also bears one-time costs such as
// loading fonts.
void report(const char* what, const std::vector<double>& times)
{
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    const double slowest = *std::max_element(times.begin(), times.end());
    std::printf("%s: mean %.1f ms, slowest %.1f ms, first %.1f ms over %zu rounds\n", what, mean, slowest,
        times.front(), times.size());
}

QList<QStringList> sheet()
{
    QList<QStringList> rows;
    rows.reserve(4096);
    for (int r = 0; r < 4096; ++r) {
        QStringList row;
        row.reserve(30);
        // The cell in row 2, column 5 reads "R2C5 67", from 2 * 31 + 5. The sheet has 122,880
        // cells.
        for (int c = 0; c < 30; ++c)
            row << QStringLiteral("R%1C%2 %3").arg(r).arg(c).arg(r * 31 + c);
        rows << row;
    }
    return rows;
}

QString xml()
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<catalogus>\n");
    int item = 0;
    // Stops at the first item that reaches 5 * 1024 * 1024 characters, so the text runs over by
    // less than one item. It is plain ASCII, so characters and UTF-8 bytes are equal in number.
    // Item 100 gets the price 3.5 (100 % 97 + 0.5).
    while (text.size() < 5 * 1024 * 1024) {
        text += QStringLiteral("  <artikel nummer=\"%1\" groep=\"posters\">\n    <naam>Poster %1</naam>\n"
                               "    <!-- prijs in euro -->\n    <prijs>%2</prijs>\n"
                               "    <omschrijving><![CDATA[A2 <glans> & mat]]></omschrijving>\n  </artikel>\n")
                    .arg(item)
                    .arg(item % 97 + 0.5);
        ++item;
    }
    return text + QStringLiteral("</catalogus>\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const QList<QStringList> rows = sheet();
    std::vector<double> sheetTimes;
    for (int round = 0; round < rounds; ++round) {
        // A new viewer in each round, so that no round finds the rows already set. It is shown
        // before the clock starts, and grab() paints at once without the event loop, so the time
        // covers setting the rows and painting them.
        ZVSpreadsheetViewer viewer({ .showDividers = true, .selectable = true });
        viewer.resize(1200, 800);
        viewer.show();
        QElapsedTimer clock;
        clock.start();
        viewer.showRows(rows);
        (void)viewer.grab();
        sheetTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    report("sheet 4096 x 30", sheetTimes);

    const QString text = xml();
    std::printf("xml: %.1f MB\n", double(text.toUtf8().size()) / (1024 * 1024));
    std::vector<double> layoutTimes;
    std::vector<double> shownTimes;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Timed alone first; the second clock then covers setXml with the painting, on a viewer
        // that has not seen the text.
        const ZVStyledText styled = ZVXmlViewer::layout(text);
        layoutTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        ZVXmlViewer viewer;
        viewer.resize(1200, 800);
        viewer.show();
        clock.restart();
        viewer.setXml(text);
        (void)viewer.grab();
        shownTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Tested after both times are taken. An empty layout ends the program with 1, before the
        // XML times are reported.
        if (styled.text.isEmpty())
            return 1;
    }
    report("xml 5 MB laid out", layoutTimes);
    report("xml 5 MB laid out and shown", shownTimes);
    return 0;
}
