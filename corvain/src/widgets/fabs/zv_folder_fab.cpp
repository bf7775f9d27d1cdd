/*
 * Shows a folder button while the selection count is not zero, and nothing otherwise. The
 * constructor and setSelectionCount both go through rebuild, which replaces the button. The count
 * itself is not displayed, so going from 1 to 3 gives a button that looks the same.
 */
#include "widgets/fabs/zv_folder_fab.h"

#include "pkg_widgets/fabs/zv_fab_button.h"

#include <QHBoxLayout>

ZVFolderFab::ZVFolderFab(int selectionCount, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent)
    , m_selectionCount(selectionCount)
    , m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("editFab"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ZVFolderFab::setSelectionCount(int selectionCount)
{
    if (selectionCount == m_selectionCount)
        return;
    m_selectionCount = selectionCount;
    rebuild();
}

void ZVFolderFab::rebuild()
{
    delete m_button;
    // Cleared before the early return, so that button() answers null for an empty selection.
    m_button = nullptr;
    if (m_selectionCount == 0)
        return;
    QColor foreground = Qt::white;
    foreground.setAlphaF(0.7f);
    m_button = new ZVFabButton(ZVIcons::folder, QColor(0xFFDC3545), foreground, 56, elevation() > 0, this);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    layout()->addWidget(m_button);
}
