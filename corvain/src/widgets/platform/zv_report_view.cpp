/*
 * Lays out plain text either as a strip that keeps its lines whole and scrolls sideways, or as a
 * box that wraps them. A row may squeeze both down to no width, but both insist on the height
 * their text needs. That height depends on the width they get: the strip asks the layout to read
 * its hints again, while the wrapping box fixes its own height.
 */
#include "widgets/platform/zv_report_view.h"

#include "widgets/platform/zv_upload_host_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace {

void useMonospace(QWidget* widget)
{
    QFont mono = widget->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    widget->setFont(mono);
}

} // namespace

ZVReportView::ZVReportView(const QString& labelName, Kind kind, QWidget* parent)
    : QScrollArea(parent)
    , m_label(ZVUploadHostTexts::plainLabel(
          labelName, kind == Kind::fileNames ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter))
{
    setObjectName(labelName + QStringLiteral("View"));
    if (kind == Kind::report)
        useMonospace(m_label);
    // plainLabel() turns wrapping on; with it off, the label asks for the width of its longest
    // line and every line stays whole.
    m_label->setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // It asks for the report's width and takes what the row leaves it, down to nothing.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The label fills a viewport wider than its text, so that right-aligned names reach the right
    // edge.
    setWidgetResizable(true);
    setWidget(m_label);
    viewport()->setAutoFillBackground(false);
}

void ZVReportView::setText(const QString& text)
{
    m_label->setText(text);
    updateGeometry();
}

QSize ZVReportView::sizeHint() const
{
    const QSize report = m_label->sizeHint();
    // A report 500 wide in a strip 300 wide gets the bar's height added; in a strip of 500 it does
    // not.
    const bool bar = report.width() > width();
    return { report.width(), report.height() + (bar ? horizontalScrollBar()->sizeHint().height() : 0) };
}

QSize ZVReportView::minimumSizeHint() const
{
    return { 0, sizeHint().height() };
}

void ZVReportView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The bar comes or goes with the width: the height follows.
    updateGeometry();
}

ZVWrappedReport::ZVWrappedReport(const QString& name, QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(name);
    useMonospace(this);
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    // It takes the width the row leaves it, and the height its lines need there.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The document is laid out again after a change of text or of width. Fixing the height leaves
    // the width alone, so this does not loop.
    connect(
        document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
    fitHeight();
}

QSize ZVWrappedReport::sizeHint() const
{
    return { int(std::ceil(document()->idealWidth())), height() };
}

QSize ZVWrappedReport::minimumSizeHint() const
{
    return { 0, height() };
}

void ZVWrappedReport::fitHeight()
{
    // A height of 50.4 becomes 51, so the last line is not clipped; an empty document still gets
    // one line's height.
    const int lines = int(std::ceil(document()->size().height()));
    setFixedHeight(std::max(lines, fontMetrics().height()) + 2 * frameWidth());
}
