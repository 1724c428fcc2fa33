// The bounded read of a regular file: whole files, files over the limit kept from the start or
// refused, what is not a regular file, and failing calls through the file-call seam.
#include "base/bounded_read.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quonder::FileCalls;
using quonder::FileRead;
using quonder::OverLimit;
using quonder::ReadRegularFile;

namespace {

// Every read in both tests is bounded by this 100 bytes: the "full" file is exactly 100 bytes,
// "over" is 108 (100 plus "and more") and "big" is 300, so each file sits on a known side of the
// bound.
constexpr std::size_t Limit = 100;

class BoundedRead : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the test's name and the process id, so two tests or two runs at
        // once never share a folder.
        dir = fs::temp_directory_path() /
              ("quonder_bounded_read_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
        // Clearing first removes what an earlier run left behind if it stopped before TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Save(const std::string& name, const std::string& bytes) {
        const fs::path path = dir / name;
        // The stream is binary, so "\r\n" stays two bytes, and the temporary stream is closed at
        // the end of this statement, so the file is complete before any read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir;
};

// The real calls, but reads that fail, are interrupted, come a byte at a time, or a size that
// tells less than the file holds (a file that grows while it is read).
class OddCalls : public FileCalls {
  public:
    // Each value selects one misbehaviour; every call it does not touch goes through to the real
    // FileCalls.
    enum Odd { ReadFails, Interrupted, ByteAtATime, Grows, FstatFails, OpenRefused };
    explicit OddCalls(Odd odd) : odd_(odd) {}
    int Open(const char* path, int flags, mode_t mode) override {
        return odd_ == OpenRefused ? Fail(EACCES) : FileCalls::Open(path, flags, mode);
    }
    int Fstat(int fd, struct stat* st) override {
        if (odd_ == FstatFails) return Fail(EIO);
        const int result = FileCalls::Fstat(fd, st);
        // The real fstat runs, then the size is set to 1, so the reader is told of one byte while
        // the file holds 300 and must stop at Limit by counting what it read.
        if (odd_ == Grows) st->st_size = 1;
        return result;
    }
    ssize_t Read(int fd, void* data, size_t size) override {
        // The count includes failing calls: ReadFails fails the second call, after one read has
        // worked, and Interrupted fails only the first, with EINTR.
        ++reads_;
        if (odd_ == ReadFails && reads_ == 2) return Fail(EIO);
        if (odd_ == Interrupted && reads_ == 1) return Fail(EINTR);
        // ByteAtATime asks for at most 1 byte per call, so the 10-byte small file comes in over
        // several reads and must still be joined whole.
        return FileCalls::Read(fd, data, odd_ == ByteAtATime ? std::min<size_t>(size, 1) : size);
    }

  private:
    // Setting errno before returning -1 copies what a failing system call does, so the reader can
    // report the code in FileRead::error.
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    Odd odd_;
    int reads_ = 0;
};

} // namespace

TEST_F(BoundedRead, ReadsRegularFilesUpToTheLimit) {
    const std::string small = "\"A\",30,3\r\n", full(Limit, 'f'), over = std::string(Limit, 'o') + "and more";
    // Appending "/below" to a regular file's path makes a path that runs through a file, which the
    // table expects as Missing.
    const std::string pathThroughFile = Save("a file", "x") + "/below";
    fs::create_directory(dir / "a folder");
    ASSERT_EQ(mkfifo((dir / "a pipe").c_str(), 0600), 0); // no writer: opening must not wait for one

    struct Case {
        const char* what;
        std::string path;
        OverLimit overLimit;
        FileRead::Outcome outcome;
        std::string bytes;
    };
    // "over" is saved twice with the same bytes, so both cases read the same 108-byte file.
    const Case cases[] = {
        {"a small file", Save("small", small), OverLimit::Refuse, FileRead::Whole, small},
        {"an empty file", Save("empty", ""), OverLimit::Refuse, FileRead::Whole, ""},
        {"a file of the limit", Save("full", full), OverLimit::Refuse, FileRead::Whole, full},
        {"over the limit, kept", Save("over", over), OverLimit::KeepStart, FileRead::TooLarge,
         std::string(Limit, 'o')},
        {"over the limit, refused", Save("over", over), OverLimit::Refuse, FileRead::TooLarge, ""},
        {"missing", (dir / "missing").string(), OverLimit::KeepStart, FileRead::Missing, ""},
        {"below a file", pathThroughFile, OverLimit::KeepStart, FileRead::Missing, ""},
        {"a folder", (dir / "a folder").string(), OverLimit::KeepStart, FileRead::NotRegular, ""},
        {"a pipe", (dir / "a pipe").string(), OverLimit::KeepStart, FileRead::NotRegular, ""},
        {"a device", "/dev/zero", OverLimit::KeepStart, FileRead::NotRegular, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileCalls calls;
        const FileRead read = ReadRegularFile(calls, c.path, Limit, c.overLimit);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

TEST_F(BoundedRead, FailingOrOddCallsThroughTheSeam) {
    const std::string small = Save("small", "\"A\",30,3\r\n");
    const std::string big = Save("big", std::string(3 * Limit, 'b')); // more than one read's worth

    struct Case {
        const char* what;
        OddCalls::Odd odd;
        std::string path;
        OverLimit overLimit;
        FileRead::Outcome outcome;
        std::string bytes;
        int error;
    };
    const Case cases[] = {
        {"open refused", OddCalls::OpenRefused, small, OverLimit::KeepStart, FileRead::CannotOpen, "",
         EACCES},
        {"fstat fails", OddCalls::FstatFails, small, OverLimit::KeepStart, FileRead::CannotRead, "", EIO},
        {"a read fails after one that worked", OddCalls::ReadFails, small, OverLimit::KeepStart,
         FileRead::CannotRead, "", EIO},
        {"an interrupted read is tried again", OddCalls::Interrupted, small, OverLimit::Refuse,
         FileRead::Whole, "\"A\",30,3\r\n", 0},
        {"a byte at a time", OddCalls::ByteAtATime, small, OverLimit::Refuse, FileRead::Whole,
         "\"A\",30,3\r\n", 0},
        {"grown past the limit, kept", OddCalls::Grows, big, OverLimit::KeepStart, FileRead::TooLarge,
         std::string(Limit, 'b'), 0},
        {"grown past the limit, refused", OddCalls::Grows, big, OverLimit::Refuse, FileRead::TooLarge, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OddCalls calls(c.odd);
        const FileRead read = ReadRegularFile(calls, c.path, Limit, c.overLimit);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.bytes, c.bytes);
        // Cases that end without a failing call expect an error of 0.
        EXPECT_EQ(read.error, c.error);
    }
}
