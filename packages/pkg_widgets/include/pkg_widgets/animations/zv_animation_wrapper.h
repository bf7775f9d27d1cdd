#pragma once

#include <QVariantAnimation>
#include <QWidget>

class ZVTransformBox;

// Shows its child with an entry animation chosen by the child's kind, played once over 500 ms when the wrapper is
// first shown: a circular animator grows from nothing, a dialog fades and grows in from 150 below its place, a card
// fades in. Any other child, or any child when not enabled, is shown as it is.
class ZVAnimationWrapper : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        circularAnimator,
        dialog,
        card,
        other,
    };

    // Widgets that are cards set this property to true.
    static constexpr char cardProperty[] = "zvCard";
    // Dialog contents that are not QDialogs set this property to true.
    static constexpr char dialogProperty[] = "zvDialog";

    ZVAnimationWrapper(QWidget* child, bool enabled = true, QWidget* parent = nullptr);

    [[nodiscard]] static Kind kindOf(const QWidget* child);
    [[nodiscard]] bool animates() const;
    // The entry animation has been started; it plays once per wrapper.
    [[nodiscard]] bool hasPlayed() const { return m_played; }
    [[nodiscard]] bool isAnimating() const { return m_entry.state() == QAbstractAnimation::Running; }
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] ZVTransformBox* box() const { return m_box; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(double t);

    QWidget* m_child;
    bool m_enabled;
    Kind m_kind;
    ZVTransformBox* m_box = nullptr;
    bool m_played = false;
    QVariantAnimation m_entry;
};
