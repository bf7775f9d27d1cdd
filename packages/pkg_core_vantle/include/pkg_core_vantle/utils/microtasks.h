#pragma once

// The microtask queue lives with the store and action machinery, below this package; this is its usual name.
#include "pkg_vantle_flux/microtasks.h"
