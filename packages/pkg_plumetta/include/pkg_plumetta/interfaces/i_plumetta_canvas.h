#pragma once

#include <functional>

class QObject;

// What the models need of the canvas state above them: running work after the frame that follows a change. The
// canvas provides itself under this type (ZVProvider<IPlumettaCanvas>).
class IPlumettaCanvas
{
public:
    virtual ~IPlumettaCanvas() = default;

    virtual void postFrameCallback(std::function<void()> callback) = 0;

    // The nearest canvas above context, or null.
    [[nodiscard]] static IPlumettaCanvas* of(const QObject* context);
};
