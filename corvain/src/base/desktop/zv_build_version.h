#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QString>
#include <QWidget>

#include <optional>

class ZVLabel;

// The footer's build line, "••• Carvelle 4.0 • <build> • <revision> • <version> • <legal notice> •••", and the
// build constants that it and the about box show.
class ZVBuildVersion : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBuildVersion(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // "Build <yyyy-MM-dd> - <HH:mm:ss>", fixed when the build is configured.
    [[nodiscard]] static QString buildStamp();
    [[nodiscard]] static QString revision();
    [[nodiscard]] static QString version();
    [[nodiscard]] static QString buildYear() { return buildYearOf(buildStamp()); }
    // The second blank-separated word of the stamp up to its first "-"; "" for a stamp of fewer words.
    [[nodiscard]] static QString buildYearOf(const QString& stamp);
    // The maker's legal notice for the years 2014 to the build year.
    [[nodiscard]] static QString legalNotice();
    [[nodiscard]] static QString text();

    // It asks for the line up to its version and grows with room to spare up to the whole line. Where the bar
    // has no room for that beside the status line, it gives way down to the product's name: the status line of the
    // application the user works in reads whole first.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the whole line where it fits, else the line cut to the label's width and ended in "…".
    void fitLine();
    [[nodiscard]] int wholeWidth() const;
    [[nodiscard]] int versionWidth() const;
    [[nodiscard]] int nameWidth() const;

    ZVLabel* m_label = nullptr;
    QString m_shown;
};
