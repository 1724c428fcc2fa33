// The bounded read of a regular file: open without waiting, fstat, then reads into a buffer that
// grows up to the limit.
#include "base/bounded_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

namespace quonder {

FileRead ReadRegularFile(FileCalls& calls, const std::string& path, std::size_t maxBytes,
                         OverLimit overLimit) {
    FileRead read;
    // Every failure goes through here, so `bytes` is empty on any failing outcome.
    const auto fail = [&read](FileRead::Outcome outcome, int error) {
        read.outcome = outcome;
        read.error = error;
        read.bytes.clear();
        return std::move(read);
    };
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. Such files are only refused after the fstat.
    FileDescriptor file(calls, calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0));
    if (file.Fd() < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::CannotOpen, errno);
    struct stat st {};
    if (calls.Fstat(file.Fd(), &st) != 0) return fail(FileRead::CannotRead, errno);
    if (!S_ISREG(st.st_mode)) return fail(FileRead::NotRegular, 0);
    // A negative size counts as 0.
    const auto announced = static_cast<std::uintmax_t>(std::max<off_t>(st.st_size, 0));
    if (announced > maxBytes && overLimit == OverLimit::Refuse) return fail(FileRead::TooLarge, 0);

    // One byte past the limit tells a file over it, unless its size has told already.
    const std::size_t want =
        announced > maxBytes || maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
    std::string& out = read.bytes;
    // One spare byte past the announced size lets the read that finds the end run without growing
    // the buffer.
    out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(announced + 1, want)));
    std::size_t filled = 0;
    while (filled < want) {
        // The buffer doubles, starting from at least 64 KiB, but never past `want`.
        if (filled == out.size()) out.resize(std::min(want, std::max<std::size_t>(2 * filled, 64 * 1024)));
        const ssize_t n = calls.Read(file.Fd(), out.data() + filled, out.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(FileRead::CannotRead, errno);
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    // A file announced over the limit counts as TooLarge even when fewer bytes than the limit
    // arrived but exactly maxBytes did.
    if (filled > maxBytes || (filled == maxBytes && announced > maxBytes)) {
        if (overLimit == OverLimit::Refuse) return fail(FileRead::TooLarge, 0);
        read.outcome = FileRead::TooLarge;
        out.resize(maxBytes);
    } else {
        read.outcome = FileRead::Whole;
        out.resize(filled);
    }
    return read;
}

} // namespace quonder
