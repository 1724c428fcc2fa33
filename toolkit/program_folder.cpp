// The program's folder, read from /proc/self/exe.
#include "toolkit/program_folder.h"

#include <filesystem>
#include <system_error>

namespace quonder {

std::string ProgramFolder() {
    std::error_code error;
    // The error_code overload reports failure instead of throwing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !exe.is_absolute()) return ".";
    std::string folder = exe.parent_path().string();
    // Turns "/" into "" for an executable in the root folder.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace quonder
