/*
 * Builds a page where one controller feeds a toolbar, an editor and three read-only views of its
 * output. Edits reach the views through the controller's changed signal, which runs a shared
 * refresh; switching the mode runs the same refresh after the editor is rebuilt. The controller is
 * a child of the page and the widgets are adopted through layouts and tabs, so the page owns
 * everything the connected lambdas point to.
 */
#include "rich_text_demo_page.h"

#include <pkg_rich_text_editor/controllers/rich_text_writer.h>
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/widgets/toolbar/zv_rich_text_toolbar.h>
#include <pkg_rich_text_editor/widgets/zv_rich_text_editor.h>

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringBuilder>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Covers each kind of formatting the demo shows, plus a {name} placeholder that the controller's
// interpolation callback replaces.
const QString sample = QStringLiteral(
    "<span><ff value=\"Roboto\"><fs value=\"18.0\"><h value=\"1.4\">"
    "1. Sed 100 m<sup>2</sup> purus lectus, <b>fermentum</b> imperdiet <i>{name}</i> urna, H<sub>2</sub>O "
    "<fg value=\"FFFFFF\"><bg value=\"F44336\">porttitor</bg></fg> lacus.\n"
    "<u>Donec</u> et <s>cursus</s> <o>neque</o>; <fg value=\"1E90FF\">type, select and format</fg> here."
    "</h></fs></ff></span>");

QString metricsText(const ZVRichTextController& c)
{
    QString out = QStringLiteral("layout width %1, laid out at %2\ntop inset %3, bottom inset %4\n")
                      .arg(RichTextWriter::precise(c.layoutWidth), RichTextWriter::precise(c.measuredWidth()),
                          RichTextWriter::precise(c.computedOffsetTop), RichTextWriter::precise(c.computedOffsetBottom));
    // The line starts decide how many lines are listed. The other lists are read with value(),
    // which gives a default such as 0 if one of them is shorter, where at() would assert.
    for (qsizetype i = 0; i < c.lineStarts.size(); ++i)
        out += QStringLiteral("line %1: start %2, width %3, ascent %4, descent %5, origin (%6, %7)\n")
                   .arg(i)
                   .arg(c.lineStarts.at(i))
                   .arg(RichTextWriter::precise(c.lineWidths.value(i)), RichTextWriter::precise(c.lineAscents.value(i)),
                       RichTextWriter::precise(c.lineDescents.value(i)),
                       RichTextWriter::precise(c.lineOrigins.value(i).x()),
                       RichTextWriter::precise(c.lineOrigins.value(i).y()));
    QStringList colors;
    // Written with alpha first, as #AARRGGBB, so translucent colours can be told from opaque ones.
    for (const QColor& color : c.usedColors)
        colors << color.name(QColor::HexArgb);
    out += QStringLiteral("used colours: ") % colors.join(QStringLiteral(", "));
    return out;
}

// Returned without a parent; the tab widget takes ownership when the view is added.
QPlainTextEdit* readOnlyText(const QString& name)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSize(9);
    edit->setFont(mono);
    return edit;
}

// Carriage returns and no-break spaces made visible.
QString visible(QString text)
{
    // The line break is added after the arrow so the view still wraps where the carriage return
    // stood: "a\rb" shows as "a↵" with "b" on the next line.
    text.replace(QStringLiteral("\r"), QStringLiteral("\u21b5\n"));
    text.replace(QChar(0xA0), QChar(0x00B7));
    return text;
}

} // namespace

// With a null parent the page is a top-level window and the caller owns it.
QWidget* richTextDemoContent(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("richTextDemo"));
    auto* controller = new ZVRichTextController(
        { .text = sample,
            .availableFonts = { QStringLiteral("Roboto-Regular"), QStringLiteral("Roboto-Bold") },
            .onInterpolate = [](const QString& text) {
                // replace() changes the string in place and the argument is const, so it works on
                // a copy.
                QString out = text;
                return out.replace(QStringLiteral("{name}"), QStringLiteral("INTERPOLATED"));
            } },
        page);

    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    // Stretch 3 here against 2 for the tabs gives the editor side about three fifths of the spare
    // width.
    columns->addLayout(left, 3);

    auto* modes = new QHBoxLayout;
    auto* editing = new QRadioButton(QStringLiteral("Editing"));
    editing->setObjectName(QStringLiteral("editingMode"));
    auto* display = new QRadioButton(QStringLiteral("Display"));
    display->setObjectName(QStringLiteral("displayMode"));
    // Checked before any signal is connected, so building the page triggers no mode switch.
    editing->setChecked(true);
    auto* group = new QButtonGroup(page);
    group->addButton(editing);
    group->addButton(display);
    auto* language = new QComboBox;
    language->setObjectName(QStringLiteral("language"));
    language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    language->addItem(QStringLiteral("Nederlands"), QStringLiteral("nl"));
    modes->addWidget(new QLabel(QStringLiteral("Mode:")));
    modes->addWidget(editing);
    modes->addWidget(display);
    modes->addSpacing(24);
    modes->addWidget(new QLabel(QStringLiteral("Toolbar language:")));
    modes->addWidget(language);
    modes->addStretch(1);
    left->addLayout(modes);

    // The answer comes through a callback because the dialog does not block. Accepting passes the
    // chosen colour; any other way of closing it passes nullopt, so the asker can tell a cancel
    // from a choice.
    RichTextColorChooser chooser = [page](const QColor& current, std::function<void(std::optional<QColor>)> answer) {
        auto* dialog = new QColorDialog(current, page);
        dialog->setOption(QColorDialog::ShowAlphaChannel);
        // Each request makes a new dialog, which would otherwise stay with the page until the page
        // goes.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QColorDialog::finished, page, [dialog, answer](int result) {
            answer(result == QDialog::Accepted ? std::optional<QColor>(dialog->selectedColor()) : std::nullopt);
        });
        // Returns at once; the result arrives later through finished.
        dialog->open();
    };
    auto* toolbar = new ZVRichTextToolbar(controller, chooser);
    left->addWidget(toolbar);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("textElement"));
    frame->setFrameShape(QFrame::Box);
    // Selecting by object name keeps the dashed border and background off the widgets inside the
    // frame.
    frame->setStyleSheet(QStringLiteral("#textElement { background: white; border: 1px dashed #9E9E9E; }"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(8, 8, 8, 8);
    auto* editor = new ZVRichTextEditor(controller, true);
    editor->setObjectName(QStringLiteral("editor"));
    frameLayout->addWidget(editor);
    frameLayout->addStretch(1);
    left->addWidget(frame, 1);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("outputs"));
    auto* markup = readOnlyText(QStringLiteral("markup"));
    auto* metrics = readOnlyText(QStringLiteral("metrics"));
    auto* pdf = readOnlyText(QStringLiteral("pdf"));
    tabs->addTab(markup, QStringLiteral("Markup"));
    tabs->addTab(metrics, QStringLiteral("Metrics"));
    tabs->addTab(pdf, QStringLiteral("PDF textflow"));
    columns->addWidget(tabs, 2);

    // Captures the pointers by value, since the connections keep copies of this lambda long after
    // the function has returned.
    auto refresh = [controller, markup, metrics, pdf] {
        // In editing mode the markup is written from what is typed; the display keeps its measured buffers.
        const QString source = controller->editing() ? controller->writeText() : controller->textBuffer;
        markup->setPlainText(visible(controller->editing() ? source : controller->textInterpolatedBuffer));
        metrics->setPlainText(metricsText(*controller));
        pdf->setPlainText(controller->editing() ? QStringLiteral("(switch to display mode: the PDF textflow is written "
                                                                 "from the measured lines)")
                                                : visible(controller->textPdflibBuffer));
    };
    // With the page as context, the connection ends when the page is destroyed.
    QObject::connect(controller, &ZVRichTextController::changed, page, refresh);
    // The two buttons exclude each other, so this one signal covers both directions: on means
    // display, off means editing. The mode is set before the rebuild, and the views are refreshed
    // last so that they read the state of the new mode.
    QObject::connect(display, &QRadioButton::toggled, page, [controller, editor, refresh](bool on) {
        controller->setEditing(!on);
        editor->rebuild();
        refresh();
    });
    QObject::connect(language, &QComboBox::currentIndexChanged, page, [language, toolbar] {
        // Uses the item's data, "en" or "nl", not the language name shown in the list.
        toolbar->setLocale(QLocale(language->currentData().toString()));
    });
    // Fills the views once by hand, without waiting for a first change.
    refresh();
    return page;
}
