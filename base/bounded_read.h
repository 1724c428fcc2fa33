// Reading a regular file whole, up to a limit: it is opened without waiting, and anything else (a
// folder, a pipe, a device) is refused before a byte is read, so that a read can neither block nor
// run on forever.
#pragma once

#include "base/file_replace.h"

#include <cstddef>
#include <string>

namespace quonder {

// What to do with a file larger than the limit.
enum class OverLimit {
    KeepStart, // read it up to the limit
    Refuse,    // keep none of it; one whose size says so from the start is not read at all
};

struct FileRead {
    enum Outcome {
        Whole,      // `bytes` holds the whole file
        TooLarge,   // the file holds more than the limit: `bytes` holds its start up to the limit
                    // (OverLimit::KeepStart) or nothing (OverLimit::Refuse)
        Missing,    // nothing at the path, or a part of the path is no folder
        CannotOpen, // something is at the path but cannot be opened: `error` tells why
        NotRegular, // a folder, a pipe, a device...
        CannotRead, // fstat or a read failed: `error` tells why
    };
    Outcome outcome = Missing;
    std::string bytes; // empty unless Whole or TooLarge
    int error = 0;     // the errno of the call that failed (Missing, CannotOpen, CannotRead)
};

// Reads the regular file at `path`, no more than `maxBytes` of it, through `calls`. A file that
// grows past the limit while it is read is TooLarge too.
FileRead ReadRegularFile(FileCalls& calls, const std::string& path, std::size_t maxBytes,
                         OverLimit overLimit);

} // namespace quonder
