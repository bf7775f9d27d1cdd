#pragma once

#include "pkg_pdflib_interfaces/i_token.h"

// A placed picture: a raster image or an imported PDF page.
class ITokenWithBorder : public virtual IToken
{ };
