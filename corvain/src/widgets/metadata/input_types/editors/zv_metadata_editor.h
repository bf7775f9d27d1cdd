#pragma once

#include "core/metadata/metadata_contract.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <optional>

class MelvaneText;
class QVBoxLayout;
struct ZVLabelOptions;

// The base of every field editor: it holds a copy of its parameters, shows the field's value, decides when it is
// read-only, reports each user change to its owner and answers getValue and setValue. A subclass draws its inputs in
// _renderGeneric and calls redraw() once at the end of its constructor; every later redraw is asked for explicitly.
class ZVMetadataEditor : public QWidget, public IMetadataEditorComponent, public IMetadataEditorState
{
    Q_OBJECT

public:
    ZVMetadataEditor(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] const MetadataEditorParameters& editorParameters() const override { return m_parameters; }

    // The definition's "name" ("--" when missing).
    [[nodiscard]] QString fieldName() const;
    // The record's value under the field name as stored.
    [[nodiscard]] JsonValue storedValue() const;
    // The record's value, else "defaultValue", else "--", as text.
    [[nodiscard]] QString displayText() const;
    // The disabled rule, first match deciding: "disabled", "readOnly" (types that offer it), record and definition
    // active.
    [[nodiscard]] bool _shouldRenderDisabled() const;
    // The settings flag "emptyAllowed".
    [[nodiscard]] bool emptyAllowed() const;

    // Builds the content anew from the parameters.
    void redraw();
    // What is shown now; null before the first redraw.
    [[nodiscard]] QWidget* content() const { return m_content; }
    // At least as wide as the value column of the form around it, so that inputs use the column.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    // Whether the "readOnly" setting makes this editor read-only.
    [[nodiscard]] virtual bool offersReadOnly() const { return false; }
    // The inputs, or _renderDisabled() while _shouldRenderDisabled().
    [[nodiscard]] virtual QWidget* _renderGeneric() = 0;
    // The text of the disabled label before the empty mark is applied.
    [[nodiscard]] virtual QString _transformValue(const QString& value) const { return value; }
    // A dimmed label with the display value; draws nothing while "hidden".
    [[nodiscard]] QWidget* _renderDisabled();
    [[nodiscard]] QWidget* _renderDisabled(ZVLabelOptions options);
    // Tells the owner; a failing callback is logged and never leaves the handler.
    void reportChange();
    // Stores the value in the record and redraws: setValue while no input is shown.
    void storeAndRedraw(const JsonValue& value);
    // Text inputs have their border only in list view.
    [[nodiscard]] bool showsInputBorder() const { return viewtype() == ViewType::list; }
    [[nodiscard]] const MelvaneText& texts() const;
    [[nodiscard]] virtual const QLoggingCategory& logger() const;

private:
    MetadataEditorParameters m_parameters;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
};
