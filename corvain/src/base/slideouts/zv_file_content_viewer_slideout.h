#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QStackedLayout;
class QStackedWidget;
class ZVCloseButton;
class ZVExpandContractSlideoutButton;
class ZVLinearProgressIndicator;
class ZVSlideoutScaffold;
class ZVSpreadsheetViewer;
class ZVZoomableView;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerImageSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerVideoSlideout)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerSpreadsheetSlideout)

// What every content viewer panel of one file shares: its launch parameters ("componentId", "modal", "fullWidth",
// "withAnimation", "payload"), the record and version they name, the frame with the expand/contract and close
// buttons, and the start-up that runs once when the panel is first shown.
class ZVFileContentViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    ~ZVFileContentViewerSlideout() override;

    // "zv-file-content-viewer-" + type + "-slideout".
    [[nodiscard]] static QString tagOf(const QString& type);
    // The record of a payload text: a cached record for a record id (the empty record when it is not cached, the
    // server is never asked), else the record the JSON text holds. The empty record without parameters.
    [[nodiscard]] static DatabaseObject resolve(const std::optional<JsonObjectV2>& parameters);
    // "latest" for a record id payload, else the record's "@version" in decimal (0 when missing).
    [[nodiscard]] static QString versionOf(const std::optional<JsonObjectV2>& parameters);
    // A name from its last "." on; the whole name without a ".".
    [[nodiscard]] static QString extensionOf(const QString& name);

    [[nodiscard]] DatabaseObject payload() const { return resolve(m_parameters); }
    [[nodiscard]] QString version() const { return versionOf(m_parameters); }
    [[nodiscard]] const QString& type() const { return m_type; }
    [[nodiscard]] QString componentId() const;
    [[nodiscard]] const std::optional<bool>& widthOverride() const { return m_widthOverride; }
    [[nodiscard]] bool isFullWidth() const;
    [[nodiscard]] bool isAnimated() const;
    [[nodiscard]] bool isStarted() const { return m_started; }
    // The message shown in place of the body when the payload names no record that can be shown; empty otherwise.
    [[nodiscard]] QString unavailableMessage() const;

    [[nodiscard]] ZVSlideoutScaffold* scaffold() const { return m_scaffold; }
    // Null when the panel has none.
    [[nodiscard]] ZVExpandContractSlideoutButton* expandButton() const { return m_expand; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_close; }

    void _ON_ExpandContractSlideoutClick();
    void _ON_CloseClick();

protected:
    ZVFileContentViewerSlideout(const QLoggingCategory& logger, QString type, std::optional<JsonObjectV2> parameters,
        QWidget* parent);

    // Builds the frame around the body; subclasses call it last in their constructors.
    void build(QWidget* body, bool scrolls, bool withExpandButton, const QList<QWidget*>& middle = {});
    // The type's start-up with the resolved record and the version.
    virtual void _init(const DatabaseObject& record, const QString& version) = 0;
    void _close();
    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger; }
    void trace(const char* handler) const;

    void showEvent(QShowEvent* event) override;

private:
    const QLoggingCategory& m_logger;
    QString m_type;
    std::optional<JsonObjectV2> m_parameters;
    std::optional<bool> m_widthOverride;
    bool m_started = false;
    ZVSlideoutScaffold* m_scaffold = nullptr;
    QStackedWidget* m_content = nullptr;
    QLabel* m_unavailable = nullptr;
    ZVExpandContractSlideoutButton* m_expand = nullptr;
    ZVCloseButton* m_close = nullptr;
};

// An image or drawing that starts fitted into the view and can be zoomed with the wheel (or + and -) and panned by
// dragging.
class ZVZoomableView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVZoomableView(QWidget* parent = nullptr);

    void showImage(const QImage& image);
    // False when the bytes are no SVG drawing.
    bool showSvg(const QByteArray& bytes);
    void showMessage(const QString& text);
    // The message with a Refresh button under it that calls retry.
    void showMessage(const QString& text, std::function<void()> retry);
    // The Refresh button of a message that can be tried again; null otherwise.
    [[nodiscard]] QWidget* retryButton() const;
    // The spinner in the middle.
    void showLoading();
    // A 20 x 20 ring of the loaded share (0 to 1) in place of the spinner while loading.
    void showProgress(double share);
    // Fits the content inside the view, times factor.
    void fit(double factor = 1.0);
    void zoomBy(double factor);

    [[nodiscard]] QGraphicsView* view() const { return m_view; }
    [[nodiscard]] QString shown() const { return m_shown; }
    [[nodiscard]] double scale() const;
    [[nodiscard]] bool isLoading() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void shownContent(const QString& kind);

    QGraphicsView* m_view;
    QGraphicsScene* m_scene;
    QStackedLayout* m_stack;
    QWidget* m_spinner;
    QWidget* m_retry = nullptr;
    QWidget* m_circle = nullptr;
    QWidget* m_ring = nullptr;
    int m_ringPercent = -1;
    QString m_shown;
    double m_fitFactor = 1.0;
    bool m_userZoomed = false;
};

// The image of a raster image or SVG file, downloaded from the content URL.
class ZVFileContentViewerImageSlideout : public ZVFileContentViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("image");

    explicit ZVFileContentViewerImageSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] const QString& contentUrl() const { return m_contentUrl; }
    [[nodiscard]] ZVZoomableView* zoomableView() const { return m_view; }
    // The record's name ends in ".svg", in any case.
    [[nodiscard]] static bool isSvg(const DatabaseObject& record);

protected:
    void _init(const DatabaseObject& record, const QString& version) override;

private:
    QString m_contentUrl;
    ZVZoomableView* m_view;
};

// A video is not played here: a press downloads it to a temporary file, with progress, and hands that file to
// the desktop's player. The content URL holds the session id and never leaves the program.
class ZVFileContentViewerVideoSlideout : public ZVFileContentViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("video");

    explicit ZVFileContentViewerVideoSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] const QString& contentUrl() const { return m_contentUrl; }
    [[nodiscard]] QWidget* openButton() const { return m_open; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] bool isDownloading() const { return m_downloading; }
    // The file the video went to; empty before.
    [[nodiscard]] const QString& downloadedPath() const { return m_path; }

    void _ON_OpenExternal();

protected:
    void _init(const DatabaseObject& record, const QString& version) override;

private:
    QWidget* _renderWithExternalViewer();
    void downloaded(const QString& path, const QString& failure);

    QString m_contentUrl;
    QString m_name;
    QWidget* m_body;
    QWidget* m_open = nullptr;
    QLabel* m_status = nullptr;
    ZVLinearProgressIndicator* m_progress = nullptr;
    bool m_downloading = false;
    QString m_path;
};

// The first rows of a spreadsheet file, as the server samples them.
class ZVFileContentViewerSpreadsheetSlideout : public ZVFileContentViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("spreadsheet");
    static constexpr int rowLimit = 4096;

    explicit ZVFileContentViewerSpreadsheetSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] ZVSpreadsheetViewer* viewer() const { return m_viewer; }
    [[nodiscard]] const DatabaseObject& record() const { return m_record; }

protected:
    void _init(const DatabaseObject& record, const QString& version) override;

private:
    DatabaseObject m_record;
    ZVSpreadsheetViewer* m_viewer = nullptr;
    QWidget* m_body;
};
