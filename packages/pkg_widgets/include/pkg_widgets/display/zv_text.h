#pragma once

#include <QColor>
#include <QLabel>

#include <memory>
#include <optional>

class QTextLayout;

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
    ~ZVText() override;

    [[nodiscard]] const Options& options() const { return m_options; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    // A fading text of one line is shaped once for its text and font: its size and every paint come from that
    // one layout, as QLabel would measure and draw it. Null where QLabel's own way is needed; a new text or font
    // lays the line out again at its next use.
    [[nodiscard]] const QTextLayout* fadingLine() const;

    Options m_options;
    mutable std::unique_ptr<QTextLayout> m_line;
    mutable QFont m_lineFont;
};
