#pragma once

#include "widgets/plumetta/zv_plumetta_metadata_form.h"

#include <QMap>
#include <QPointer>
#include <QWidget>


// The right-hand column of the template editor: one collapsible panel, the metadata form under its header.
class ZVPlumettaPanels : public QWidget
{
    Q_OBJECT

public:
    explicit ZVPlumettaPanels(bool disabled, QWidget* parent);

    void setDisabled(bool disabled);
    [[nodiscard]] ZVPlumettaMetadataForm* form() const { return m_form; }
    [[nodiscard]] bool isExpanded(int panel) const { return m_expanded.value(panel, false); }
    [[nodiscard]] QWidget* header() const { return m_header; }

    // A header tap: every panel folds, the tapped one turns the other way.
    void _ON_ExpansionChanged(int panel, bool wasExpanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyExpansion();

    QMap<int, bool> m_expanded;
    QWidget* m_header;
    QPointer<ZVPlumettaMetadataForm> m_form;
};
