#pragma once

#include "pkg_rich_text_editor/controllers/rich_text_focus_node.h"
#include "pkg_rich_text_editor/controllers/rich_text_value.h"
#include "pkg_rich_text_editor/models/spannable_list.h"
#include "pkg_rich_text_editor/painters/rich_text_layout.h"

#include <QColor>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointF>
#include <QSet>

#include <deque>
#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVRichTextController)

// One undo or redo step.
struct ControllerHistory
{
    TextEditingValue value;
    SpannableList styleList;
    RichTextAlign textAlign = RichTextAlign::left;

    [[nodiscard]] QString toString() const;
};

// One change of a text as the style list follows it: characters inserted or deleted at an offset of the old text.
struct TextChange
{
    int operation = 0; // 1 insertion, -1 deletion
    int offset = 0;
    int length = 0;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] bool operator==(const TextChange& other) const = default;
};

struct ZVRichTextControllerOptions
{
    QString text {};
    bool editing = true;
    bool enabled = true;
    RichTextAlign textAlign = RichTextAlign::left;
    RichTextStyle defaultStyle = RichTextStyle::sized(14, 1.2);
    QSet<QString> availableFonts {};
    bool useSpotcolors = false;
    bool usePlumettaFixes = false;
    // Replaces template placeholders in a markup text; returns its argument when not given.
    std::function<QString(const QString&)> onInterpolate {};
    std::function<void(class ZVRichTextController&)> onFocusChanged {};
    std::function<void()> onComputationsFinished {};
};

// The styled text of one text element while it is shown or edited: the text and its selection, one style per
// character kept exactly as long as the text, the style of what is typed next, the source markup and its
// interpolated display, undo and redo of five steps, and the measured lines and serialised forms the canvas stores.
class ZVRichTextController : public QObject
{
    Q_OBJECT

public:
    using Options = ZVRichTextControllerOptions;
    using StyleFunction = std::function<SpannableStyle(const SpannableStyle&)>;
    static constexpr int historyLimit = 5;

    explicit ZVRichTextController(Options options = {}, QObject* parent = nullptr);
    ~ZVRichTextController() override;

    [[nodiscard]] const TextEditingValue& value() const { return m_value; }
    void setValue(const TextEditingValue& value);
    [[nodiscard]] const QString& text() const { return m_value.text; }
    [[nodiscard]] const TextSelection& selection() const { return m_value.selection; }
    void setSelection(const TextSelection& selection);

    [[nodiscard]] const SpannableStyle& composingStyle() const { return m_composingStyle; }
    void setComposingStyle(const SpannableStyle& style);
    [[nodiscard]] const std::optional<QColor>& cursorColor() const { return m_cursorColor; }
    void setCursorColor(const std::optional<QColor>& color);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool editing() const { return m_editing; }
    void setEditing(bool editing);
    [[nodiscard]] RichTextAlign textAlign() const { return m_textAlign; }
    void setTextAlign(RichTextAlign align);

    [[nodiscard]] SpannableStyle getSelectionStyle() const;
    void setSelectionStyle(const StyleFunction& fn);
    void setAllStyle(const StyleFunction& fn);
    void toggleBold(const std::optional<SpannableStyle>& spannableStyle = {});
    void toggleItalic(const std::optional<SpannableStyle>& spannableStyle = {});

    [[nodiscard]] bool canUndo() const { return !m_undoHistory.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_redoHistory.empty(); }
    void undo();
    void redo();
    [[nodiscard]] const std::deque<ControllerHistory>& undoHistory() const { return m_undoHistory; }
    [[nodiscard]] const std::deque<ControllerHistory>& redoHistory() const { return m_redoHistory; }

    // Makes a plain text the source markup in the first character's style and shows it interpolated.
    void updateText(const QString& text);
    // In display mode, shows the interpolated source again.
    void forceUpdate();
    // Leaves editing mode first. The source markup, or the writer's form of the current text when interpolated.
    [[nodiscard]] QString getText(bool forPdflib = false, bool interpolated = false, bool withMetrics = false);
    // The writer's form of the current text, as it stands.
    [[nodiscard]] QString writeText(bool forPdflib = false, bool interpolated = false, bool withMetrics = false);

    [[nodiscard]] QStringList fonts() const;
    [[nodiscard]] TextSelection getFullSelection() const;
    [[nodiscard]] QString toJson(bool sparse = false) const;
    void notifyListeners();
    // Calls onRedraw after the current event has been handled.
    void notifyRedraw();

    [[nodiscard]] const SpannableList& styleList() const { return m_styles; }
    [[nodiscard]] const QString& sourceText() const { return m_sourceText; }
    [[nodiscard]] bool isParsed() const { return m_isParsed; }
    [[nodiscard]] RichTextFocusNode* focusNode() const { return m_focusNode; }
    [[nodiscard]] bool useSpotcolors() const { return m_options.useSpotcolors; }

    // The base style of the input and the painter: defaultStyle with the first character's size and height.
    [[nodiscard]] RichTextStyle firstStyle() const;
    // The display span; in display mode it also measures the lines and refreshes the buffers.
    [[nodiscard]] RichTextSpan buildTextSpan(const RichTextStyle& style, bool withComposing = false);
    [[nodiscard]] QList<PlaceholderDimensions> getPlaceholderDimensions(const RichTextSpan& span) const;
    // The width the display is laid out in: layoutWidth less 3, at least 20.
    [[nodiscard]] double measuredWidth() const { return std::max(20.0, layoutWidth - 3); }

    // A size or height read from markup becomes the text's default, strut and composing style.
    void adoptTextSize(std::optional<double> fontSize, std::optional<double> height);

    // The character changes from old to new, as the style list follows them (one entry per stretch of changes).
    [[nodiscard]] static QList<TextChange> calculateTextChanges(const QString& oldText, const QString& newText);

    RichTextStyle defaultStyle;
    RichTextStrut strutStyle;
    std::function<void()> onRedraw;
    double layoutWidth = 0;
    double computedOffsetTop = 0;
    double computedOffsetBottom = 0;
    QList<int> lineStarts;
    QList<double> lineWidths;
    QList<double> lineAscents;
    QList<double> lineDescents;
    QList<QPointF> lineOrigins;
    QList<QColor> usedColors;
    QString textBuffer;
    QString textInterpolatedBuffer;
    QString textPdflibBuffer;

Q_SIGNALS:
    // Every notification of the listeners.
    void changed();

private:
    void setText(const QString& text);
    void updateList(const QString& oldText, const QString& newText);
    void updateHistories(std::deque<ControllerHistory>& queue);
    void applyHistory(const ControllerHistory& entry);
    void computeMetrics(const RichTextSpan& span);
    [[nodiscard]] QString interpolate(const QString& text) const;
    [[nodiscard]] bool validSelection() const;
    void toggle(bool SpannableStyle::*field, const std::optional<SpannableStyle>& given);

    Options m_options;
    TextEditingValue m_value;
    SpannableList m_styles;
    SpannableStyle m_composingStyle;
    QString m_sourceText;
    bool m_editing;
    bool m_enabled;
    RichTextAlign m_textAlign;
    std::optional<QColor> m_cursorColor;
    RichTextFocusNode* m_focusNode;
    std::deque<ControllerHistory> m_undoHistory;
    std::deque<ControllerHistory> m_redoHistory;
    bool m_applyingHistory = false;
    bool m_isParsed = false;
    bool m_redrawQueued = false;
};
