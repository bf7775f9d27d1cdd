#include "job_colors.h"
#include "option_list.h"
#include "pdf_renderer/pdf_job_renderer.h"

#include "pkg_colors/color/colors.h"

#include <QFile>
#include <QTest>

namespace {

const QString arial = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");

// A job of one A4 page around the given tokens, with black and one spot colour defined and Arial loaded.
QString jobAround(const QString& tokens)
{
    return QStringLiteral(
        "{\"type\":\"Pdflib\",\"children\":[{\"type\":\"Document\",\"author\":\"Morvelt BV\",\"children\":["
        "{\"type\":\"Fonts\",\"children\":[{\"type\":\"Loadfont\",\"name\":\"Arial\",\"filename\":\"Arial.ttf\"}]},"
        "{\"type\":\"Colors\",\"children\":[{\"type\":\"Makespotcolor\",\"name\":\"black\",\"c\":\"0.0\",\"m\":\"0.0\","
        "\"y\":\"0.0\",\"k\":\"1.0\"},{\"type\":\"Makespotcolor\",\"name\":\"PANTONE 337 C\",\"c\":\"0.8582\","
        "\"m\":\"0.0\",\"y\":\"0.2985\",\"k\":\"0.4745\"}]},"
        "{\"type\":\"Page\",\"width\":595.0,\"height\":842.0,\"options\":\"topdown=false\",\"children\":[%1]}]}]}")
        .arg(tokens);
}

} // namespace

class TstPdfJobRenderer : public QObject
{
    Q_OBJECT

    PdfJobRenderer m_renderer { [](const QString& name) -> std::optional<QByteArray> {
                                   QFile file(arial);
                                   if (name != QLatin1String("Arial.ttf") || !file.open(QIODevice::ReadOnly))
                                       return std::nullopt;
                                   return file.readAll();
                               },
        [](const QString&) -> std::optional<QByteArray> { return std::nullopt; } };

private Q_SLOTS:
    void colourNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("tint");
        QTest::addColumn<QString>("expected");
        QTest::newRow("process cmyk") << "cmyk(0,1,0,0)" << 1.0 << "cmyk 0 1 0 0";
        QTest::newRow("defined spot with its tint") << "PANTONE 337 C" << 0.5 << "spot PANTONE 337 C 0.5";
        QTest::newRow("the table's name of a spot") << "337 C" << 1.0 << "spot PANTONE 337 C 1";
        QTest::newRow("six hex digits") << "FF0000" << 1.0 << "cmyk 0 1 1 0";
        QTest::newRow("a table name") << hex2name(QStringLiteral("FF0000")) << 1.0 << "cmyk 0 1 1 0";
        QTest::newRow("a tint lightens a process colour") << "FF0000" << 0.5 << "cmyk 0 0.5 0.5 0";
        QTest::newRow("transparent") << "transparent" << 1.0 << "none";
        QTest::newRow("unknown") << "no such colour" << 1.0 << "unknown";
    }

    void colourNames()
    {
        QFETCH(QString, name);
        QFETCH(double, tint);
        QFETCH(QString, expected);
        JobColors colors;
        colors.define(QStringLiteral("PANTONE 337 C"), { 0.8582, 0, 0.2985, 0.4745 });
        bool transparent = false;
        const std::optional<JobColor> color = colors.resolve(name, tint, &transparent);
        QString got;
        if (!color)
            got = transparent ? QStringLiteral("none") : QStringLiteral("unknown");
        else if (!color->spotName.isEmpty())
            got = QStringLiteral("spot %1 %2").arg(color->spotName).arg(color->tint);
        else
            got = QStringLiteral("cmyk %1 %2 %3 %4").arg(color->cmyk[0]).arg(color->cmyk[1]).arg(color->cmyk[2]).arg(color->cmyk[3]);
        QCOMPARE(got, expected);
    }

    void optionListsKeepBracedValues()
    {
        const auto pairs = OptionList::parse(QStringLiteral(
            "save fontname={Roboto-Regular} fillcolor={spotname {PANTONE 337 C} 0.5} matchbox={fillcolor={cmyk 0 0 0 1} boxheight={ascender descender}} fakebold"));
        QStringList written;
        for (const auto& [key, value] : pairs)
            written << key + QLatin1Char('=') + value;
        QCOMPARE(written, (QStringList { "save=", "fontname=Roboto-Regular", "fillcolor=spotname {PANTONE 337 C} 0.5",
                              "matchbox=fillcolor={cmyk 0 0 0 1} boxheight={ascender descender}", "fakebold=" }));
        QCOMPARE(OptionList::items(QStringLiteral("spotname {PANTONE 337 C} 0.5")),
            (QStringList { "spotname", "PANTONE 337 C", "0.5" }));
    }

    void jobsThatCannotBeRenderedSayWhy_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not json") << "[1,2]" << "The job is not a JSON object";
        QTest::newRow("no root") << "{\"type\":\"Document\"}" << "The job is no Pdflib token";
        QTest::newRow("unknown stroke colour")
            << jobAround("{\"type\":\"Strokefillcontext\",\"children\":[{\"type\":\"Stroke\",\"weight\":1.0,\"color\":\"nope\"}]}")
            << "Unknown colour: nope";
        QTest::newRow("unknown text colour")
            << jobAround("{\"type\":\"Textflow\",\"llx\":0.0,\"lly\":10.0,\"urx\":100.0,\"ury\":40.0,"
                         "\"textoptions\":\"begoptlistchar=0x3c alignment=left fontname=Arial\",\"children\":["
                         "{\"type\":\"CDATA\",\"text\":\"<fillcolor={spotname {nope} 1}>x\"}]}")
            << "Unknown colour: nope";
        QTest::newRow("missing image")
            << jobAround("{\"type\":\"Image\",\"filename\":\"gone.png\",\"x\":0.0,\"y\":0.0,\"width\":10.0,\"height\":10.0}")
            << "Image not found: gone.png";
        QTest::newRow("font from a folder")
            << QString(jobAround("")).replace("\"Arial.ttf\"", "\"../Arial.ttf\"") << "Refused font file name: ../Arial.ttf";
        QTest::newRow("undeclared layer") << jobAround("{\"type\":\"Layer\",\"name\":\"Pagina\",\"children\":[]}")
                                          << "Layer Pagina is not declared";
    }

    void jobsThatCannotBeRenderedSayWhy()
    {
        QFETCH(QString, job);
        QFETCH(QString, reason);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("job refused: ") + reason));
        const PdfJobRenderer::Result result = m_renderer.render(job);
        QCOMPARE(result.error, reason);
        QVERIFY(result.pdf.isEmpty());
    }

    void unknownTokensAndOptionsAreSkipped()
    {
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        const PdfJobRenderer::Result result = m_renderer.render(jobAround(
            "{\"type\":\"Svg\",\"children\":[]},{\"type\":\"Textflow\",\"llx\":0.0,\"lly\":10.0,\"urx\":100.0,"
            "\"ury\":40.0,\"textoptions\":\"begoptlistchar=0x3c alignment=center fontname=Arial\",\"children\":["
            "{\"type\":\"CDATA\",\"text\":\"<save wordspacing=3 fakebold underline>a &lt;b&gt;\\rc<restore>\"}]}"));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.pageCount, 1);
        QCOMPARE(result.log, (QStringList { "token Svg", "text option wordspacing" }));
        QCOMPARE(result.embeddedFonts, QStringList { "Arial.ttf" });
    }
};

QTEST_GUILESS_MAIN(TstPdfJobRenderer)
#include "tst_pdf_job_renderer.moc"
