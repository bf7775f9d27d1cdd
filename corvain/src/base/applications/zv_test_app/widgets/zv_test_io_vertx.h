#pragma once

#include <QLoggingCategory>
#include <QWidget>

#include <exception>

class LinkableElement;
class QPushButton;
class ZVLinkText;

Q_DECLARE_LOGGING_CATEGORY(lcZVTestIoVertx)

// "IO vertx": starts the server's SSH upload and download test over the event bus; the answer shows in the desktop's
// "OK" popup, a failure only in the trace. An answer that arrives after the page is gone is still shown.
class ZVTestIoVertx : public QWidget
{
    Q_OBJECT

public:
    static inline const QString testFileName = QStringLiteral("Een bestandnaam met spaties.txt");
    static inline const QString upstreamLink = QStringLiteral("https://github.com/hierynomus/sshj/issues");

    explicit ZVTestIoVertx(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* testButton() const { return m_button; }
    [[nodiscard]] ZVLinkText* link() const { return m_link; }

    void _ON_SshUploadDownloadTest();
    void _ON_HyperlinkClicked(const LinkableElement& link);
    static void _KT_Error(const std::exception& error);
    static void _KT_Ready();

private:
    QPushButton* m_button;
    ZVLinkText* m_link;
};
