#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class ZVExpansionPanelList;
class ZVImpositionParametersModel;

// The nine panels of the imposition editor's side panel, at most one open: metadata, output device, sheet, page,
// layout, page positioning, page flow, marks and other. The bodies live as long as the panels.
class ZVImpositionPanels : public QWidget
{
    Q_OBJECT

public:
    explicit ZVImpositionPanels(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    static constexpr int panelCount = 9;

    [[nodiscard]] bool isExpanded(int index) const { return m_expanded.value(index, false); }
    [[nodiscard]] QWidget* body(int index) const { return m_bodies.value(index); }
    [[nodiscard]] ZVExpansionPanelList* list() const { return m_list; }

    // Never squeezed by the scroll area: the panels scroll instead.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

    // A header tap with the state the list reports for that panel before it.
    void _ON_ExpansionChanged(int index, bool isExpanded);

private:
    void apply();

    QPointer<ZVImpositionParametersModel> m_model;
    QMap<int, bool> m_expanded;
    QList<QWidget*> m_bodies;
    ZVExpansionPanelList* m_list = nullptr;
};
