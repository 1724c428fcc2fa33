// Replacing a file whole: the bytes go to a temporary file beside it, which is flushed to disk and
// renamed over it, so that a write that fails or is cut short never spoils the old file.
#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace quonder {

// The system calls that file reading and writing make, so that tests can make any step fail.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Fstat(int fd, struct stat* st);
    virtual ssize_t Read(int fd, void* data, size_t size);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Flock(int fd, int operation);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);
};

// An open file, closed at the end of its scope unless closed before.
class FileDescriptor {
  public:
    FileDescriptor(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) calls_.Close(fd_);
    }
    int Fd() const { return fd_; }
    // Closes it now; false when the close reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.Close(fd) == 0;
    }

  private:
    FileCalls& calls_;
    int fd_;
};

// The folder a path lies in: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

enum class ReplaceOutcome {
    Flushed,   // the file holds the bytes, on disk
    Unflushed, // the file holds the bytes, but its folder could not be flushed: a crash may undo it
    Failed,    // the file is as it was, and no temporary file is left
};

// Writes the bytes to `tempPath` (a name in the same folder as `path`; a file left there by a
// write that was killed is overwritten), flushes it, renames it over `path` and flushes the folder.
ReplaceOutcome ReplaceFile(const std::string& path, std::string_view bytes, const std::string& tempPath,
                           FileCalls& calls);
// The same with the system's own calls and path + ".part" as the temporary name; true unless
// Failed.
bool ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace quonder
