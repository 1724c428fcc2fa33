// The compose table's cache folder: chosen from the environment, made, and named to libX11.
#include "toolkit/sdl/compose_cache.h"

#include "base/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quonder {

namespace {

// A path counts as absolute only when it is non-empty and starts with '/', so an unset (empty)
// $HOME or $XDG_CACHE_HOME can never yield a folder.
bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

std::string ComposeCacheFolder(const ComposeCacheFacts& facts) {
    // Any one of these facts means libX11 must be left as it is, so no path is built at all.
    if (facts.CacheVariableSet || facts.Privileged || facts.HomeCacheExists) return "";
    const std::string cacheHome = PlayersFolder(facts.XdgCacheHome, facts.Home, ".cache");
    return IsAbsolute(cacheHome) ? cacheHome + "/quonder/compose" : "";
}

void UseComposeCache() {
    ComposeCacheFacts facts;
    facts.CacheVariableSet = std::getenv("XCOMPOSECACHE") != nullptr;
    // The process is privileged when it runs as root or when its real and effective user or group
    // ids differ.
    facts.Privileged = ::getuid() == 0 || ::getuid() != ::geteuid() || ::getgid() != ::getegid();
    facts.XdgCacheHome = EnvOrEmpty("XDG_CACHE_HOME");
    facts.Home = EnvOrEmpty("HOME");
    std::error_code error;
    facts.HomeCacheExists =
        IsAbsolute(facts.Home) && std::filesystem::is_directory(facts.Home + "/.compose-cache", error);
    const std::string folder = ComposeCacheFolder(facts);
    if (folder.empty()) return;
    // A mask of 077 clears the group and other bits, so every folder made here gets mode 0700; the
    // old mask is restored right after.
    const mode_t old = ::umask(077); // the folders made here are the player's alone
    std::filesystem::create_directories(folder, error);
    ::umask(old);
    // The folder is named only when it is a directory, made now or already there, and setenv's 0
    // keeps any XCOMPOSECACHE already set.
    if (error || !std::filesystem::is_directory(folder, error)) return;
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

} // namespace quonder
