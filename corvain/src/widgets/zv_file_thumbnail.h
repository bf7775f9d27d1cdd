#pragma once

#include "core/vo/database_object.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <optional>

// The image of a record's file as the server makes it (thumbnail or preview), resolved once after the control is
// first shown. The record is pictured by the file named in its FileLink field marked "useAsItemThumbnail", else by
// the file it belongs to, else by itself. Until the image has arrived the control is a light grey square.
//
// Image addresses hold the session id: they are kept in memory only, never logged and never cached on disk.
class ZVFileImage : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        thumbnail,
        preview,
    };

    ZVFileImage(Kind kind, QString recordId, double size, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return QSize(int(m_size), int(m_size)); }
    // The id of the file whose image is shown, once resolved.
    [[nodiscard]] const std::optional<QString>& imageId() const { return m_imageId; }
    [[nodiscard]] bool hasSrc() const { return m_src.has_value(); }
    [[nodiscard]] const QImage& image() const { return m_image; }
    [[nodiscard]] bool imageFailed() const { return m_imageFailed; }
    // The picture an earlier control of the same record showed, kept until this one's own arrives; when that cannot
    // be had (the server away), it stays.
    void carryImage(const QImage& image);
    // What the images below root show, by object name, and the same handed to the images made anew in their place:
    // a control drawn again keeps its pictures instead of turning grey while they are fetched again.
    [[nodiscard]] static QHash<QString, QImage> picturesIn(const QWidget* root);
    static void carryPictures(QWidget* root, const QHash<QString, QImage>& pictures);

    void _update();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startOnce();
    void resolve(const DatabaseObject& record);
    void _updateSrc(const QString& id);
    void load();

    Kind m_kind;
    QString m_recordId;
    double m_size;
    bool m_started = false;
    std::optional<QString> m_imageId;
    std::optional<QString> m_src;
    QImage m_image;
    bool m_imageFailed = false;
};

// The thumbnail of a record's file: a square of the given size, the image stretched to fill it.
class ZVFileThumbnail : public ZVFileImage
{
    Q_OBJECT

public:
    ZVFileThumbnail(QString recordId, double size, QWidget* parent = nullptr)
        : ZVFileImage(Kind::thumbnail, std::move(recordId), size, parent)
    { }
};

// The preview of a record's file: 200 x 200, the image scaled to fit.
class ZVFilePreview : public ZVFileImage
{
    Q_OBJECT

public:
    explicit ZVFilePreview(QString recordId, QWidget* parent = nullptr)
        : ZVFileImage(Kind::preview, std::move(recordId), 200, parent)
    { }
};
