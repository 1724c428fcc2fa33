// The program's folder, read from /proc/self/exe, and the player's base folders.
#include "base/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quonder {

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed read of the link, or a relative target, gives ".".
    if (error || !exe.is_absolute()) return ".";
    std::string folder = exe.parent_path().string();
    // For an executable in the root, the parent "/" is stripped down to "".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string DataFolder(const std::string& programFolder, const std::string& fromProgram) {
    namespace fs = std::filesystem;
    // An empty folder stands for the root, as ProgramFolder returns it.
    const fs::path program = fs::path(programFolder.empty() ? "/" : programFolder).lexically_normal();
    fs::path data = (program / fromProgram).lexically_normal();
    // lexically_normal keeps a trailing slash as an empty filename, which parent_path then
    // removes.
    if (!data.has_filename() && data != data.root_path()) data = data.parent_path(); // "a/b/" -> "a/b"
    std::error_code error;
    // A `fromProgram` that leads back to the program's own folder, such as "." or "", falls back
    // to it; so does a path that is not an existing folder, with any error counting as not a
    // folder.
    if (data == program || !fs::is_directory(data, error)) return programFolder;
    std::string folder = data.string();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string PlayersFolder(const std::string& variable, const std::string& home,
                          const std::string& underHome) {
    std::string folder;
    if (!variable.empty() && variable.front() == '/')
        folder = variable;
    else if (!home.empty())
        folder = home + "/" + underHome;
    // The size > 1 test keeps "/" itself.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace quonder
