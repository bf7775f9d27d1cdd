/*
 * Looks up the canvas provided for a context through ZVProvider.
 */
#include "pkg_plumetta/interfaces/i_plumetta_canvas.h"

#include "pkg_state_management/zv_provider.h"

IPlumettaCanvas* IPlumettaCanvas::of(const QObject* context)
{
    return ZVProvider<IPlumettaCanvas>::maybeOf(context);
}
