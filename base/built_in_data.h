// What the program tells the kernel about large read-only data built into it (the fonts, the
// packed pictures), so that only the pages it reads stay in its memory. Hints only: the data reads
// the same whatever the kernel does with them, and a hint the kernel refuses changes nothing.
#pragma once

#include <cstddef>

namespace quonder {

// The data is read a little at a time, in no order (a font's outlines, glyph by glyph): a page
// read brings in that page alone, not its neighbours as a sequential read would.
void ReadAtRandom(const void* data, std::size_t size);

// The data is not needed again soon (packed pictures, once unpacked): the pages wholly inside it
// leave the process's memory, to be read again from the program's file if ever touched.
void LetGo(const void* data, std::size_t size);

} // namespace quonder
