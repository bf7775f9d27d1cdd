#include "pkg_plumetta/providers/plumetta_image_provider.h"
