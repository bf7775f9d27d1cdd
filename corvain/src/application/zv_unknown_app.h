#pragma once

#include "base/applications/zv_under_construction_app.h"

class QLabel;
class ZVCloseButton;

// Stands where an application was asked for whose kind the program does not know, or which is not built yet;
// opened by tag like any other. It shows the under-construction picture; its caption and the line below the
// picture name the application asked for in the user's language.
class ZVUnknownApp : public ZVUnderConstructionApp
{
    Q_OBJECT

public:
    explicit ZVUnknownApp(const QString& key = QString(), std::optional<JsonObjectV2> parameters = std::nullopt,
        QWidget* parent = nullptr);

    [[nodiscard]] static ZVUnknownApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVUnknownApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The name of the application asked for, else "Unknown application" (Dutch "Onbekende applicatie").
    [[nodiscard]] QString caption() const { return captionFor(nullptr); }
    using ZVUnderConstructionApp::caption;

    // The tag that was asked for, shown by its application's name as not available yet; none shows nothing more.
    void setRequestedTag(const QString& tag);
    [[nodiscard]] QString detail() const;
    // Ends the side panel it stands in for.
    void _ON_CloseClick();

protected:
    [[nodiscard]] QString captionIn(bool dutch) const override;
    [[nodiscard]] QWidget* renderBody() override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] bool isDutch() const;
    void showTexts();

    QLabel* m_caption;
    QLabel* m_detail;
    // Launched beside an application, it stands in for that application's side panel and offers Close, as side
    // panels do; null as a tab of its own.
    ZVCloseButton* m_close = nullptr;
    QString m_requestedTag;
    QString m_requestedUnique;
};
