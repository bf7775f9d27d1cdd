#pragma once

#include <QAbstractButton>
#include <QMargins>

#include <functional>
#include <optional>

class ZVLabel;

struct ZVFlatButtonOptions
{
    std::function<QString()> tooltip {};
    bool uppercase = false;
    bool disabled = false;
    bool italic = false;
    std::optional<double> fontSize {};
    std::optional<QMargins> padding {};
};

// A plain text button for links and inline commands ("Send", the password links, page numbers): a form label
// inside a flat button. While disabled it ignores taps and its label is faded.
class ZVFlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;
    using Options = ZVFlatButtonOptions;

    ZVFlatButton(TextFn text, std::function<void()> onPressed, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool isDisabledState() const { return m_options.disabled; }
    void setDisabledState(bool disabled);
    [[nodiscard]] ZVLabel* label() const { return m_label; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    // A disabled button is told by its faded label alone: the label keeps the ink of the surface it stands on
    // instead of the palette's disabled grey, which the fade would make unreadable.
    void keepInkWhenDisabled();

    TextFn m_text;
    std::function<void()> m_onPressed;
    Options m_options;
    ZVLabel* m_label = nullptr;
};
