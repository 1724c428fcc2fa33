// The compose table's cache folder: chosen only where libX11 would otherwise parse the Compose
// file at every start, and never over the player's own choice.
#include "toolkit/sdl/compose_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quonder {
namespace {

// One row of the table: a name streamed on failure, the facts given to ComposeCacheFolder, and the
// folder it must return, where an empty string means no folder is chosen.
struct Case {
    std::string name;
    ComposeCacheFacts facts;
    std::string folder;
};

TEST(ComposeCache, TheFolderIsChosenOnlyWhereNoCacheWouldBeUsed) {
    // Starts every row from default facts with an absolute Home, then applies one change, so each
    // row differs from the base in a single fact.
    auto with = [](auto change) {
        ComposeCacheFacts f;
        f.Home = "/home/ann";
        change(f);
        return f;
    };
    // The rows show quonder/compose appended to an absolute XDG_CACHE_HOME, or else to Home plus
    // .cache.
    const std::vector<Case> cases{
        {"a home alone gives ~/.cache", with([](auto&) {}), "/home/ann/.cache/quonder/compose"},
        {"XDG_CACHE_HOME wins over the home", with([](auto& f) { f.XdgCacheHome = "/var/ann"; }),
         "/var/ann/quonder/compose"},
        {"a relative XDG_CACHE_HOME is ignored", with([](auto& f) { f.XdgCacheHome = "cache"; }),
         "/home/ann/.cache/quonder/compose"},
        {"the player's XCOMPOSECACHE is left alone", with([](auto& f) { f.CacheVariableSet = true; }), ""},
        {"a privileged process gets none", with([](auto& f) { f.Privileged = true; }), ""},
        {"an existing ~/.compose-cache is used as it is", with([](auto& f) { f.HomeCacheExists = true; }), ""},
        {"no home, no cache", with([](auto& f) { f.Home = ""; }), ""},
        {"a relative home, no cache", with([](auto& f) { f.Home = "ann"; }), ""},
    };
    // The streamed name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(ComposeCacheFolder(c.facts), c.folder) << c.name;
}

} // namespace
} // namespace quonder
