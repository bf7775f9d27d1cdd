#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

// Text style given on top of the surrounding one.
struct ZVTextStyleOverride
{
    std::optional<double> fontSize {};
    std::optional<int> weight {};
    std::optional<QColor> color {};

    friend bool operator==(const ZVTextStyleOverride&, const ZVTextStyleOverride&) = default;
};

struct ZVTextOptions
{
    ZVTextStyleOverride style {};
    std::optional<Qt::Alignment> textAlign {};
    bool disabled = false;
    bool fade = false;
    std::optional<bool> softWrap {};
    std::optional<int> maxLines {};

    friend bool operator==(const ZVTextOptions&, const ZVTextOptions&) = default;
};

// One plain text in the surrounding style, optionally fading at the end of an overflowing line, dimmed when disabled.
class ZVText : public QLabel
{
    Q_OBJECT

public:
    using Options = ZVTextOptions;

    explicit ZVText(const QString& text, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] const Options& options() const { return m_options; }

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    Options m_options;
};
