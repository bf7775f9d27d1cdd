// Type, select and format styled text with the keys and the toolbar, switch to the display and read the markup,
// the measured lines and the PDF textflow the controller writes.
#include "rich_text_demo_page.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    QWidget* page = richTextDemoContent();
    page->setWindowTitle(QStringLiteral("Carvelle 4.0: styled text"));
    page->resize(1300, 720);
    page->show();
    return application.exec();
}
