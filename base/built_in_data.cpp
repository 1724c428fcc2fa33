// The kernel hints on built-in read-only data: madvise on the whole pages inside it.
#include "base/built_in_data.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace quonder {

namespace {

void Advise(const void* data, std::size_t size, int advice) {
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + page - 1) / page * page, last = (begin + size) / page * page;
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, advice);
}

} // namespace

void ReadAtRandom(const void* data, std::size_t size) {
    Advise(data, size, MADV_RANDOM);
}

void LetGo(const void* data, std::size_t size) {
    Advise(data, size, MADV_DONTNEED);
}

} // namespace quonder
