#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

class JsonObjectV2;
class QLabel;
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

    // The server's findings against the template definition, from a validation report (an empty one clears them):
    // each shown at the control of its key, counted in its panel's header, and the first such panel opened unless
    // the open one holds one (only when openPanel); those no control takes are listed above the panels.
    void showFindings(const JsonObjectV2& report, bool openPanel = true);
    [[nodiscard]] bool hasFindings() const;

    // The panel and the control's object name of a template definition key; none for a key no form edits.
    [[nodiscard]] static std::optional<std::pair<int, QString>> controlOf(const QString& key);

private:
    void apply();
    void showFindingsInHeader(int index, QWidget* header) const;

    QPointer<ZVImpositionParametersModel> m_model;
    QMap<int, bool> m_expanded;
    QList<QWidget*> m_bodies;
    // By panel: the reasons by control.
    QList<QHash<QString, QStringList>> m_findings;
    QLabel* m_unplaced = nullptr;
    ZVExpansionPanelList* m_list = nullptr;
};
