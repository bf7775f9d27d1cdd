#pragma once

#include "core/metadata/metadata_contract.h"

#include "pkg_widgets/display/zv_label.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

// The base of every field viewer: it holds a copy of its parameters and shows the field's display value through a
// label, dimmed when the owner, the record or the definition says so. A subclass may choose a look per view type in
// _renderForViewtype; it calls redraw() once at the end of its constructor.
class ZVMetadataViewer : public QWidget, public IMetadataViewerComponent
{
    Q_OBJECT

public:
    ZVMetadataViewer(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] const MetadataViewerParameters& viewerParameters() const override { return m_parameters; }

    [[nodiscard]] QString fieldName() const;
    // The record's value, else "defaultValue", else "--", as text.
    [[nodiscard]] QString displayText() const;
    // "disabled", or the record or the definition is not active.
    [[nodiscard]] bool isDimmed() const;
    // The text shown: the display value through _transformValue, "--" when empty.
    [[nodiscard]] QString shownText() const;

    void redraw();
    // Shows what new parameters say (another record, when a list recycles its row) and returns true; false, with
    // nothing changed, for a viewer whose look depends on more than its parameters: that one is made anew. The
    // viewer keeps the parameters' map itself: the owner hands it over and changes it no more.
    bool takeParameters(const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] QWidget* content() const { return m_content; }
    // The value label of the current look.
    [[nodiscard]] ZVLabel* label() const { return m_label; }
    // The view type a label is drawn in for a viewer of viewType.
    [[nodiscard]] static ViewType labelViewType(ViewType viewType);

protected:
    // New parameters from the owner, copied as at creation; the caller redraws.
    void replaceParameters(const std::optional<JsonObjectV2>& parameters);
    // The look follows from the parameters alone, so that the viewer can take new ones.
    [[nodiscard]] virtual bool drawsFromParameters() const { return false; }
    // The look is the value label over shownText() alone, in boxes that do not depend on the value: new
    // parameters that leave the label's looks as they were then only change its text.
    [[nodiscard]] virtual bool labelIsTheLook() const { return false; }
    [[nodiscard]] virtual QWidget* _renderForViewtype() { return _renderGeneric(); }
    // The label in the parameters' view type.
    [[nodiscard]] virtual QWidget* _renderGeneric();
    [[nodiscard]] virtual QString _transformValue(const QString& value) const { return value; }
    // A label with the shown text in the view type, dimmed and hidden by the rules; extra options are kept, a
    // dimming asked for among them too.
    [[nodiscard]] ZVLabel* makeLabel(ViewType viewType, ZVLabelOptions options);
    // The same label over a text of the subclass's own.
    [[nodiscard]] ZVLabel* makeLabel(ViewType viewType, ZVLabelOptions options, const QString& text);

private:
    MetadataViewerParameters m_parameters;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<ZVLabel> m_label;
    // What the label shows; the label reads it again when it refreshes.
    std::shared_ptr<QString> m_labelText;
    bool m_labelShowsValue = false;
    // Whether the label was made dimmed: new parameters that dim or undim the viewer draw it again.
    bool m_labelDimmed = false;
};
