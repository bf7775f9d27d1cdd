#pragma once

#include "pkg_plumetta/models/font_substitute.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVPlumettaImageProvider)

// The application's images of a canvas: file records by their previews, any other id the built-in fallback image.
// Boxes are in millimetres; failed server calls fail the returned future.
class ZVPlumettaImageProvider : public PlumettaImageProvider
{
public:
    static constexpr double pointsPerMillimetre = 2.834645669291339;
    static inline const QString fallbackImagePath = QStringLiteral("assets/images/00guvhrf47601.png");

    // How the user picks another file: given the context and the current id, the chosen record id, or none when
    // cancelled. Without one the file select dialog is shown.
    using Browse = std::function<QFuture<std::optional<QString>>(QObject* context, const QString& imageId)>;
    explicit ZVPlumettaImageProvider(Browse browse = {});

    QFuture<std::optional<QString>> browseImage(QObject* context, const QString& imageId) override;
    QFuture<std::optional<QImage>> getImage(const QString& imageId, int pageIndex, int pageCount) override;
    QFuture<std::optional<bool>> getImageIsPdf(const QString& imageId) override;
    QFuture<std::optional<int>> getPageCount(const QString& imageId) override;
    QFuture<std::optional<PdfRect>> getMediabox(const QString& imageId, int pageIndex) override;
    QFuture<std::optional<PdfRect>> getTrimbox(const QString& imageId, int pageIndex) override;
    QString getImagePath(const QString& imageId) override;

    // "#", digits, ":", digits and nothing else.
    [[nodiscard]] static bool isRecordId(const QString& imageId);
    // The URL getImage downloads for a record id.
    [[nodiscard]] static QString previewUrl(const QString& imageId, int pageIndex, int pageCount);
    [[nodiscard]] static QImage fallbackImage();
    // The loaded fonts as a PDF job names their files, sorted: the font list a PDF job of the application is given.
    [[nodiscard]] static QStringList loadedFontFiles();
    // What the user is told of the fonts a PDF prints in another font file; empty when there are none.
    [[nodiscard]] static QString fontSubstitutesMessage(const QList<FontSubstitute>& substitutes, bool dutch);

private:
    Browse m_browse;
};

// Fills a canvas text's field references with the fields of the record model above the asking element.
class ZVPlumettaInterpolationProvider : public PlumettaInterpolationProvider
{
public:
    explicit ZVPlumettaInterpolationProvider(QObject* context = nullptr)
        : m_context(context)
    { }
    QString doInterpolate(QObject* context, const QString& text, const JsonMap& data) const override;

private:
    QPointer<QObject> m_context;
};

// The render hooks of the template record editor: the three price strike-throughs.
class ZVPlumettaScriptingProvider : public PlumettaScriptingProvider
{
    Q_OBJECT

public:
    using PlumettaScriptingProvider::PlumettaScriptingProvider;
    void onBeforeRender(QObject* context, CanvasModel& canvasModel) override;
    void onAfterRender() override;

    // The strike-throughs of the default, "vanPrijs" and "voorPrijs" names, in this order.
    static void doPriceStrikeThroughs(QObject* context, CanvasModel& canvasModel);
};

// The title of the template editor's metadata panel.
class ZVPlumettaMetadataHeader : public QWidget
{
    Q_OBJECT

public:
    explicit ZVPlumettaMetadataHeader(QWidget* parent = nullptr);
};
