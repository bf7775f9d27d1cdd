/*
 * Shows the first rows of a spreadsheet in a read-only grid, with a progress indicator or an
 * "Empty" label in its place when there is no grid to show. A load runs through _update(): a file
 * record is first copied to a temporary file, an upload already is one, and samples() then asks
 * the server for the rows. Answers end in received() or failed(), and refresh() picks the visible
 * page from m_isLoading and m_hasTable. The load's request number travels through both server
 * calls, so an outdated answer is dropped at either step. The selected row lives in the model,
 * which colours the rows by it; clicks and arrow keys both change it through _ON_RowClick().
 */
#include "widgets/zv_spreadsheet_viewer.h"

#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_spreadsheet/spreadsheet.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/display/zv_focus_ring.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor dividerColor(0xFFCFD8DC);

// Cells with a thin divider on their right.
class DividerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool dividers = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        QStyleOptionViewItem plain = option;
        // Without these flags the style does not paint its own selection or focus over the row
        // colour, which alone marks the picked row.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        // The last column gets no divider: with 4 columns, columns 0 to 2 have one.
        if (dividers && index.column() + 1 < index.model()->columnCount()) {
            painter->setPen(QPen(dividerColor, 0.5));
            painter->drawLine(QPointF(option.rect.right() + 0.5, option.rect.top()),
                QPointF(option.rect.right() + 0.5, option.rect.bottom() + 1));
        }
    }
};

// The grid; where rows can be picked it is a Tab stop on which Up and Down pick the row above or below the picked one,
// as a click on that row does, and while it has the focus a ring stands around the picked row.
class SheetTable : public QTableView
{
public:
    explicit SheetTable(ZVSpreadsheetViewer* viewer)
        : QTableView(viewer)
        , m_viewer(viewer)
    {
        // Tab leaves the sheet instead of walking its cells.
        setTabKeyNavigation(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
        // Arrow keys can carry the keypad modifier, so it is let through. With Shift, Ctrl or Alt
        // the key goes to the base class.
        if (step == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QTableView::keyPressEvent(event);
            return;
        }
        const int rows = model()->rowCount();
        const int selected = m_viewer->selectedRow();
        // A start row below a short sheet is taken as just under its last row.
        const int row = std::min(selected, rows) + step;
        // With 10 rows and a start row of 20, Up gives min(20, 10) - 1 = 9, the last row, and Down
        // gives 11, which is out of range. With nothing selected (-1), Down gives row 0 and Up
        // gives -2, which is ignored.
        if (row >= 0 && row < rows) {
            m_viewer->_ON_RowClick(row);
            scrollTo(model()->index(row, 0));
        }
        // Accepted at the first and last row too, so that the key does not travel on to a parent
        // widget.
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The cells are painted first, since the ring has to lie on top of them.
        QTableView::paintEvent(event);
        if (!hasFocus())
            return;
        const int row = m_viewer->selectedRow();
        // The ring surrounds the whole viewport unless the selected row exists; then it spans that
        // row from its first to its last cell.
        QRect ring = viewport()->rect();
        if (row >= 0 && row < model()->rowCount())
            ring = visualRect(model()->index(row, 0))
                       .united(visualRect(model()->index(row, model()->columnCount() - 1)));
        QPainter painter(viewport());
        paintFocusRing(painter, *this, ring);
    }

private:
    ZVSpreadsheetViewer* m_viewer;
};

// Five rows of five empty cells; the model puts its column of row numbers in front of them.
QList<QStringList> placeholder()
{
    return QList<QStringList>(5, QStringList(5, QString()));
}

} // namespace

void ZVSpreadsheetModel::setRows(const QList<QStringList>& rows)
{
    // The reset brackets the change of both rows and column count, so views do not read one
    // without the other. The widest row sets the count: rows of 2 and 4 cells give m_columns 4
    // and, with the row numbers, 5 columns.
    beginResetModel();
    m_rows = rows;
    m_columns = 0;
    for (const QStringList& row : m_rows)
        m_columns = std::max(m_columns, int(row.size()));
    endResetModel();
}

void ZVSpreadsheetModel::setSelectedRow(int row)
{
    m_selectedRow = row;
    // Every row between the old and the new selection changes colour, so the whole grid is
    // reported. An empty model has no cells to form that range from.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::BackgroundRole });
}

int ZVSpreadsheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ZVSpreadsheetModel::columnCount(const QModelIndex& parent) const
{
    // The model is flat, so a valid parent has no children. Without rows even the number column is
    // gone.
    return parent.isValid() || m_rows.isEmpty() ? 0 : m_columns + 1;
}

QColor ZVSpreadsheetModel::rowColor(int row, int selectedRow)
{
    // With row 2 selected, rows 0 and 1 are light blue, row 2 is blue and the rest are white. With
    // -1 all rows are white.
    if (row < selectedRow)
        return QColor(0xFFE3F2FD);
    if (row == selectedRow)
        return QColor(0xFF90CAF9);
    return QColor(Qt::white);
}

QVariant ZVSpreadsheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::BackgroundRole)
        return rowColor(index.row(), m_selectedRow);
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        // Column 1 holds cell 0 of the row. value() gives an empty string past the end of a short
        // row, where at() would be out of bounds.
        return m_rows.at(index.row()).value(index.column() - 1);
    }
    return {};
}

QVariant ZVSpreadsheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Section 0 heads the row numbers and has no letters; the first cell column passes 1 to
    // toName().
    if (role == Qt::DisplayRole)
        return section == 0 ? QString() : Spreadsheet::toName(section);
    if (role == Qt::BackgroundRole)
        return QColor(0xFFCFCFCF);
    return {};
}

ZVSpreadsheetViewer::ZVSpreadsheetViewer(Config config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_model(new ZVSpreadsheetModel(this))
    , m_stack(new QStackedLayout)
    , m_progress(new QWidget(this))
    , m_table(new SheetTable(this))
    , m_empty(new QLabel(this))
{
    setObjectName(QStringLiteral("spreadsheetViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_stack);
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addWidget(new ZVCircularProgressIndicator(), 0, Qt::AlignCenter);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setText(MelvaneText::of(this).isDutch() ? QStringLiteral("Leeg") : QStringLiteral("Empty"));
    m_table->setModel(m_model);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setFixedHeight(32);
    m_table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #CFCFCF; "
                                                              "border: none; padding: 0 4px; }"));
    m_table->verticalHeader()->setDefaultSectionSize(24);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off because the model keeps the selected row.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(m_config.selectable ? Qt::StrongFocus : Qt::NoFocus);
    auto* delegate = new DividerDelegate(m_table);
    delegate->dividers = m_config.showDividers;
    m_table->setItemDelegate(delegate);
    // Set before the signals and the first load, so rows that arrive are coloured for it from the
    // start.
    m_model->setSelectedRow(m_config.selectedRow);
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) { _ON_RowClick(index.row()); });
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_progress);
    refresh();
    // Runs from the event loop and reads m_config at that time, so a setConfig() called before
    // then decides what is loaded.
    QTimer::singleShot(0, this, [this] { _update(m_config.record.value_or(DatabaseObject())); });
}

void ZVSpreadsheetViewer::setConfig(const Config& config)
{
    // Both ids are read before m_config is replaced, as the old one is gone afterwards.
    const QString before = m_config.record ? m_config.record->recordId() : QString();
    const QString after = config.record ? config.record->recordId() : QString();
    // Presence is compared as well as the id, because no record and a record with an empty id both
    // give an empty string here.
    const bool other = config.record.has_value() != m_config.record.has_value() || before != after;
    m_config = config;
    // The cast relies on the constructor having installed a DividerDelegate; another kind of
    // delegate on this table would make it undefined behaviour.
    static_cast<DividerDelegate*>(m_table->itemDelegate())->dividers = m_config.showDividers;
    m_table->setFocusPolicy(m_config.selectable ? Qt::StrongFocus : Qt::NoFocus);
    if (other)
        QTimer::singleShot(0, this, [this] { _update(m_config.record.value_or(DatabaseObject())); });
}

QString ZVSpreadsheetViewer::extensionOf(const QString& name)
{
    // The dot is part of the result: "a.b.xlsx" gives ".xlsx".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

void ZVSpreadsheetViewer::_update(const DatabaseObject& record)
{
    // A new number comes first, so that whatever is still under way for an earlier load no longer
    // counts.
    const quint64 request = ++m_request;
    m_isLoading = true;
    refresh();
    const bool isRecord = !record.isEmpty() && !record.recordId().isEmpty();
    // A record with an id takes precedence over an upload; the upload is used just when there is
    // no such record.
    if (!isRecord && m_config.upload) {
        samples(m_config.upload->tempfileId(), m_config.upload->tempfileExtension(), request);
        return;
    }
    if (isRecord) {
        TempFileCreateFromFileIdParameters parameters;
        parameters.file(record.recordId());
        parameters.tempfileExtension(extensionOf(record.getString(QStringLiteral("name"))));
        parameters.sessionId(ServiceUrls::sessionId());
        guarded(this, Melvane::_singleton().TempFile().CreateFromFileId(parameters))
            .then([this, request](QFuture<TempFileCreateFromFileIdResult> done) {
                if (request != m_request)
                    return;
                try {
                    const TempFileCreateFromFileIdResult copy = done.result();
                    // The copy is read like an upload, under the same request number, as both
                    // calls belong to one load.
                    samples(copy.tempfileId(), copy.tempfileExtension(), request);
                } catch (...) {
                    failed(std::current_exception(), request);
                }
            });
        return;
    }
    // With neither record nor upload there is nothing to wait for, so loading ends here without a
    // server call.
    m_isLoading = false;
    if (m_config.showPlaceholder)
        received(placeholder());
    else
        refresh();
}

void ZVSpreadsheetViewer::samples(const QString& tempfileId, const QString& extension, quint64 request)
{
    SpreadSheetProcessorGetRowSamplesParameters parameters;
    parameters.tempfileId(tempfileId);
    parameters.tempfileExtension(extension);
    parameters.sessionId(ServiceUrls::sessionId());
    parameters.rows(m_config.rowCount);
    parameters.customer(SessionIds::customerId());
    guarded(this, Melvane::_singleton().SpreadSheetProcessor().GetRowSamples(parameters))
        .then([this, request](QFuture<SpreadSheetProcessorGetRowSamplesResult> done) {
            // A late answer to an earlier record is dropped.
            if (request != m_request)
                return;
            try {
                // result() rethrows a failed call's exception, which the catch hands to failed().
                received(done.result().rows());
            } catch (...) {
                failed(std::current_exception(), request);
            }
        });
}

void ZVSpreadsheetViewer::showRows(const QList<QStringList>& rows)
{
    // Raising the number keeps a load that is still under way from replacing these rows later.
    ++m_request;
    received(rows);
}

void ZVSpreadsheetViewer::received(const QList<QStringList>& rows)
{
    m_isLoading = false;
    // The rows go in before the width is set below, since an empty model has no column 0 to size.
    m_model->setRows(rows);
    // An answer without rows counts as no table and leads to the "Empty" label.
    m_hasTable = !rows.isEmpty();
    // The row numbers need little room.
    m_table->setColumnWidth(0, 48);
    refresh();
}

void ZVSpreadsheetViewer::failed(const std::exception_ptr& error, quint64 request)
{
    if (request != m_request)
        return;
    // The error is reported and its result is not needed. m_hasTable stays as it was, so the grid
    // of an earlier load comes back if there was one.
    static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
    m_isLoading = false;
    refresh();
}

void ZVSpreadsheetViewer::refresh()
{
    // Loading outranks the grid, so the progress indicator also covers rows from an earlier load.
    if (m_isLoading)
        m_stack->setCurrentWidget(m_progress);
    else if (m_hasTable)
        m_stack->setCurrentWidget(m_table);
    else
        m_stack->setCurrentWidget(m_empty);
}

void ZVSpreadsheetViewer::_ON_RowClick(int row)
{
    // Picking the selected row again changes nothing and is not reported.
    if (!m_config.selectable || row == m_model->selectedRow())
        return;
    // The model changes before the callback runs, so a callback that asks for selectedRow() gets
    // the new row.
    m_model->setSelectedRow(row);
    if (m_config.onRowClick)
        m_config.onRowClick(row);
}
