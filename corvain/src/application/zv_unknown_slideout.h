#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QWidget>

#include <optional>

class ZVCloseButton;
class ZVJsonTreeView;
class ZVSlideoutScaffold;

// Stands where a side panel was asked for whose kind the program does not know or does not have yet: shows the
// parameters it was opened with as a JSON tree, its "payload" as a nested object. Closing it releases the lock of
// the payload's record, as the panel it stands for would.
class ZVUnknownSlideout : public QWidget
{
    Q_OBJECT

public:
    // The parameters are the map of an application info; absent shows "TODO".
    explicit ZVUnknownSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    ~ZVUnknownSlideout() override;

    [[nodiscard]] static ZVUnknownSlideout* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVUnknownSlideout* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] const std::optional<JsonObjectV2>& parameters() const { return m_parameters; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // The record the "payload" names by id (as the record cache holds it) or holds as JSON text; {"active": 1}
    // when there is none.
    [[nodiscard]] DatabaseObject payload() const;

    // What the tree shows: the parameters, with "payload" read as a JSON object (an empty one for text that is no
    // JSON, a record id among them).
    [[nodiscard]] static JsonObjectV2 document(const JsonObjectV2& parameters);

    [[nodiscard]] ZVSlideoutScaffold* frame() const { return m_frame; }
    // Null without parameters.
    [[nodiscard]] ZVJsonTreeView* tree() const { return m_tree; }
    [[nodiscard]] QWidget* body() const { return m_body; }

    void _ON_CloseClick();

private:
    void trace(const char* method) const;
    void unlockPayload() const;

    std::optional<JsonObjectV2> m_parameters;
    ZVSlideoutScaffold* m_frame = nullptr;
    ZVJsonTreeView* m_tree = nullptr;
    QWidget* m_body = nullptr;
};
