// The top-scores file TopScores.txt and the rules of the table of the fifteen best results:
// reading, the entry test, the insert rule and a save that never loses the previous file.
#pragma once

#include "base/file_replace.h"
#include "state/module1.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quonder {

// The reader looks at no more than this many bytes of the file; the rest is never read.
constexpr std::size_t MaxTopScoresFileBytes = 64 * 1024;
// Names are kept to this many bytes of UTF-8 (whole characters) when read and written, so that
// any table the game writes stays well within what the reader reads.
constexpr std::size_t MaxTopScoreNameBytes = 256;

// Where the table is kept. Chosen once at start by ChooseTopScoresPlace; a save that cannot be
// made at Path moves it to FallbackPath for the rest of the run.
struct TopScoresPlace {
    TopScoresPlace(std::string path, std::string seedPath = "", bool createFolder = false,
                   std::string fallbackPath = "")
        : Path(std::move(path)), SeedPath(std::move(seedPath)), CreateFolder(createFolder),
          FallbackPath(std::move(fallbackPath)) {}

    std::string Path;         // the file that is read and written; "" for none (kept in memory)
    std::string SeedPath;     // read instead while Path does not exist yet; "" for none
    bool CreateFolder;        // a save first creates Path's folder (and its parents) when missing
    std::string FallbackPath; // the player's own file, for results that cannot be saved at Path
    bool operator==(const TopScoresPlace&) const = default;
};

// What the choice of the place needs to know of the system.
struct PlaceFacts {
    std::string ProgramFolder;          // the program's folder, no trailing '/'
    bool ProgramFolderWritable = false; // can the player create and replace files there?
    std::string XdgDataHome;            // $XDG_DATA_HOME, "" when unset
    std::string Home;                   // $HOME, "" when unset
    bool PlayersFileExists = false;     // does the player's own file (see below) exist?
    std::string DataFolder;             // the shipped table's folder (DataFolder()): installed when
                                        // it is neither "" nor the program's folder
};

// The player's own file is $XDG_DATA_HOME/quonder/TopScores.txt (~/.local/share/quonder/ when the
// variable is unset or not absolute). Once it exists it is the table: an earlier save could not
// be made in the program's folder. Otherwise the table is the program's folder + "/TopScores.txt"
// when the player can write there, with the player's file as the fallback; and the player's file
// when the player cannot, created on the first save and seeded from the program folder's copy
// until then. An installed game (a DataFolder apart from the program) never writes under its
// prefix, whoever runs it: the table is always the player's file, seeded from the shipped one
// (without a home, the results stay in memory).
TopScoresPlace ChooseTopScoresPlace(const PlaceFacts& facts);
// The same with the facts of the running system, for the program's start-up; `dataFolder` is
// DataFolder(programFolder, ...).
TopScoresPlace ChooseTopScoresPlace(const std::string& programFolder, const std::string& dataFolder);

// The table that the file's bytes hold. Never fails: what cannot be read stays an empty place.
// `cut`, when given, tells whether the table holds less than the bytes do: bytes beyond
// MaxTopScoresFileBytes, or a name longer than MaxTopScoreNameBytes, were left out.
TopScoreTable ParseTopScores(std::string_view bytes, bool* cut = nullptr);
// The file's bytes for a table: fifteen lines "name",score,level CR LF.
std::string FormatTopScores(const TopScoreTable& table);
// A name as the file can hold it: '"' becomes '\'', CR and LF become blanks, and no more than
// MaxTopScoreNameBytes are kept.
std::string WritableName(std::string_view name);

// Reads the file into m.TopScores, replacing all fifteen entries, then puts in the results that
// no save could write yet (m.TopScoresUnsaved). A missing or unreadable file gives fifteen empty
// places.
void LoadScores(Module1& m, const TopScoresPlace& place);
// Reads the file, then: does m.Score beat the fifteenth score (strictly)?
bool IsNewHighScore(Module1& m, const TopScoresPlace& place);
// Puts a result into m.TopScores below every equal score; the old fifteenth entry is dropped.
void InsertScore(Module1& m, int32_t score, const std::string& name, int16_t level);

// Saves a new result as one step, so that no result saved since the table was read is lost (two
// copies of the game may share a folder): locks the file's lock file (Path + ".lock", which stays,
// held with flock only during the save), reads the file as it is now, puts the result and any
// unsaved ones in by the insert rule, writes the table to Path + ".tmp", flushes it to disk,
// renames it over the file, flushes the folder and unlocks. A temporary file left by a save that
// was killed is overwritten by the next one. m.TopScores then holds the table as saved.
//
// A file that exists but cannot be read whole (no permission, an I/O error, not a regular file,
// longer than MaxTopScoresFileBytes, a name the reader had to cut) is never replaced: it keeps
// every byte. When the file cannot be read or the save at Path fails, the save goes to
// place.FallbackPath, seeded from what can be read, and `place` moves there: later reads, and
// later starts (see ChooseTopScoresPlace), use the player's file. When no place can be written,
// the result stays in memory (m.TopScoresUnsaved) and goes to the file with the next save that
// works. Returns true when the result is in a file flushed to disk. A folder that cannot be
// flushed after the rename returns false, with the result in the file all the same.
bool SaveScores(Module1& m, TopScoresPlace& place, const TopScoreEntry& result);
bool SaveScores(Module1& m, TopScoresPlace& place, const TopScoreEntry& result, FileCalls& calls);

} // namespace quonder
