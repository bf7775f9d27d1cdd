#pragma once

class MelvaneText;

// The set of the program's current locale (the default QLocale); English for a language without texts.
[[nodiscard]] const MelvaneText& currentMelvaneText();
