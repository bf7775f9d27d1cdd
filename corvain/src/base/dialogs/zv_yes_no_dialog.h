#pragma once

#include <pkg_icons/enums/zv_icons.h>
#include <pkg_melvane_api/io/local_api_events.h>

#include <QDateTime>
#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ZVDialog;
class ZVExportButton;
class ZVLabel;
class ZVNoButton;
class ZVOneShotTimer;
class ZVYesButton;

Q_DECLARE_LOGGING_CATEGORY(lcZVYesNoDialog)

// Asks a confirmation question and closes with "yes" or "no": 500 ms after either choice, dimmed and without input
// meanwhile, or at once with "no" when the user logs out. With an export text an Export button saves that text
// into the Downloads folder, as often as it is pressed, and the dialog stays open.
class ZVYesNoDialog : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        std::function<QString()> header;
        // Shown followed by "?".
        std::function<QString()> question;
        ZVIcons icon = ZVIcons::trash;
        std::optional<QString> exportText {};
    };

    static constexpr int width = 640;
    static constexpr int height = 240;
    static constexpr int closeDelayMs = 500;

    explicit ZVYesNoDialog(Parameters parameters, QWidget* parent = nullptr);
    ~ZVYesNoDialog() override;

    // Opens the dialog over the window of context; the future gives "yes" or "no".
    static QFuture<QString> open(QWidget* context, Parameters parameters);
    // The same, handing back the dialog to its caller as well.
    static ZVYesNoDialog* show(QWidget* context, Parameters parameters);

    [[nodiscard]] bool isProcessing() const { return m_processing; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] QFuture<QString> result() const { return m_result->future(); }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVYesButton* yesButton() const { return m_yes; }
    [[nodiscard]] ZVNoButton* noButton() const { return m_no; }
    // Null without an export text.
    [[nodiscard]] ZVExportButton* exportButton() const { return m_export; }
    [[nodiscard]] QString questionText() const;

    // customer name, "_data_", the local time in path-suitable form, ".txt".
    [[nodiscard]] static QString exportFileName(const QString& customerName, const QDateTime& time);

    void _ON_Yes();
    void _ON_No();
    void _ON_Export();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    // Once, with "yes" or "no".
    void closed(const QString& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void process(const QString& answer);
    void finish(const QString& answer, bool notify = true);

    Parameters m_parameters;
    bool m_processing = false;
    bool m_closed = false;
    ZVDialog* m_frame;
    ZVYesButton* m_yes;
    ZVNoButton* m_no;
    ZVExportButton* m_export = nullptr;
    ZVLabel* m_question;
    std::unique_ptr<ZVOneShotTimer> m_delay;
    std::shared_ptr<QPromise<QString>> m_result;
};
