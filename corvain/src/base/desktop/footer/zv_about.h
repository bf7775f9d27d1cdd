#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class QMessageBox;

// The maker's logo in the footer; a click, Enter or Space opens the about box: the logo, "Carvelle 4.0", build and
// revision, the legal notice and what the product is for, with a button that lists the licences.
class ZVAbout : public QWidget
{
    Q_OBJECT

public:
    static constexpr char logoAsset[] = ":/assets/icons/morvelt.png";

    explicit ZVAbout(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // The product description of the about box, lines joined by line breaks.
    [[nodiscard]] static QString description(bool dutch);
    // "<build>, <revision>"
    [[nodiscard]] static QString versionText();

    // Opens the about box (not waited for) and returns it.
    QMessageBox* openDialog();
    [[nodiscard]] QString tooltip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_logo;
};
