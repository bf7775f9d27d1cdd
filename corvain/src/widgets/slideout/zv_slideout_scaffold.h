#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

class ZVScrollContainer;
class QStackedLayout;

struct ZVSlideoutScaffoldConfig
{
    // The header shows the caption registered for it.
    QString componentId;
    // Over the whole window, the panel at its right edge.
    bool modal = false;
    bool isLoading = false;
    // As wide as the window instead of 640.
    bool fullWidth = false;
    bool scrollable = false;
    bool padded = false;
    // Width changes take 300 ms.
    bool animated = false;
    QWidget* content = nullptr;
    // No footer bar when empty.
    QList<QWidget*> footer {};
};

// The frame of every side panel: a header with the panel's caption, a content area that can scroll or show a
// loading indicator, and an optional footer bar for the panel's buttons.
class ZVSlideoutScaffold : public QWidget
{
    Q_OBJECT

public:
    using Config = ZVSlideoutScaffoldConfig;
    static constexpr int panelWidth = 640;
    static constexpr int barHeight = 56;
    static constexpr int animationMs = 300;

    explicit ZVSlideoutScaffold(Config config, QWidget* parent = nullptr);

    void setLoading(bool loading);
    // The footer's ring turns while the owner waits for the server, as on Validate or Save.
    void setBusy(bool busy);
    // A hidden ring for a footer of buttons that wait for the server, so a slow answer does not look like a hung panel.
    [[nodiscard]] static QWidget* busyRing(QWidget* parent = nullptr);
    void setFullWidth(bool fullWidth);
    // Moves the content into a scroll area of the frame or out of it; the content's widgets and focus stay.
    void setScrollable(bool scrollable);
    // Brings the top of a scrolling content into view; nothing otherwise.
    void doScrollToTop();

    [[nodiscard]] bool isLoading() const { return m_config.isLoading; }
    [[nodiscard]] bool isScrollable() const { return m_config.scrollable; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] QWidget* header() const { return m_header; }
    // Null without footer items.
    [[nodiscard]] QWidget* footerBar() const { return m_footer; }
    // Null while the content does not scroll.
    [[nodiscard]] ZVScrollContainer* scrollContainer() const { return m_scroll; }
    [[nodiscard]] QWidget* progressIndicator() const { return m_progress; }
    // The width the panel is heading for.
    [[nodiscard]] int targetWidth() const;
    [[nodiscard]] QVariantAnimation* widthAnimation() { return &m_widthAnimation; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab goes through the panel in its own order, header to footer, and round again.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidth(bool animate);
    void placeContent();
    [[nodiscard]] int windowWidth() const;

    Config m_config;
    QWidget* m_filler = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_footer = nullptr;
    QWidget* m_busyRing = nullptr;
    QStackedLayout* m_body = nullptr;
    QWidget* m_progress = nullptr;
    QWidget* m_contentArea = nullptr;
    ZVScrollContainer* m_scroll = nullptr;
    QVariantAnimation m_widthAnimation;
    QPointer<QWidget> m_window;
};
