/*
 * Shows the model's blocks as grey cells spread over columns inside a scroll area. The constructor
 * builds the lasting frame, then rebuild() fills it and runs again at each changed() of the model.
 * A rebuild starts from nothing: old cells go, columns are laid out anew and the cell lists are
 * refilled, so widget pointers taken from columns() or cells() do not outlive the next change.
 */
#include "base/applications/zv_shop_app/widgets/zv_shop_folders.h"

#include "base/applications/zv_shop_app/factories/zv_shop_folder_widget_factory.h"
#include "base/applications/zv_shop_app/models/zv_shop_folders_model.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

ZVShopFolders::ZVShopFolders(
    std::function<void(const QString& folderId)> onNavigateTo, ZVShopFoldersModel* model, QWidget* parent)
    : QWidget(parent)
    , m_onNavigateTo(std::move(onNavigateTo))
    , m_model(model)
{
    setObjectName(QStringLiteral("shopFolders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The area shows no focus of its own: Tab goes from folder to folder, and the area follows.
    scroll->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    layout->addWidget(scroll);
    if (m_model)
        connect(m_model, &ZVShopFoldersModel::changed, this, &ZVShopFolders::rebuild);
    rebuild();
}

void ZVShopFolders::rebuild()
{
    // Deleting the layout leaves its widgets alive, so the cells are deleted separately. The old
    // layout has to go first, because a widget that still has one does not accept another.
    delete m_content->layout();
    qDeleteAll(m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_columns.clear();
    m_cells.clear();
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    if (!m_model)
        return;
    // At least 1 even without blocks, so the search for the shortest column has an element to
    // find.
    const int count = m_model->columnCount();
    QList<QVBoxLayout*> columnLayouts;
    QList<int> heights;
    for (int i = 0; i < count; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(8);
        row->addLayout(column, 1);
        columnLayouts << column;
        heights << 0;
        m_columns.append(QList<QWidget*>());
    }
    const ZVShopFolderWidgetFactory factory(m_onNavigateTo);
    for (const QList<ZVShopFolderItem>& block : m_model->blocks()) {
        auto* cell = new QFrame;
        cell->setObjectName(QStringLiteral("shopFolderBlock"));
        cell->setAutoFillBackground(true);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, QColor(0xFFEEEEEE));
        cell->setPalette(palette);
        auto* lines = new QVBoxLayout(cell);
        lines->setContentsMargins(10, 8, 10, 8);
        lines->setSpacing(4);
        for (const ZVShopFolderItem& item : block) {
            if (QWidget* line = factory.create(item))
                lines->addWidget(line, 0, Qt::AlignLeft);
        }
        // The first of equal heights wins: with two empty columns, a cell 100 high goes left and
        // makes it 108, the next goes right.
        const int shortest = int(std::min_element(heights.begin(), heights.end()) - heights.begin());
        columnLayouts[shortest]->addWidget(cell);
        heights[shortest] += cell->sizeHint().height() + 8;
        m_columns[shortest] << cell;
        m_cells << cell;
    }
    // The stretch takes up the spare height below, which keeps short columns at the top.
    for (QVBoxLayout* column : std::as_const(columnLayouts))
        column->addStretch(1);
}
