#pragma once

#include "core/vo/database_object.h"

#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QTableView;

// The grid of sample rows: a first column of row numbers, then one column per cell under spreadsheet letters;
// rows above the selected one are shaded as header rows. Rows shorter than the longest get empty cells.
class ZVSpreadsheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<QStringList>& rows);
    void setSelectedRow(int row);
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }
    [[nodiscard]] const QList<QStringList>& rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The shade of a row for a selection: above it light blue, the selected one blue, the rest white.
    [[nodiscard]] static QColor rowColor(int row, int selectedRow);

private:
    QList<QStringList> m_rows;
    int m_columns = 0;
    int m_selectedRow = -1;
};

struct ZVSpreadsheetViewerConfig
{
    std::optional<DatabaseObject> record {};
    std::optional<TemporaryUploadResponse> upload {};
    // How many rows the server is asked for.
    int rowCount = 10;
    int selectedRow = -1;
    bool showDividers = false;
    bool selectable = false;
    std::function<void(int)> onRowClick {};
    // An empty 5 x 5 grid when there is no spreadsheet.
    bool showPlaceholder = false;
};

// The first rows of a spreadsheet as the server reads them, from a file record (through a temporary copy) or
// from a temporary upload. Only the answer to the latest request is shown.
class ZVSpreadsheetViewer : public QWidget
{
    Q_OBJECT

public:
    using Config = ZVSpreadsheetViewerConfig;

    explicit ZVSpreadsheetViewer(Config config, QWidget* parent = nullptr);

    // A different record starts a new load; a new upload alone does not.
    void setConfig(const Config& config);
    // Rows shown directly, without the server (the grid as a load would leave it).
    void showRows(const QList<QStringList>& rows);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasTable() const { return m_hasTable; }
    [[nodiscard]] ZVSpreadsheetModel* model() const { return m_model; }
    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] int selectedRow() const { return m_model->selectedRow(); }

    // A click on a row (0-based), or Up or Down on the focused grid, when rows are selectable.
    void _ON_RowClick(int row);
    void _update(const DatabaseObject& record);

    // A record's name from its last "." on, or nothing when it has no ".".
    [[nodiscard]] static QString extensionOf(const QString& name);

private:
    void samples(const QString& tempfileId, const QString& extension, quint64 request);
    void received(const QList<QStringList>& rows);
    void failed(const std::exception_ptr& error, quint64 request);
    void refresh();

    Config m_config;
    bool m_isLoading = false;
    bool m_hasTable = false;
    quint64 m_request = 0;
    ZVSpreadsheetModel* m_model;
    QStackedLayout* m_stack;
    QWidget* m_progress;
    QTableView* m_table;
    QLabel* m_empty;
};
