#pragma once

#include "application/zv_application_events.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/event_bus.h>
#include <pkg_locale/model/zv_locale_model.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class ZVLabel;

// The caption of a component known only by its identifier: it asks for it with a caption request when made and
// shows what the answer for its identifier gives, in the current language. Until an answer comes it is an empty
// box 56 high. A caption that does not fit is cut at its end with an ellipsis and shows its whole text as its tooltip.
class ZVApplicationCaption : public QWidget
{
    Q_OBJECT

public:
    // bus: the program's local event bus when null.
    explicit ZVApplicationCaption(const QString& componentId, bool centered = false, bool upperCase = false,
        LocalEventBus* bus = nullptr, QWidget* parent = nullptr);
    ~ZVApplicationCaption() override;

    [[nodiscard]] const QString& componentId() const { return m_componentId; }
    [[nodiscard]] bool hasCaption() const { return bool(m_caption); }
    // The text shown; empty before an answer.
    [[nodiscard]] QString shownText() const;

    void _ON_CaptionResponse(const ZVApplicationCaptionResponseEvent& event);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void updateTooltip();
    // The text as it fits the caption's width.
    [[nodiscard]] QString elided() const;

    QString m_componentId;
    bool m_centered;
    bool m_upperCase;
    std::function<QString()> m_caption;
    QString m_shownText;
    QPointer<ZVLabel> m_label;
    EventBusSubscription m_subscription;
    QPointer<ZVLocaleModel> m_localeModel;
};
