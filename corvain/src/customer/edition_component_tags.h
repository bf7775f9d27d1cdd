#pragma once

// Registers the editions' scaffolds, application containers and desktop backgrounds in the component registry
// under their tags. Run once at start-up, before the root view asks for a scaffold; a tag already registered stays.
void registerEditionComponentTags();
