// The program's folder is the absolute folder of the running executable.
#include "toolkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFolder, IsTheAbsoluteFolderOfTheRunningExecutable) {
    const std::string folder = quonder::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/program_folder_test"));
}
