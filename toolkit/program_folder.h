// The program's folders: where the running executable lies, the home of its files, and the
// player's own base folders (XDG), where the game keeps what is the player's.
#pragma once

#include <string>

namespace quonder {

// The folder of the running executable, links resolved, without a trailing '/' ("" when the
// executable lies in the root folder). "." when the system cannot tell.
std::string ProgramFolder();

// The value of the environment variable `name`; "" when it is unset.
std::string EnvOrEmpty(const char* name);

// One of the player's base folders: `variable` (the value of $XDG_DATA_HOME, $XDG_CACHE_HOME...)
// when it is an absolute path, else `home` + "/" + `underHome` (".local/share", ".cache"); ""
// when neither is there. Without a trailing '/' (but "/" itself).
std::string PlayersFolder(const std::string& variable, const std::string& home, const std::string& underHome);

} // namespace quonder
