#pragma once

// What Ctrl+B and Ctrl+I ask of the text being edited.
struct BoldIntent
{ };

struct ItalicIntent
{ };
