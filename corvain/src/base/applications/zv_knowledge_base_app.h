#pragma once

#include "base/applications/zv_under_construction_app.h"

// The knowledge base; it has no content yet and shows the under-construction picture.
class ZVKnowledgeBaseApp : public ZVUnderConstructionApp
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-knowledge-base-app";

    [[nodiscard]] static ZVKnowledgeBaseApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVKnowledgeBaseApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    ZVKnowledgeBaseApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);

    [[nodiscard]] QString captionIn(bool dutch) const override;
};
