#include "widgets/platform/zv_report_view.h"

#include "widgets/platform/zv_upload_host_texts.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

ZVReportView::ZVReportView(const QString& labelName, Kind kind, QWidget* parent)
    : QScrollArea(parent)
    , m_label(ZVUploadHostTexts::plainLabel(
          labelName, kind == Kind::fileNames ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter))
{
    setObjectName(labelName + QStringLiteral("View"));
    if (kind == Kind::report) {
        QFont mono = m_label->font();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        m_label->setFont(mono);
    }
    m_label->setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // It asks for the report's width and takes what the row leaves it, down to nothing.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
