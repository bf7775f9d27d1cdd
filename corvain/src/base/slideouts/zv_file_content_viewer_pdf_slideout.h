#pragma once

#include "base/slideouts/zv_file_content_viewer_slideout.h"

#include "pkg_vantle_flux/zv_stream.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <map>

class DataPagingStore;
class QLabel;
class QStackedLayout;
class ZVDataPager;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileContentViewerPdfSlideout)

// A row of pages, one the width of the view, that moves page by page: horizontal wheel, arrow keys and dragging
// the scroll bar; a drag that ends between pages settles on the nearest. Only the pages in and next to the view are
// made, when they come near it, and those that have moved far out of it are let go again: the row holds a few pages
// whatever its count.
class ZVPageGallery : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget*(int page)>;
    static constexpr int animationMs = 500;
    // The most pages a gallery takes; a larger count is cut to it (the row's scroll range is counted in pixels).
    static constexpr int maxPages = 100000;
    // Pages this far beyond the view stay made.
    static constexpr int keptAround = 2;

    ZVPageGallery(int count, PageBuilder builder, QWidget* parent = nullptr);

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int currentPage() const { return m_current; }
    // Moves to the page in animationMs with the ease curve; nothing for a page out of range.
    void animateToPage(int page);
    [[nodiscard]] bool isBuilt(int page) const;
    // The page's frame while it is made; null otherwise.
    [[nodiscard]] QWidget* page(int page) const;
    // How many pages are made now.
    [[nodiscard]] int builtCount() const { return int(m_pages.size()); }
    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }

signals:
    // The page the gallery settled on, when it differs from the one before.
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRange();
    // Makes the pages in and next to the view, lets go of those far from it and places the rest.
    void placePages();
    void settle();
    void ensureBuilt(int page);

    PageBuilder m_builder;
    int m_count;
    std::map<int, QWidget*> m_pages;
    int m_current = 0;
    QVariantAnimation m_animation;
};

// The pages of a PDF file as the server's page previews, with a pager. When the server has no previews yet, it is
// asked once to make them all.
class ZVFileContentViewerPdfSlideout : public ZVFileContentViewerSlideout
{
    Q_OBJECT

public:
    static inline const QString type = QStringLiteral("pdf");

    explicit ZVFileContentViewerPdfSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    ~ZVFileContentViewerPdfSlideout() override;
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] int pageCount() const { return m_pageCount; }
    [[nodiscard]] bool previewsRequested() const { return m_previewsRequested; }
    [[nodiscard]] DataPagingStore* datapaging() const { return m_datapaging; }
    // Null while loading.
    [[nodiscard]] ZVPageGallery* gallery() const { return m_gallery; }
    [[nodiscard]] ZVDataPager* pager() const { return m_pager; }
    // The preview addresses asked for so far, in order.
    [[nodiscard]] const QStringList& requestedPreviews() const { return m_requestedPreviews; }
    // "<name> [n/count]" of a page counted from 0.
    [[nodiscard]] QString pageTag(int page) const;
    // The notice over a gallery cut to its most pages; empty otherwise.
    [[nodiscard]] QString notice() const;

    void _ON_PageChanged(int page);
    void _ON_DataPaging(DataPagingStore* store);

protected:
    void _init(const DatabaseObject& record, const QString& version) override;

private:
    void askCount(const DatabaseObject& record);
    void counted(const DatabaseObject& record, qint64 count);
    void showPages();
    [[nodiscard]] QWidget* buildPage(int page);
    // Fetches the page's picture into its view; a failure offers to try again.
    void loadPage(ZVZoomableView* view, int page);

    DataPagingStore* m_datapaging;
    ZVStreamSubscription m_pagingSubscription;
    bool m_previewsRequested = false;
    bool m_loading = true;
    int m_pageCount = 0;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loadingDisplay = nullptr;
    QLabel* m_notice = nullptr;
    QPointer<ZVPageGallery> m_gallery;
    ZVDataPager* m_pager = nullptr;
    QWidget* m_pagerSlot = nullptr;
    QStringList m_requestedPreviews;
};
