/*
 * Checks the exact JSON text of the PDF job tokens, the form of its numbers and the failure on a
 * number without a JSON form. The first three tests are table-driven: the function ending in _data
 * fills the rows, and the function of the same name without that ending runs once per row.
 * Expected texts are compared as a whole, so a changed key order, default or number form fails a
 * row.
 */
#include "pkg_pdflib_tokens/content_tokens.h"
#include "pkg_pdflib_tokens/document_tokens.h"
#include "pkg_pdflib_tokens/graphics_tokens.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_pdflib_tokens/resource_tokens.h"
#include "pkg_pdflib_tokens/shape_tokens.h"

#include <QTest>

#include <cmath>
#include <limits>

// Lets QTest carry an ITokenPtr in a data column; addColumn and QFETCH need the type to be known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(ITokenPtr)

class TstPdflibTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokensWriteTheirKeysInOrder_data()
    {
        QTest::addColumn<ITokenPtr>("token");
        QTest::addColumn<QString>("expected");
        // Pins the default of each page field. The sizes are reals and print as 595.0 and 842.0,
        // while masterpage and templatepage are integers and print as 1.
        QTest::newRow("default page") << token<Page>()
                                      << R"({"type":"Page","width":595.0,"height":842.0,"master":"","masterpage":1,)"
                                         R"("masterpages":"","template":"","templatepage":1,"options":"topdown=true",)"
                                         R"("mediabox":"","cropbox":"","trimbox":"","bleedbox":"","artbox":"","children":[]})";
        // This row and the next show both sides of an optional field: no "options" key at all, or
        // the key with its text.
        QTest::newRow("layer without options") << token<Makelayer>(QStringLiteral("Pagina"))
                                               << R"({"type":"Makelayer","name":"Pagina","children":[]})";
        QTest::newRow("layer with options")
            << token<Makelayer>(QStringLiteral("Snij-file"), QStringLiteral("initialprintstate=false"))
            << R"({"type":"Makelayer","name":"Snij-file","options":"initialprintstate=false","children":[]})";
        QTest::newRow("rectangle without radius and comment")
            << token<Rectangle>(0.0, 0.0, 10.5, 20.0)
            << R"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":10.5,"ury":20.0,"clip":false,"children":[]})";
        // A radius of zero is still a given radius, so the key must appear, and it must stand
        // between "ury" and "clip".
        QTest::newRow("rectangle with zero radius and comment")
            << token<Rectangle>(1.0, 2.0, 3.0, 4.0, QList<ITokenPtr> {}, true, QStringLiteral("trimbox"), 0.0)
            << R"({"type":"Rectangle","llx":1.0,"lly":2.0,"urx":3.0,"ury":4.0,"radius":0.0,"clip":true,)"
               R"("comment":"trimbox","children":[]})";
        QTest::newRow("spot colour components are texts, alpha a number")
            << token<Makespotcolor>(QStringLiteral("black"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                   QStringLiteral("0.0"), QStringLiteral("1.0"))
            << R"({"type":"Makespotcolor","name":"black","c":"0.0","m":"0.0","y":"0.0","k":"1.0","spot":"",)"
               R"("alpha":1.0,"children":[]})";
        // The page number 1 must print as 1 and not as 1.0, unlike the reals around it.
        QTest::newRow("pdf page is an integer")
            << token<Pdf>(QStringLiteral("#31:1"), 1, 0.0, 0.0, 10.0, 20.0, QString(), QStringLiteral("trim"), 1.0,
                   1.0)
            << R"({"type":"Pdf","filename":"#31:1","page":1,"x":0.0,"y":0.0,"width":10.0,"height":20.0,)"
               R"("options":"","pdiusebox":"trim","rotate":0.0,"alpha":1.0,"scale":1.0,"children":[]})";
        // The fit is not passed in, so the row also pins its default, "contain".
        QTest::newRow("image fit by name")
            << token<Image>(QStringLiteral("logo.png"), 0.0, 0.0, 1.0, 2.0, 0.5, 1.0, QString())
            << R"({"type":"Image","name":"","filename":"logo.png","x":0.0,"y":0.0,"width":1.0,"height":2.0,)"
               R"("alpha":0.5,"scale":1.0,"options":"","imageFit":"contain","children":[]})";
        QTest::newRow("stroke with round cap")
            << token<Stroke>(QStringLiteral("FF0000"), 2.834646, 1.0, LineCap::round)
            << R"({"type":"Stroke","weight":2.834646,"linecap":"round","linejoin":"miter","miterLimit":4.0,)"
               R"("alpha":1.0,"tint":1.0,"color":"FF0000","dashArray":"","children":[]})";
        QTest::newRow("cdata type and escaping")
            << token<Cdata>(QStringLiteral("a\"b\\c\r\u00e9"))
            << "{\"type\":\"CDATA\",\"text\":\"a\\\"b\\\\c\\r\u00e9\",\"children\":[]}";
        QTest::newRow("triangle fixed corners")
            << token<Triangle>(5.0, 10.0, 10.0)
            << R"({"type":"Triangle","x":5.0,"y":10.0,"x2":0.0,"y2":0.0,"x3":10.0,"y3":0.0,"children":[]})";
        // Nested tokens keep the order of the list, and each closes with its own empty "children".
        // The -0.0 must not lose its sign.
        QTest::newRow("children in order")
            << token<Save>(QList<ITokenPtr> { token<Translate>(1.0, -0.0), token<Rotate>(-30.0),
                   token<Scale>(1.25, 1.25), token<Graphicsstate>() })
            << R"({"type":"Save","children":[{"type":"Translate","tx":1.0,"ty":-0.0,"children":[]},)"
               R"({"type":"Rotate","angle":-30.0,"children":[]},{"type":"Scale","sx":1.25,"sy":1.25,"children":[]},)"
               R"({"type":"Graphicsstate","name":"Overprint","children":[]}]})";
        // The grid size must keep all its digits, because a rounded value would no longer read
        // back as the same double.
        QTest::newRow("root keys")
            << token<Pdflib>(28.34645669291339, QList<ITokenPtr> {})
            << R"({"type":"Pdflib","logging":true,"basepath":"","searchpath":"","showgrid":false,)"
               R"("gridsize":28.34645669291339,"verbose":false,"children":[]})";
    }

    void tokensWriteTheirKeysInOrder()
    {
        QFETCH(ITokenPtr, token);
        QFETCH(QString, expected);
        QCOMPARE(PdflibJson::toJsonText(*token), expected);
    }

    // A number is written with the fewest digits that still read back as the same double, and a
    // whole number keeps one decimal.
    void numbersTakeTheirShortestForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 595.0 << "595.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("full precision") << 28.34645669291339 << "28.34645669291339";
        // 128 / 255 has no exact binary form; sixteen digits are enough to get the same double
        // back.
        QTest::newRow("tint of 128") << 128.0 / 255.0 << "0.5019607843137255";
        QTest::newRow("negative") << -360.0 << "-360.0";
        QTest::newRow("six decimals") << 870.23622 << "870.23622";
    }

    void numbersTakeTheirShortestForm()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(PdflibJson::number(value), expected);
        // Sends the same value through a whole token, so that number() and the JSON writer cannot
        // drift apart.
        QCOMPARE(PdflibJson::toJsonText(Rotate(value)),
            QStringLiteral("{\"type\":\"Rotate\",\"angle\":%1,\"children\":[]}").arg(expected));
    }

    void aRealWithoutJsonFormFailsTheJob_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        // The negative infinity stands for both signs.
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity();
    }

    void aRealWithoutJsonFormFailsTheJob()
    {
        QFETCH(double, value);
        // The bad value sits two levels below the root, as urx of a Rectangle inside a
        // Strokefillcontext inside a Save, so the test passes only if the check walks down through
        // the children.
        const Save deep(QList<ITokenPtr> { token<Strokefillcontext>(
            QList<ITokenPtr> { token<Rectangle>(0.0, 0.0, value, 1.0) }) });
        // The cast to void marks the result as unused on purpose; only the exception matters.
        QVERIFY_THROWS_EXCEPTION(PdflibJsonError, (void)PdflibJson::toJsonText(deep));
    }

    void loadfontHasALogForm() { QCOMPARE(Loadfont("Roboto-Bold", "Roboto-Bold.otf").toString(), "Roboto-Bold: Roboto-Bold.otf"); }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstPdflibTokens)
#include "tst_pdflib_tokens.moc"
