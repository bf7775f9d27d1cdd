#include "pkg_plumetta/actions/canvas_actions.h"
