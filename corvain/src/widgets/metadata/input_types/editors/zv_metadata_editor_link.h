#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"
#include "widgets/pickers/zv_record_select_dialog.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPointer>

// What the editors of link fields share: the link text ("--" for none), a row of a viewer of the current link, a
// clear and a browse button, and the select dialog that browsing opens. Only a record id counts as a value.
class ZVMetadataEditorLink : public ZVMetadataEditor
{
    Q_OBJECT

public:
    [[nodiscard]] const QString& link() const { return m_link; }

    [[nodiscard]] JsonValue getValue() const override;
    // Neither reported nor written into the record: the viewer shows it from a copy.
    void setValue(const JsonValue& value) override;

    void _ON_Clear();
    virtual void _ON_Browse() = 0;

    // Parts of the current row; null where the row has none.
    [[nodiscard]] ZVMetadataViewerLink* linkViewer() const { return m_viewer; }
    [[nodiscard]] ZVIconButton* clearButton() const { return m_clear; }
    [[nodiscard]] ZVIconButton* browseButton() const { return m_browse; }
    // The select dialog while it is open.
    [[nodiscard]] ZVRecordSelectDialog* selectDialog() const { return m_dialog; }
    // The link when it is a record id, else the settings' "folder" ("--" when absent).
    [[nodiscard]] QString browseStartId() const;

protected:
    ZVMetadataEditorLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    bool event(QEvent* event) override;
    [[nodiscard]] QWidget* _renderGeneric() override;
    // The stored link as dimmed plain text, for editors that show no row while disabled.
    [[nodiscard]] QWidget* _renderLinkText();
    [[nodiscard]] virtual ZVMetadataViewerLink* makeViewer(const std::optional<JsonObjectV2>& parameters) = 0;
    // How much narrower than the form's value column the viewer is.
    [[nodiscard]] virtual int viewerInset() const { return 88; }
    // Placed after the flexible space, before the buttons; none by default.
    [[nodiscard]] virtual QWidget* extraItem() { return nullptr; }
    // Shows the dialog modally over the editor's window; once it closes, writes "<debugName> DIALOG RETURNED " and
    // the result to the debug console, takes a result other than startId as the new link and tells the owner.
    void browseWith(ZVRecordSelectDialog* dialog, const QString& startId, const QString& debugName);
    void trace(const char* handler) const;
    [[nodiscard]] QSize dialogWindowSize() const;
    // The row made anew, the keys going to the new button in the place of the one that had them, or to Browse when
    // that one is gone, as Clear once the link is cleared.
    void redrawKeepingKeys();

private:
    void applyViewerWidth();

    QString m_link;
    QPointer<ZVMetadataViewerLink> m_viewer;
    QPointer<ZVIconButton> m_clear;
    QPointer<ZVIconButton> m_browse;
    QPointer<ZVRecordSelectDialog> m_dialog;
};
