// The program's folders: where the running executable lies, the home of its files, and the
// player's own base folders (XDG), where the game keeps what is the player's.
#pragma once

#include <string>

namespace quonder {

// The folder of the running executable, links resolved, without a trailing '/' ("" when the
// executable lies in the root folder). "." when the system cannot tell.
std::string ProgramFolder();

// The folder of the game's data (the initial top-scores table, the credits frames) for a program
// in `programFolder`: `programFolder` + "/" + `fromProgram` (made relative at configure time, as
// "../share/games/quonder") when that is another folder that exists, as in an installed game;
// else the program's folder itself, as in the build folder or a portable copy of it.
std::string DataFolder(const std::string& programFolder, const std::string& fromProgram);

// The value of the environment variable `name`; "" when it is unset.
std::string EnvOrEmpty(const char* name);

// One of the player's base folders: `variable` (the value of $XDG_DATA_HOME, $XDG_CACHE_HOME...)
// when it is an absolute path, else `home` + "/" + `underHome` (".local/share", ".cache"); ""
// when neither is there. Without a trailing '/' (but "/" itself).
std::string PlayersFolder(const std::string& variable, const std::string& home, const std::string& underHome);

} // namespace quonder
