#pragma once

#include "widgets/lists/zv_record_list_columns.h"

#include "pkg_widgets/misc/focus_cycle.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZVCheckBox;
class ZVRecordGridHeader;
class ZVRecordGridRow;

// The record list's data grid and data table: one row height, a header of its own (titles, sort mark, check-all
// box) and only the rows in view plus one viewport each way as widgets, kept across rebuilds by their row key. The
// cells are the metadata container's live components; frozen start and end columns stay in place while the others
// scroll sideways. The owner holds the truth (rows, selection, order); the view asks it through its Source.
class ZVRecordGridView : public QAbstractScrollArea, public FocusStops
{
    Q_OBJECT
    Q_INTERFACES(FocusStops)

public:
    struct Source
    {
        std::function<qsizetype()> count;
        // Tells rows apart across rebuilds; a row whose key is still there is kept.
        std::function<QString(qsizetype index)> key;
        std::function<bool(qsizetype index)> selected;
        // The cells in column order (null for none), already children of row, and the object that owns their
        // making (made a child of row too). A row that left the window is recycled for a row that came in: reuse is
        // then the owner of its earlier record's cells, which the maker may let show the new record; cells it does
        // not return go with the earlier owner when it returns another.
        std::function<std::pair<QList<QWidget*>, QObject*>(
            qsizetype index, const QList<ZVRecordListColumn>& columns, QWidget* row, QObject* reuse)>
            make;
    };
    struct Options
    {
        QList<ZVRecordListColumn> columns;
        int headerHeight = 42;
        // The table's own check-box column ahead of the others.
        bool checkColumn = false;
        bool multipleSelect = false;
        // Index into columns of the column with the sort mark, -1 for none.
        int sortColumn = -1;
        bool sortAscending = true;
        // Sideways scrolling when the columns are wider than the view; otherwise they are squeezed to fit.
        bool horizontalScroll = true;
        QColor selectedColor = QColor(0xCF, 0xD8, 0xDC);
    };
    struct Callbacks
    {
        // A tap on a row, or Space on the current row; Enter too when there is no onRowOpen.
        std::function<void(qsizetype index)> onRowTap;
        // Enter on the current row: true when it opened the row, else Enter selects it as Space does.
        std::function<bool(qsizetype index)> onRowOpen;
        std::function<void(qsizetype index, bool checked)> onRowChecked;
        std::function<void(bool checked)> onCheckAll;
        std::function<void(int columnIndex)> onSortClick;
        // A tap below the rows.
        std::function<void()> onFreeTap;
    };

    static constexpr int rowHeight = 44;
    static constexpr int checkColumnWidth = 48;

    ZVRecordGridView(Source source, Options options, Callbacks callbacks, QWidget* parent = nullptr);
    ~ZVRecordGridView() override;

    // The owner's data changed: rows whose key is gone are dropped, the others keep their widgets.
    void reload();
    // New columns or looks: every row is made anew.
    void setOptions(Options options);
    [[nodiscard]] const Options& options() const { return m_options; }
    // Check marks and tints follow the owner's selection again.
    void refreshSelection();

    // The view takes the keys in place of a control that goes, with the top row in view as its current row when it
    // has none.
    void takeKeys();
    [[nodiscard]] qsizetype currentRow() const { return m_current; }
    void setCurrentRow(qsizetype index);
    // The current row at index, standing top pixels below the top of the view, as in a view that this one replaces;
    // one not shown yet places it as it shows, at the size it has then.
    void placeCurrentRow(qsizetype index, qint64 top);
    // The view at its first row, the keys too when they were on a row: its rows are another page now.
    void startAtTop();
    // The row widgets that exist now, by index.
    [[nodiscard]] QList<qsizetype> builtRows() const;
    [[nodiscard]] ZVRecordGridRow* rowWidget(qsizetype index) const;
    [[nodiscard]] int rowsMade() const { return m_rowsMade; }
    // Rows that left the window and were filled with a record that came in.
    [[nodiscard]] int rowsRecycled() const { return m_rowsRecycled; }
    // Rows of the viewport above and below the view wait to be filled in a turn after the frame.
    [[nodiscard]] bool isFilling() const { return m_fill.isActive(); }
    [[nodiscard]] ZVRecordGridHeader* header() const { return m_header; }
    // The laid-out width of each column.
    [[nodiscard]] const QList<int>& columnWidths() const { return m_widths; }
    [[nodiscard]] int contentWidth() const;
    // Rows and header carry check boxes: the table's check column, or the grid's name column when several may be
    // selected.
    [[nodiscard]] bool hasCheckBoxes() const;
    // Tab stops at the header's check-all box, the view, then the current row's controls left to right; the other
    // rows are reached by the arrows.
    [[nodiscard]] QList<QWidget*> focusStops() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class ZVRecordGridRow;
    friend class ZVRecordGridHeader;

    void computeWidths();
    void updateScrollBars();
    // The rows in view are filled at once; those around it too when wholeWindow is set, else after the frame.
    void layoutRows(bool wholeWindow = false);
    // The rows' widgets below the viewport in the order of their records.
    void keepRowsInOrder();
    void placeRow(ZVRecordGridRow* row) const;
    // The x of each column in the viewport, after sideways scrolling and freezing.
    [[nodiscard]] QList<int> columnPositions() const;
    [[nodiscard]] int firstColumnX() const { return m_options.checkColumn ? checkColumnWidth : 0; }
    void ensureVisible(qsizetype index);
    // The rows in view were painted: the rows around them are filled in the next turn.
    void framePainted();
    void rowPressed(ZVRecordGridRow* row);
    void markCurrentRow();

    Source m_source;
    Options m_options;
    Callbacks m_callbacks;
    QList<int> m_widths;
    QHash<QString, ZVRecordGridRow*> m_rows;
    // Rows without a record, kept hidden for the later fill.
    QList<ZVRecordGridRow*> m_spare;
    QTimer m_fill;
    static constexpr int fillWithoutFrameMs = 50;
    bool m_fillAfterFrame = false;
    ZVRecordGridHeader* m_header = nullptr;
    qsizetype m_count = 0;
    qsizetype m_current = -1;
    // The key of the current row's record, which the current row follows across reloads.
    QString m_currentKey;
    // Where the current row stands below the top of the view once the view shows.
    std::optional<qint64> m_currentTop;
    int m_rowsMade = 0;
    int m_rowsRecycled = 0;
};

// One row: its cells placed at the view's column positions, a check box where the columns ask for one.
class ZVRecordGridRow : public QWidget
{
    Q_OBJECT

public:
    ZVRecordGridRow(ZVRecordGridView* view, QString key, QWidget* parent);

    [[nodiscard]] const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // What made the cells; it goes with the row.
    [[nodiscard]] QObject* owner() const { return m_owner; }
    [[nodiscard]] qsizetype index() const { return m_index; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QList<QWidget*>& cells() const { return m_cells; }
    [[nodiscard]] ZVCheckBox* checkBox() const { return m_checkBox; }

    void setIndex(qsizetype index) { m_index = index; }
    // The row's cells and their owner; whatever else the row held (an earlier record's) goes.
    void setCells(QList<QWidget*> cells, QObject* owner);
    void setSelected(bool selected);
    void setCurrent(bool current);
    // A row placed with the same positions and widths at the same size keeps its cells where they are.
    void placeCells(const QList<int>& positions, const QList<int>& widths);
    // The next placing lays the cells out again, whatever it is given.
    void replaceCells() { m_placed = false; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ZVRecordGridView* m_view;
    QString m_key;
    qsizetype m_index = -1;
    bool m_selected = false;
    bool m_current = false;
    QPointer<QObject> m_owner;
    QList<QWidget*> m_cells;
    ZVCheckBox* m_checkBox = nullptr;
    // What the cells were last placed with.
    bool m_placed = false;
    QList<int> m_placedPositions;
    QList<int> m_placedWidths;
    QSize m_placedSize;
};

// The view's heading row: column titles with their tooltips, the sort mark, the check-all box.
class ZVRecordGridHeader : public QWidget
{
    Q_OBJECT

public:
    explicit ZVRecordGridHeader(ZVRecordGridView* view);

    [[nodiscard]] ZVCheckBox* checkAll() const { return m_checkAll; }
    void setCheckAll(bool checked);
    // The column under x, -1 for none.
    [[nodiscard]] int columnAt(int x) const;
    void relayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    ZVRecordGridView* m_view;
    ZVCheckBox* m_checkAll = nullptr;
};
