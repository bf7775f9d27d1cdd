#pragma once

// Registers the footer's components in the component registry under their tags; a tag already registered stays.
void registerFooterComponentTags();
