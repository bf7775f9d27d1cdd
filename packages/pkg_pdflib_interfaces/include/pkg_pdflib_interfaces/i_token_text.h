#pragma once

#include "pkg_pdflib_interfaces/i_token.h"

// Reserved for text tokens of the job format; no token of the client carries it.
class ITokenText : public virtual IToken
{ };
