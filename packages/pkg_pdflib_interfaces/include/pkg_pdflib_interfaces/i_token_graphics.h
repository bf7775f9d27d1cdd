#pragma once

#include "pkg_pdflib_interfaces/i_token.h"

// Reserved for graphics tokens of the job format; no token of the client carries it.
class ITokenGraphics : public virtual IToken
{ };
