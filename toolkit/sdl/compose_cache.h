// Where libX11 keeps the player's compiled compose table (the dead keys and Compose sequences of
// the locale), so that opening SDL's input method at start-up reads it ready-made instead of
// parsing the locale's Compose file (about 50 million instructions, 10 ms or more) every start.
#pragma once

#include <string>

namespace quonder {

// What the choice depends on, read from the process (`ComposeCacheFolder()` below).
struct ComposeCacheFacts {
    bool CacheVariableSet = false; // XCOMPOSECACHE is set: the player chose, left alone
    bool Privileged = false;       // root, or user or group ids differ: libX11 uses no user cache
    bool HomeCacheExists = false;  // ~/.compose-cache is a folder: libX11 uses it already
    std::string XdgCacheHome;      // $XDG_CACHE_HOME, "" when unset
    std::string Home;              // $HOME, "" when unset
};

// The folder to name in XCOMPOSECACHE: $XDG_CACHE_HOME/quonder/compose, or
// ~/.cache/quonder/compose when the variable is unset or not an absolute path. "" when nothing
// should change: the player's own setting, a privileged process, a cache libX11 finds by itself,
// or no absolute home to put it in.
std::string ComposeCacheFolder(const ComposeCacheFacts& facts);

// Reads the facts from the environment and the file system and, when ComposeCacheFolder names a
// folder, makes it (mode 0700, parents as needed) and sets XCOMPOSECACHE to it for this process.
// A folder that cannot be made changes nothing: libX11 then parses the Compose file as before.
// Call before SDL_Init; the compose table and the keys it gives are the same either way.
void UseComposeCache();

} // namespace quonder
