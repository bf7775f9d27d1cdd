#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class JsonObjectV2;
class ZVDesktop;

// The frame while nobody is logged in: an app bar with the heading "Carvelle 4.0" on the theme's primary colour,
// no menu, no actions and no drawer, and the desktop with its "public" lists as body.
class ZVDefaultScaffold : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDefaultScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    [[nodiscard]] ZVDesktop* desktop() const;

protected:
    bool event(QEvent* event) override;

private:
    void didChangeDependencies();
    void applyTheme();

    QWidget* m_appBar = nullptr;
    QPointer<ZVDesktop> m_desktop;
};
