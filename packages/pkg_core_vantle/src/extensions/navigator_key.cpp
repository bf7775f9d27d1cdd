/*
 * Defines the single global navigatorKey object shared across the program.
 */
#include "pkg_core_vantle/extensions/navigator_key.h"

NavigatorKey navigatorKey;
