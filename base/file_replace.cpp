// Replacing a file by a temporary file, fsync and rename, through the file-call seam.
#include "base/file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quonder {

// These are thin virtual wrappers over the system calls, so a test can override any one of them.
int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int FileCalls::Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
ssize_t FileCalls::Read(int fd, void* data, size_t size) {
    return ::read(fd, data, size);
}
ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Close(int fd) {
    return ::close(fd);
}
int FileCalls::Flock(int fd, int operation) {
    return ::flock(fd, operation);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}
int FileCalls::Mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

// For example, "a/b" gives "a", "name" gives "." and "/x" gives "/"; "a/b/" gives "a/b".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

namespace {

// This loops over short writes and retries on EINTR. A write of 0 bytes counts as failure, so the
// loop cannot spin forever.
bool WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = calls.Write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the temporary file and renames it over the target; the temporary file is removed again
// when any step fails.
bool WriteAndRename(const std::string& path, std::string_view bytes, const std::string& tempPath,
                    FileCalls& calls) {
    // O_TRUNC overwrites a temporary file left by an earlier killed write, and O_NOFOLLOW refuses
    // a symbolic link at that name.
    constexpr int Flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    FileDescriptor temp(calls, calls.Open(tempPath.c_str(), Flags, 0666));
    if (temp.Fd() < 0) return false;
    // The && chain stops at the first failing step. The fsync comes before the rename, so the
    // target name never points at data that has not reached the disk.
    const bool renamed = WriteAll(calls, temp.Fd(), bytes) && calls.Fsync(temp.Fd()) == 0 && temp.Close() &&
                         calls.Rename(tempPath.c_str(), path.c_str()) == 0;
    if (!renamed) {
        // Close sets the descriptor to -1, so a temporary file already closed is not closed twice.
        if (temp.Fd() >= 0) temp.Close();
        calls.Unlink(tempPath.c_str());
    }
    return renamed;
}

bool SyncFolder(FileCalls& calls, const std::string& folder) {
    FileDescriptor dir(calls, calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.Fd() < 0) return false;
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    const bool synced = calls.Fsync(dir.Fd()) == 0 || errno == EINVAL || errno == ENOTSUP;
    // The folder is closed even when its fsync failed.
    return dir.Close() && synced;
}

} // namespace

ReplaceOutcome ReplaceFile(const std::string& path, std::string_view bytes, const std::string& tempPath,
                           FileCalls& calls) {
    if (!WriteAndRename(path, bytes, tempPath, calls)) return ReplaceOutcome::Failed;
    // Once the rename has succeeded, the file already holds the new bytes; a failed folder flush
    // only makes it Unflushed.
    return SyncFolder(calls, FolderOf(path)) ? ReplaceOutcome::Flushed : ReplaceOutcome::Unflushed;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    FileCalls calls;
    // Keeping the temporary name in the same folder keeps the rename on one file system.
    return ReplaceFile(path, bytes, path + ".part", calls) != ReplaceOutcome::Failed;
}

} // namespace quonder
