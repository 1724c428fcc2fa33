// Helpers the top-scores tests share: a throw-away folder for the file, its bytes, and tables
// written out by their first entries.
#pragma once

#include "highscores/top_scores.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quonder {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quonder-scores-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name = "") const { return name.empty() ? path_ : path_ + "/" + name; }
    // The top-scores file in this folder: no seed file, no folder to create.
    TopScoresPlace Place() const { return {Path("TopScores.txt")}; }

  private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A table whose first entries are the given ones, the rest empty places.
inline TopScoreTable Table(std::initializer_list<TopScoreEntry> entries) {
    TopScoreTable table;
    int i = 1;
    for (const auto& entry : entries)
        table(i++) = entry;
    return table;
}

} // namespace quonder
