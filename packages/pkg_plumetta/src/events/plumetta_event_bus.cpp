#include "pkg_plumetta/events/plumetta_event_bus.h"
