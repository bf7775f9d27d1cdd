/*
 * Checks how XML is turned into indented, styled lines and how a widget shows them. The static
 * layout gives the text, the style runs and the reason for a cut without any widget, so the rules
 * of the text are tested on it alone; the tests that make a viewer look at the notice, the
 * character formats and the scrolling. A function ending in _data fills a table, and QTest runs
 * the function it is named after once for each row, which QFETCH reads. No state passes from one
 * test to the next.
 */
#include "widgets/zv_xml_viewer.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

// The XML viewer's layout: lines, indentation and style runs.
class TstXmlViewer : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("text");
        QTest::newRow("nested element with text") << R"(<a><b x="1">t</b></a>)"
                                                  << "<a>\n  <b x=\"1\">t</b>\n</a>\n";
        // The whitespace of the input is dropped and the indentation made anew, two spaces a
        // level. An empty element comes out as a start and an end tag, even where the input has
        // the short form.
        QTest::newRow("whitespace between tags adds nothing") << "<a>\n    <b/>\n  <c>x</c>\n</a>"
                                                              << "<a>\n  <b></b>\n  <c>x</c>\n</a>\n";
        // The comment's text has a space of its own at both ends and one more is put next to each
        // delimiter, so two are expected. The ampersand and the angle brackets inside it stay
        // unescaped.
        QTest::newRow("comment as written") << "<a><!-- kleuren & <rood> --></a>"
                                            << "<a><!--  kleuren & <rood>  --></a>\n";
        QTest::newRow("declaration is left out") << "<?xml version=\"1.0\"?><a>1</a>"
                                                 << "<a>1</a>\n";
        // The entity is resolved on reading and not escaped again, so the shown text is not always
        // XML that could be parsed once more.
        QTest::newRow("entities read") << "<a>Banner &amp; standaard</a>"
                                       << "<a>Banner & standaard</a>\n";
        QTest::newRow("cdata") << "<a><![CDATA[x < y]]></a>"
                               << "<a><![CDATA[x < y]]></a>\n";
        // Text gets no line break after it, yet the child element still gets its indentation: the
        // two spaces before b follow "tekst" on the same line. The end tag of b does get a break,
        // so that of p starts a line.
        QTest::newRow("mixed content") << "<p>tekst<b>vet</b></p>"
                                       << "<p>tekst  <b>vet</b>\n</p>\n";
        // A start tag with no text after it gets its line break even when nothing follows, so the
        // cut text ends in a newline.
        QTest::newRow("ends after a start tag") << "<a><b>"
                                                << "<a>\n  <b>\n";
        // The end tag of d does not match the open c, so reading stops there. What was laid out
        // before it stays, and no end tags are made up for c and a.
        QTest::newRow("malformed shows what came before") << "<a><b>1</b><c></d></a>"
                                                          << "<a>\n  <b>1</b>\n  <c>\n";
        QTest::newRow("empty") << ""
                               << "";
    }

    void lines()
    {
        QFETCH(QString, xml);
        QFETCH(QString, text);
        QCOMPARE(ZVXmlViewer::layout(xml).text, text);
    }

    void cutNoticeInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("notice");
        const QString mismatch = QStringLiteral("<a>\n<b></c></a>");
        const QString unfinished = QStringLiteral("<a><b>");
        QTest::newRow("nl, end tag of another element")
            << "nl_NL" << mismatch
            << "Het document kon niet verder worden gelezen dan regel 2, kolom 7, en is tot daar getoond: de XML is "
               "daar niet goed gevormd.";
        QTest::newRow("en, end tag of another element")
            << "en_US" << mismatch
            << "The document could not be read past line 2, column 7, and is shown up to there: the XML is not "
               "well-formed there.";
        QTest::newRow("nl, ends inside an element")
            << "nl_NL" << unfinished
            << "Het document kon niet verder worden gelezen dan regel 1, kolom 6, en is tot daar getoond: het "
               "document houdt op voordat alle elementen gesloten zijn.";
        QTest::newRow("en, ends inside an element")
            << "en_US" << unfinished
            << "The document could not be read past line 1, column 6, and is shown up to there: the document ends "
               "before all its elements are closed.";
    }

    // The reader's reason comes in English only: the notice says it in the user's language, and keeps the reader's
    // words as a detail that does not stand in the sentence.
    void cutNoticeInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, xml);
        QFETCH(QString, notice);
        QWidget host;
        // A Qt widget without a locale of its own takes that of its parent, so the viewer follows
        // the host. The application's default locale is left alone and cannot leak into the next
        // row.
        host.setLocale(QLocale(locale));
        auto* viewer = new ZVXmlViewer({}, &host);
        viewer->setXml(xml);
        QCOMPARE(viewer->notice(), notice);
        const QString reason = ZVXmlViewer::layout(xml).cutReason;
        // With an empty reason the check of the tooltip below would pass on a viewer that sets no
        // tooltip at all.
        QVERIFY(!reason.isEmpty());
        QVERIFY(!viewer->notice().contains(reason));
        QCOMPARE(viewer->findChild<QWidget*>(QStringLiteral("xmlNotice"))->toolTip(), reason);
        // A document that is read to its end clears the notice of the one before, so a viewer can
        // be given one text after another.
        viewer->setXml(QStringLiteral("<a/>"));
        QVERIFY(viewer->notice().isEmpty());
    }

    void styleRuns()
    {
        // describe() gives a run as its kind, a colon and its text. Indentation and line breaks
        // are plain runs, and the CDATA markers are styled apart from the content between them.
        // The CDATA section gets no indentation, and the end tag of a follows it on the same line.
        const ZVStyledText styled = ZVXmlViewer::layout(QStringLiteral(R"(<a><b x="1">t</b><![CDATA[c]]></a>)"));
        const QStringList expected { QStringLiteral("tag:<a>"), QStringLiteral("plain:\n  "),
            QStringLiteral("tag:<b x=\"1\">"), QStringLiteral("plain:t"), QStringLiteral("tag:</b>"),
            QStringLiteral("plain:\n"), QStringLiteral("cdata:<![CDATA["), QStringLiteral("plain:c"),
            QStringLiteral("cdata:]]>"), QStringLiteral("tag:</a>"), QStringLiteral("plain:\n") };
        QCOMPARE(styled.describe(), expected);
    }

    void viewShowsTheRuns()
    {
        ZVXmlViewer viewer(QStringLiteral(R"(<a><b x="1">t</b></a>)"));
        viewer.resize(400, 200);
        viewer.show();
        QCOMPARE(viewer.view()->toPlainText(), QStringLiteral("<a>\n  <b x=\"1\">t</b>\n</a>\n"));
        // Block 1 is the second line: two spaces, the start tag of b and then t. The tag is 9
        // characters long and takes positions 2 to 10, so position 2 is its opening bracket and
        // position 11 the text.
        const QTextBlock second = viewer.view()->document()->findBlockByNumber(1);
        const QList<QTextLayout::FormatRange> formats = second.layout()->formats();
        QVERIFY(!formats.isEmpty());
        // Gives the format of the first run that covers the position, the end of a run not
        // included. Outside the runs it gives a default format, which fails the colour checks
        // below.
        const auto at = [&formats](int position) {
            for (const QTextLayout::FormatRange& range : formats) {
                if (position >= range.start && position < range.start + range.length)
                    return range.format;
            }
            return QTextCharFormat();
        };
        QCOMPARE(at(2).foreground().color(), QColor(0xFFFF5252));
        QCOMPARE(at(2).fontWeight(), int(QFont::Bold));
        // alphaF() is compared with a float, for which QCOMPARE allows a small difference, so the
        // rounding of the stored colour does no harm.
        QCOMPARE(at(11).foreground().color().alphaF(), 0.87f);
        QVERIFY(viewer.view()->isReadOnly());
    }

    // A long text is styled as it is scrolled to: the lines shown at the end have their tags in bold red.
    void linesScrolledToAreStyled()
    {
        QString xml = QStringLiteral("<lijst>");
        // One arg() call fills both places. The root's start tag is block 0 and row n is block n +
        // 1, so row 2999 stands in block 3000, far below a window 300 pixels high.
        for (int i = 0; i < 3000; ++i)
            xml += QStringLiteral("<regel n=\"%1\">waarde %1</regel>").arg(i);
        xml += QStringLiteral("</lijst>");
        ZVXmlViewer viewer(xml);
        viewer.resize(400, 300);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QPlainTextEdit* view = viewer.view();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        // repaint() draws at once and not in a later pass of the event loop, so the lines that
        // came into view have been painted before their formats are read.
        view->viewport()->repaint();
        const QTextBlock last = view->document()->findBlockByNumber(3000);
        QCOMPARE(last.text(), QStringLiteral("  <regel n=\"2999\">waarde 2999</regel>"));
        const QList<QTextLayout::FormatRange> formats = last.layout()->formats();
        // Position 2 is the opening bracket after the indentation. If the line was not styled,
        // find_if gives cend(), which is ruled out before the iterator is used.
        const auto tag = std::find_if(formats.cbegin(), formats.cend(),
            [](const QTextLayout::FormatRange& range) { return range.start <= 2 && range.start + range.length > 2; });
        QVERIFY(tag != formats.cend());
        QCOMPARE(tag->format.foreground().color(), QColor(0xFFFF5252));
        QCOMPARE(tag->format.fontWeight(), int(QFont::Bold));
    }
};

// Makes the QApplication that widgets need. The moc output is included below because a class with
// Q_OBJECT is declared in this source file itself.
QTEST_MAIN(TstXmlViewer)
#include "tst_xml_viewer.moc"
