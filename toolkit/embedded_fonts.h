// The font files built into the program (Liberation Sans, SIL Open Font License; see README.md).
// Their bytes are generated into sources at build time by cmake/embed_file.cmake.
#pragma once

#include <cstddef>

namespace quonder::embedded {
extern const unsigned char kLiberationSansRegular[];
extern const std::size_t kLiberationSansRegular_size;
extern const unsigned char kLiberationSansBold[];
extern const std::size_t kLiberationSansBold_size;
} // namespace quonder::embedded
