#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

// An image that the customer chooses through a field of the customer record: the field names a file record whose
// latest content is shown. The address is looked up once: at creation, or, when the session's basic data (the
// customers and definitions) is still loading, once it is ready. Nothing is shown while none is found, and a
// failed load hides the component for good, unless the session loaded that image before: that one stays.
class ZVSelectableImage : public QWidget
{
    Q_OBJECT

public:
    // The address of the file that the customer record's field names, or "" when the definition of that name is
    // not cached and active, the customer record is not cached or the value is not a record id.
    [[nodiscard]] static QString imageUrl(const QString& definitionName);

    [[nodiscard]] bool isShown() const { return m_visible; }
    [[nodiscard]] bool isPending() const { return m_pending; }
    [[nodiscard]] QString url() const { return m_url; }
    [[nodiscard]] const QImage& image() const { return m_image; }

signals:
    // When the look-up and the load, if any, have ended.
    void settled();

protected:
    ZVSelectableImage(const QString& definitionName, QWidget* parent);

    // Called when the image is there or gone; the look of the component follows.
    virtual void imageChanged() = 0;

private:
    void resolve();
    void load();

    QString m_definitionName;
    bool m_visible = true;
    bool m_pending = true;
    QString m_url;
    QImage m_image;
    QNetworkAccessManager* m_network = nullptr;
};
