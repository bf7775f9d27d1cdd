#pragma once

// Shared by every token class; tokens are checked as a whole when the job is written.
class TokenValidation
{ };
