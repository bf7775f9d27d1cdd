#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QBoxLayout;

class ZVCloseButton;

// Shows one MetadataDefinition record read-only, laid out as its editor: the fields with the four pseudo fields and
// the user groups on the left, the settings page of its input type in mode view on the right. Sends nothing.
class ZVMetadataDefinitionRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    ZVMetadataDefinitionRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] static ZVMetadataDefinitionRecordViewerSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    void _ON_CloseClick();

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // Null while the record has no known input type.
    [[nodiscard]] QWidget* settingsPage() const { return m_page; }
    [[nodiscard]] ZVUserGroupsField* userGroupsField() const { return m_groupsField; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_closeButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<JsonObjectV2> m_parameters;
    // The form and the settings page side by side, or one below the other in a narrow frame.
    QBoxLayout* m_row = nullptr;
    class ZVSlideoutScaffold* m_frame = nullptr;
    DatabaseObject _record;
    int _index = -1;
    bool m_closed = false;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<QWidget> m_page;
    QPointer<ZVUserGroupsField> m_groupsField;
    ZVCloseButton* m_closeButton = nullptr;
};
