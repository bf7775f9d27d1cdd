#pragma once

#include "pkg_widgets/display/zv_text.h"

#include <pkg_core_vantle/enums/view_type.h>

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <functional>
#include <optional>

class QTreeWidget;

// The rules a label follows, kept apart so that they can be checked on their own.
namespace ZVLabelRules {

// A tooltip is shown when it is given, is neither blank nor "--" nor "--.", and differs from the text ignoring case.
[[nodiscard]] bool hasTooltip(const std::optional<QString>& tooltip, const QString& text);
// The text as a table or tile label shows it: JSON spaced out and cut at 64 characters, other texts with soft
// hyphens (tile) or cut at 64 characters (table).
[[nodiscard]] QString transformed(const QString& text, bool table);
// The object a form label shows as a tree: arrays wrapped as {"array": text}, other non-objects as {"error": text}.
[[nodiscard]] JsonObjectV2 treeObject(const QString& text);

} // namespace ZVLabelRules

struct ZVLabelOptions
{
    std::function<QString()> tooltip {};
    ZVTextStyleOverride style {};
    std::optional<Qt::Alignment> textAlign {};
    bool disabled = false;
    bool hidden = false;
    bool uppercase = false;
    std::optional<bool> fade {};
    std::optional<bool> softWrap {};
    std::optional<double> width {};
};

// The label of a field value: a plain text, a colour swatch or a JSON tree, depending on what the text looks like and
// on the view type of the screen. Its texts are callbacks, read again when the language changes or on refresh().
// Texts are always shown as plain text, never as rich text. In a table or grid a plain line without tooltip, colour or
// dimming is painted by the label itself, with no text widget: a list shows many of them at once.
class ZVLabel : public QWidget
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;

    using Options = ZVLabelOptions;

    ZVLabel(TextFn text, ViewType viewType, Options options = {}, QWidget* parent = nullptr);

    // Reads the texts again and shows them; a plain text in the same looks keeps its widget.
    void refresh();

    // What is shown: one of the three, or none when hidden.
    [[nodiscard]] ZVText* textWidget() const;
    [[nodiscard]] QWidget* swatchWidget() const;
    [[nodiscard]] QTreeWidget* treeWidget() const;
    [[nodiscard]] QString shownText() const;
    // The label paints its text itself; textWidget() is null then.
    [[nodiscard]] bool paintsText() const { return m_paints; }
    // The width the shown text takes on one line, -1 when no text is shown.
    [[nodiscard]] int textWidth() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static const QColor tooltipColor;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    // Paints text from now on in place of a text widget.
    void paint(const QString& text);
    void stopPainting();
    [[nodiscard]] bool paints(const ZVTextOptions& textOptions, const QString& text) const;
    QLayout* contentLayout();
    void dropContent();
    QWidget* makeSwatch(const QString& text);
    QWidget* makeTree(const QString& text);

    TextFn m_text;
    ViewType m_viewType;
    Options m_options;
    QWidget* m_content = nullptr;
    bool m_paints = false;
    QString m_painted;
    mutable ZVFadingLine m_line;
};

// A form label in the theme's large-title size.
class ZVHeading : public ZVLabel
{
    Q_OBJECT

public:
    ZVHeading(TextFn text, bool disabled = false, std::optional<double> width = {}, QWidget* parent = nullptr);
    // With the label's options (a fading heading gives way in a narrow bar); the size is the large title's unless
    // the options give one.
    ZVHeading(TextFn text, Options options, QWidget* parent = nullptr);
};
