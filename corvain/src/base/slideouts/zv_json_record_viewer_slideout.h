#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ZVCloseButton;
class ZVExpandContractSlideoutButton;
class ZVJsonTreeView;
class ZVSlideoutScaffold;

// A read-only side panel that shows the record handed to it in its launch "payload" as a JSON tree; it fetches
// nothing, so it shows the record as it was when it was opened. Widened and narrowed by its expand button (absent
// when launched full width), closed by its close button.
class ZVJsonRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    // componentClass names the logger and the object ("ZVLogEntryRecordViewerSlideout").
    ZVJsonRecordViewerSlideout(
        const QString& componentClass, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVJsonRecordViewerSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] const std::optional<JsonObjectV2>& parameters() const { return m_parameters; }
    // The width chosen with the expand button, else the launch's.
    [[nodiscard]] bool isFullWidth() const { return m_fullWidthOverride.value_or(fullWidth()); }

    // The record of a launch: the "payload" object, or the record its text holds (an empty one for text that is
    // no JSON); its own "payload" text in object form becomes a nested object.
    [[nodiscard]] static JsonObjectV2 document(const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] ZVSlideoutScaffold* frame() const { return m_frame; }
    [[nodiscard]] ZVJsonTreeView* tree() const { return m_tree; }
    // Null when launched full width.
    [[nodiscard]] ZVExpandContractSlideoutButton* expandButton() const { return m_expand; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_close; }

    void _ON_ExpandContractSlideoutClick();
    void _ON_CloseClick();

private:
    void trace(const char* method) const;

    QString m_componentClass;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    std::optional<JsonObjectV2> m_parameters;
    std::optional<bool> m_fullWidthOverride;
    ZVSlideoutScaffold* m_frame = nullptr;
    ZVJsonTreeView* m_tree = nullptr;
    ZVExpandContractSlideoutButton* m_expand = nullptr;
    ZVCloseButton* m_close = nullptr;
};
