#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QTreeView>

class ZVJsonTreeModel;

// The collapsible view of one JSON value in the monospace font: keys and values in two columns, maps and lists
// opened one level deep. It grows with what is expanded and never scrolls itself, so it sits in the scroll
// container of the panel that shows it.
class ZVJsonTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit ZVJsonTreeView(const JsonObjectV2& document = JsonObjectV2(), QWidget* parent = nullptr);

    void setJson(const JsonObjectV2& document);
    [[nodiscard]] ZVJsonTreeModel* jsonModel() const { return m_model; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    void fitToContent();

    ZVJsonTreeModel* m_model;
};
