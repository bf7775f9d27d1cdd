#pragma once

#include <pkg_core/enums/error_severity.h>
#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class ZVCopyButton;

// The message popup: a title in the colour of its severity, the message, an optional extra element under it and
// optional details in a scrolling block that can be copied. Texts are plain text. Whoever opens it closes it.
class ZVPopup : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        QString title;
        QString message;
        std::optional<QString> details {};
        ErrorSeverity severity = ErrorSeverity::error;
        // Taken over by the popup.
        QWidget* extra = nullptr;
    };

    static constexpr int detailsLineHeight = 22;
    static constexpr int detailsMaximumHeight = 220;
    static constexpr int detailsTopSpace = 20;

    explicit ZVPopup(Parameters parameters, QWidget* parent = nullptr);

    [[nodiscard]] const Parameters& parameters() const { return m_parameters; }
    // Null when the popup has no such part.
    [[nodiscard]] ZVCopyButton* copyButton() const { return m_copyButton; }
    [[nodiscard]] QWidget* detailsBlock() const { return m_detailsBlock; }
    [[nodiscard]] QScrollArea* detailsArea() const { return m_detailsArea; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }

    [[nodiscard]] static QColor severityColor(ErrorSeverity severity);
    [[nodiscard]] static ZVIcons severityIcon(ErrorSeverity severity);
    // Details that hold more than line breaks.
    [[nodiscard]] static bool hasDetails(const std::optional<QString>& details);
    // The details block shows for such details unless they are the error events' placeholder "Vantle" and a line
    // break.
    [[nodiscard]] static bool showsDetailsBlock(const std::optional<QString>& details);
    // 20 above lines x 22, 220 at most, counting the parts between line breaks.
    [[nodiscard]] static int detailsBlockHeight(const QString& details);

    // Puts the details on the clipboard, then says "Copied" as an ok message.
    void copyDetails();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Parameters m_parameters;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    ZVCopyButton* m_copyButton = nullptr;
    QWidget* m_detailsBlock = nullptr;
    QScrollArea* m_detailsArea = nullptr;
};
