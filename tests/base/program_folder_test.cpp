// The program's folder is the absolute folder of the running executable; the data folder lies
// beside it or, installed, where the configured relative path leads.
#include "base/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The folder must be absolute, have no trailing slash, and hold this test's own executable, named
// program_folder_test.
TEST(ProgramFolder, IsTheAbsoluteFolderOfTheRunningExecutable) {
    const std::string folder = quonder::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/program_folder_test"));
}

// A small tree is built under the test temp folder: usr/games with usr/share/games/quonder beside
// it, build/bin with no share folder, and odd holding a file named data.
TEST(DataFolder, TheConfiguredFolderWhenItExistsElseTheProgramFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "data_folder_test";
    fs::remove_all(root);
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/quonder");
    fs::create_directories(root / "build/bin");
    fs::create_directories(root / "odd");
    // The temporary stream creates an empty file, so "data" exists but is not a folder, and the
    // result falls back to the program folder.
    std::ofstream(root / "odd/data");
    const std::string usr = (root / "usr").string();
    struct Case {
        const char* what;
        std::string program, fromProgram, expected;
    } cases[] = {
        {"installed", usr + "/games", "../share/games/quonder", usr + "/share/games/quonder"},
        {"installed, a trailing slash", usr + "/games", "../share/games/quonder/", usr + "/share/games/quonder"},
        {"the build folder: no such folder, so beside the game", (root / "build/bin").string(),
         "../share/games/quonder", (root / "build/bin").string()},
        {"configured beside the game", usr + "/games", ".", usr + "/games"},
        {"a file, not a folder", (root / "odd").string(), "data", (root / "odd").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A trailing slash in the relative path is not kept, and "." yields the program folder
        // itself.
        EXPECT_EQ(quonder::DataFolder(c.program, c.fromProgram), c.expected);
    }
    fs::remove_all(root);
}
