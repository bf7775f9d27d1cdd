#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
