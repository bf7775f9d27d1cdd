#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QPen>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QPaintDevice;
class QPainter;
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

// A text of one line shaped once for its text and font, measured and drawn where a label without margins puts it,
// fading out over its last 32 pixels when it does not fit its box. Texts a label lays out over several lines, with
// tab stops or right to left are not taken.
class ZVFadingLine
{
public:
    ZVFadingLine();
    ~ZVFadingLine();
    ZVFadingLine(ZVFadingLine&&) noexcept;
    ZVFadingLine& operator=(ZVFadingLine&&) noexcept;

    // How far from the right edge of its box an overflowing line starts to fade.
    static constexpr int fadeLength = 32;

    [[nodiscard]] static bool takes(const QString& text);
    // The pen of a text that fades out at the right of box.
    [[nodiscard]] static QPen fadingPen(const QColor& colour, const QRect& box);

    // Shapes the text in the font for device, unless it is shaped so already; false for a text it does not take.
    bool shape(const QString& text, const QFont& font, QPaintDevice* device);
    void clear();
    [[nodiscard]] const QTextLayout* layout() const { return m_layout.get(); }
    // The whole line's size, rounded up.
    [[nodiscard]] QSize size() const;
    [[nodiscard]] bool fits(int width) const;
    void paint(QPainter& painter, const QRect& box, const QColor& colour) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    QString m_text;
    QFont m_font;
    // What the line measures, read once from the layout: every paint asks whether it fits.
    QSize m_size;
    int m_advance = 0;
    qreal m_height = 0;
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
    // A wrapped text's height for a width is kept for that width until the text or its looks change: a column
    // of wrapped lines asks each of them again whenever one line joins it.
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    // A fading text of one line is shaped once for its text and font: its size and every paint come from that
    // one layout, as QLabel would measure and draw it. Null where QLabel's own way is needed; a new text or font
    // lays the line out again at its next use.
    [[nodiscard]] const QTextLayout* fadingLine() const;

    // A few widths, since a layout asks for its minimum and its own width in turn.
    struct WrappedHeights
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        std::array<std::pair<int, int>, 4> heights {};
        int count = 0;
        // The entry a new width replaces once all are used.
        int next = 0;
    };

    Options m_options;
    mutable WrappedHeights m_wrappedHeights;
    mutable ZVFadingLine m_line;
};
