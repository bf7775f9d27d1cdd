#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

struct ZVToolkitTheme;

// The coloured title bar of a dialog: the title and, after it, the trailing controls.
class ZVDialogHeader : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDialogHeader(
        std::function<QString()> title, const QList<QWidget*>& trailing = {}, QWidget* parent = nullptr);

    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor iconColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();
};

// The content area of a dialog; it takes all the height the frame leaves between header and footer.
class ZVDialogBody : public QWidget
{
    Q_OBJECT

public:
    enum class Alignment
    {
        center,
        start
    };

    explicit ZVDialogBody(const QList<QWidget*>& children, std::optional<QMargins> padding = {},
        Alignment alignment = Alignment::center, QWidget* parent = nullptr);

    [[nodiscard]] QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The button bar of a dialog: the buttons at the right, 20 apart.
class ZVDialogFooter : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDialogFooter(const QList<QWidget*>& buttons, double radius = 10, QWidget* parent = nullptr);

    [[nodiscard]] QColor backgroundColor() const;
    // The ink of the buttons' texts and icons: the extension's footer foreground, or the scheme's on-primary colour
    // that reads on the primary colour drawn without an extension.
    [[nodiscard]] QColor inkColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();

    double m_radius;
};

struct ZVDialogParts
{
    ZVDialogHeader* header = nullptr;
    ZVDialogBody* body = nullptr;
    ZVDialogFooter* footer = nullptr;
};

// The frame of the program's dialogs: a rounded, shadowed box of width x (height + 22) holding header, body and
// footer. While busy the content is dimmed, a progress ring is shown over it and the frame takes no input.
// The frame owns no texts; the owner rebuilds the parts or sets busy as its work goes.
class ZVDialog : public QWidget
{
    Q_OBJECT

public:
    // The radius of the frame's round corners.
    static constexpr double cornerRadius = 10;

    ZVDialog(double width, double height, ZVDialogParts parts, QWidget* parent = nullptr);

    void setBusy(bool busy, QWidget* progressIndicator = nullptr);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // The indicator shown while busy, or null when idle.
    [[nodiscard]] QWidget* progressIndicator() const;

    // Escape presses this button (the owner's Cancel) while it is shown and enabled and the frame is idle; without
    // one, Escape passes on to the frame's parent.
    void setEscapeButton(QAbstractButton* button);

    // The dialog background: the theme's, else the toolkit default for the look and brightness.
    [[nodiscard]] static QColor dialogBackground(const ZVToolkitTheme& theme);

    // Shows frame as an application-modal dialog over parent in a window of the frame's rounded shape; the owner
    // closes it with close() or by deleting it. The returned window owns the frame.
    static QWidget* open(ZVDialog* frame, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // In a dialog window of its own, Tab runs round the frame in its screen order, as in the main window.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    QWidget* m_overlay;
    QWidget* m_indicator = nullptr;
    // Where the keyboard was when the dialog turned busy: it goes back there after.
    QPointer<QWidget> m_focusBeforeBusy;
    QPointer<QAbstractButton> m_escapeButton;
    bool m_busy = false;
};
