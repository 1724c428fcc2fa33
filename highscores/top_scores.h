// The top-scores file TopScores.txt and the rules of the table of the fifteen best results:
// reading, the entry test, the insert rule and a save that never loses the previous file.
#pragma once

#include "shell/module1.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quonder {

// The reader looks at no more than this many bytes of the file; the rest is never read.
constexpr std::size_t MaxTopScoresFileBytes = 64 * 1024;
// Names are kept to this many bytes of UTF-8 (whole characters) when read and written, so that
// any table the game writes stays well within what the reader reads.
constexpr std::size_t MaxTopScoreNameBytes = 256;

// Where the table is kept. Chosen once at start by ChooseTopScoresPlace.
struct TopScoresPlace {
    std::string Path;          // the file that is read and written
    std::string SeedPath;      // read instead while Path does not exist yet; "" for none
    bool CreateFolder = false; // a save first creates Path's folder (and its parents) when missing
    bool operator==(const TopScoresPlace&) const = default;
};

// What the choice of the place needs to know of the system.
struct PlaceFacts {
    std::string ProgramFolder;          // the program's folder, no trailing '/'
    bool ProgramFolderWritable = false; // can the player create and replace files there?
    std::string XdgDataHome;            // $XDG_DATA_HOME, "" when unset
    std::string Home;                   // $HOME, "" when unset
};

// The program's folder + "/TopScores.txt" when the player can write there; otherwise
// $XDG_DATA_HOME/quonder/TopScores.txt (~/.local/share/quonder/ when unset or not absolute),
// created on the first save and seeded from the program folder's copy until then.
TopScoresPlace ChooseTopScoresPlace(const PlaceFacts& facts);
// The same with the facts of the running system, for the program's start-up.
TopScoresPlace ChooseTopScoresPlace(const std::string& programFolder);

// The table that the file's bytes hold. Never fails: what cannot be read stays an empty place.
TopScoreTable ParseTopScores(std::string_view bytes);
// The file's bytes for a table: fifteen lines "name",score,level CR LF.
std::string FormatTopScores(const TopScoreTable& table);
// A name as the file can hold it: '"' becomes '\'', CR and LF become blanks, and no more than
// MaxTopScoreNameBytes are kept.
std::string WritableName(std::string_view name);

// Reads the file into m.TopScores, replacing all fifteen entries. A missing or unreadable file
// gives fifteen empty places. While the table holds results that the last save could not write
// (m.TopScoresUnsaved), the table in memory is kept instead: it is the newer one.
void LoadScores(Module1& m, const TopScoresPlace& place);
// Reads the file, then: does m.Score beat the fifteenth score (strictly)?
bool IsNewHighScore(Module1& m, const TopScoresPlace& place);
// Puts a result into m.TopScores below every equal score; the old fifteenth entry is dropped.
void InsertScore(Module1& m, int32_t score, const std::string& name, int16_t level);

// The system calls a save makes, so that tests can make any step fail.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);
};

// Writes m.TopScores to the file: a temporary file in the same folder, flushed to disk, then
// renamed over the old one. Returns false when any step fails; the old file is then left as it
// was and no temporary file stays behind (a failure to flush the folder after the rename also
// returns false, with the new table already in place). Sets m.TopScoresUnsaved to the failure.
bool SaveScores(Module1& m, const TopScoresPlace& place);
bool SaveScores(Module1& m, const TopScoresPlace& place, FileCalls& calls);

} // namespace quonder
