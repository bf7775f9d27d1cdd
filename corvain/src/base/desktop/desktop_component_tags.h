#pragma once

// Registers the desktop's header, background and footer components in the component registry under their tags. Run once
// at start-up; a tag already registered stays.
void registerDesktopComponentTags();
