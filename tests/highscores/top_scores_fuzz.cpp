// Fuzzes the top-scores reader: any bytes give a table, and the file written for that table is
// read back as the same table and written again byte for byte.
#include "highscores/top_scores.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quonder;
    const TopScoreTable table = ParseTopScores(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = FormatTopScores(table);
    std::size_t lines = 0;
    for (std::size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2))
        ++lines;
    if (lines != TopScoreCount || !written.ends_with("\r\n")) std::abort();
    if (FormatTopScores(ParseTopScores(written)) != written) std::abort();
    return 0;
}
