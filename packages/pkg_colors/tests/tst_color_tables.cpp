#include "pkg_colors/color/colors.h"

#include <QTest>

class TestColorTables : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() { }
};

QTEST_GUILESS_MAIN(TestColorTables)
#include "tst_color_tables.moc"
