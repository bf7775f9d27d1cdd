#pragma once

#include "base/applications/zv_scaffolded_application.h"

class QVBoxLayout;

// An application page that has nothing to offer yet: the under-construction picture, centred, below its caption.
class ZVUnderConstructionApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;
    // The caption in the user's language (of context, else of the page).
    [[nodiscard]] QString captionFor(const QWidget* context) const;

protected:
    ZVUnderConstructionApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent);

    [[nodiscard]] virtual QString captionIn(bool dutch) const = 0;
    [[nodiscard]] QWidget* renderBody() override;
    // Below the picture; the body is made with the page, so its parts can be found before the frame is built.
    [[nodiscard]] QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
    void trace(const QLoggingCategory& logger, const char* method) const;

private:
    QWidget* m_content = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};
