#pragma once

// The text of `key` in the device language, or `key` itself (the same pointer) when there is
// no translation. The first call reads the language's string file into a process-wide cache;
// a returned text stays valid until the cache is purged. Engine thread only.
const char* LocalizedString(const char* key);

// Empties the cache, so the next call reads the file of the then current language.
void PurgeLocalizedStringCache();
