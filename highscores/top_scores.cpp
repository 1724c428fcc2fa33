// The top-scores file TopScores.txt: its reader and writer, the table's rules, and the choice
// of the file's place at start-up.
#include "highscores/top_scores.h"

#include "base/bounded_read.h"
#include "base/cp1252.h"
#include "base/file_replace.h"
#include "base/program_folder.h"
#include "base/utf8.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quonder {

namespace {

const std::string FileName = "TopScores.txt";

// ---- The place ----

// $XDG_DATA_HOME/quonder/TopScores.txt, ~/.local/share/quonder/ when the variable is unset or not
// absolute; "" without either.
std::string PlayersFile(const std::string& xdgDataHome, const std::string& home) {
    const std::string dataHome = PlayersFolder(xdgDataHome, home, ".local/share");
    return dataHome.empty() ? "" : dataHome + "/quonder/" + FileName;
}

// ---- Reading ----

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Walks the file's bytes field by field. A comma or a line end (CR LF, CR or LF) ends a field.
class FieldReader {
  public:
    explicit FieldReader(std::string_view bytes) : s_(bytes) {}

    // Skips blanks and empty lines before a record; false at the end of the bytes.
    bool StartRecord() {
        while (p_ < s_.size() && (IsBlank(s_[p_]) || IsLineEnd(s_[p_])))
            ++p_;
        return p_ < s_.size();
    }

    // The next field's text. A field that starts with a double quote runs to the next double
    // quote (commas and blanks included) or, when the line holds none, to the line's end;
    // anything between the closing quote and the comma or line end is ignored. An unquoted
    // field loses the blanks around it.
    std::string_view Next() {
        while (p_ < s_.size() && IsBlank(s_[p_]))
            ++p_;
        std::string_view text;
        if (p_ < s_.size() && s_[p_] == '"') {
            const std::size_t start = ++p_;
            while (p_ < s_.size() && s_[p_] != '"' && !IsLineEnd(s_[p_]))
                ++p_;
            text = s_.substr(start, p_ - start);
            if (p_ < s_.size() && s_[p_] == '"')
                while (p_ < s_.size() && s_[p_] != ',' && !IsLineEnd(s_[p_]))
                    ++p_;
        } else {
            const std::size_t start = p_;
            while (p_ < s_.size() && s_[p_] != ',' && !IsLineEnd(s_[p_]))
                ++p_;
            text = Trim(s_.substr(start, p_ - start));
        }
        SkipDelimiter();
        return text;
    }

  private:
    void SkipDelimiter() {
        if (p_ >= s_.size()) return;
        if (s_[p_] == ',') {
            ++p_;
        } else if (s_[p_] == '\r') {
            ++p_;
            if (p_ < s_.size() && s_[p_] == '\n') ++p_;
        } else if (s_[p_] == '\n') {
            ++p_;
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

// A decimal integer with an optional leading minus, held to [lo, hi]. Anything else reads as 0.
template <typename T> T ParseNumber(std::string_view text) {
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return 0;
    constexpr int64_t Beyond = int64_t{std::numeric_limits<T>::max()} + 1;
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        if (magnitude < Beyond) magnitude = magnitude * 10 + (c - '0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// A name as UTF-8 text: well-formed UTF-8 stays as it is; any other byte is taken as a
// Windows-1252 character, the code page of older copies of the file. Whole characters are kept
// up to MaxTopScoreNameBytes; `cut` is set when some had to be left out.
std::string NameText(std::string_view bytes, bool& cut) {
    std::string out;
    std::string character;
    while (!bytes.empty()) {
        const Utf8Char read = ReadUtf8(bytes, 0);
        const std::size_t length = read.valid ? read.length : 0;
        character.clear();
        if (length > 0) {
            character = bytes.substr(0, length);
        } else {
            const auto b = static_cast<unsigned char>(bytes.front());
            AppendUtf8(character, FromCp1252(b, Cp1252Undefined::Replacement));
        }
        if (out.size() + character.size() > MaxTopScoreNameBytes) {
            cut = true;
            break;
        }
        out += character;
        bytes.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

// ---- Files ----

// Partial: read, but longer than MaxTopScoresFileBytes (the bytes are the first ones).
enum class ReadOutcome { Read, Partial, Missing, Unreadable };

// Reads at most MaxTopScoresFileBytes of a regular file, telling whether that was all of it.
// Anything else (a folder, a pipe, a device) is unreadable, so that reading can
// neither block nor run on forever.
ReadOutcome ReadCapped(FileCalls& calls, const std::string& path, std::string& out) {
    FileRead read = ReadRegularFile(calls, path, MaxTopScoresFileBytes, OverLimit::KeepStart);
    out = std::move(read.bytes);
    if (read.outcome == FileRead::Whole) return ReadOutcome::Read;
    if (read.outcome == FileRead::TooLarge) return ReadOutcome::Partial;
    return read.outcome == FileRead::Missing ? ReadOutcome::Missing : ReadOutcome::Unreadable;
}

// The lock of one save: flock on the lock file beside the table, released when it goes out of
// scope (or when the process dies). The lock file itself stays.
class SaveLock {
  public:
    SaveLock(FileCalls& calls, const std::string& path)
        : file_(calls, calls.Open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)) {
        if (file_.Fd() < 0) return;
        int result;
        while ((result = calls.Flock(file_.Fd(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        held_ = result == 0;
    }
    bool Held() const { return held_; }

  private:
    FileDescriptor file_;
    bool held_ = false;
};

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates a folder and its missing parents.
bool MakeFolders(FileCalls& calls, const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!IsFolder(part) && calls.Mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    return IsFolder(folder);
}

void Insert(TopScoreTable& table, const TopScoreEntry& result) {
    int place = 1;
    while (place <= TopScoreCount && table(place).Score >= result.Score)
        ++place;
    if (place > TopScoreCount) return;
    for (int i = TopScoreCount; i > place; --i)
        table(i) = table(i - 1);
    table(place) = result;
}

// The table at a place: its file, or the seed while the file is missing. Partial also when a
// record of the file had to be cut.
ReadOutcome ReadTable(FileCalls& calls, const TopScoresPlace& place, TopScoreTable& table) {
    std::string bytes;
    ReadOutcome outcome = ReadCapped(calls, place.Path, bytes);
    if (outcome == ReadOutcome::Missing && !place.SeedPath.empty()) ReadCapped(calls, place.SeedPath, bytes);
    bool cut = false;
    table = ParseTopScores(bytes, &cut);
    if (outcome == ReadOutcome::Read && cut) outcome = ReadOutcome::Partial;
    return outcome;
}

// One save at one place, under its lock: the file as it is now, with the results put in,
// written beside it and renamed over it. A file that cannot be read whole is left alone.
ReplaceOutcome SaveAt(const TopScoresPlace& place, const std::vector<TopScoreEntry>& results,
                      FileCalls& calls, TopScoreTable& table) {
    if (place.Path.empty()) return ReplaceOutcome::Failed;
    const std::string folder = FolderOf(place.Path);
    if (place.CreateFolder && !MakeFolders(calls, folder)) return ReplaceOutcome::Failed;
    const SaveLock lock(calls, place.Path + ".lock");
    if (!lock.Held()) return ReplaceOutcome::Failed;
    const ReadOutcome read = ReadTable(calls, place, table);
    if (read == ReadOutcome::Unreadable || read == ReadOutcome::Partial) return ReplaceOutcome::Failed;
    for (const TopScoreEntry& result : results)
        Insert(table, result);
    return ReplaceFile(place.Path, FormatTopScores(table), place.Path + ".tmp", calls);
}

} // namespace

// ---- The place ----

TopScoresPlace ChooseTopScoresPlace(const PlaceFacts& facts) {
    const std::string inProgramFolder = facts.ProgramFolder + "/" + FileName;
    const std::string players = PlayersFile(facts.XdgDataHome, facts.Home);
    if (!facts.DataFolder.empty() && facts.DataFolder != facts.ProgramFolder)
        return {players, facts.DataFolder + "/" + FileName, true, ""}; // installed
    if (players.empty()) return {inProgramFolder, "", false, ""}; // when unwritable, kept in memory
    if (facts.ProgramFolderWritable && !facts.PlayersFileExists) return {inProgramFolder, "", false, players};
    return {players, inProgramFolder, true, ""};
}

TopScoresPlace ChooseTopScoresPlace(const std::string& programFolder, const std::string& dataFolder) {
    const std::string probe = programFolder.empty() ? "/" : programFolder;
    const std::string xdgDataHome = EnvOrEmpty("XDG_DATA_HOME"), home = EnvOrEmpty("HOME");
    const std::string players = PlayersFile(xdgDataHome, home);
    struct stat st {};
    return ChooseTopScoresPlace(PlaceFacts{programFolder, ::access(probe.c_str(), W_OK | X_OK) == 0,
                                           xdgDataHome, home,
                                           !players.empty() && ::lstat(players.c_str(), &st) == 0,
                                           dataFolder});
}

// ---- Reading and writing ----

TopScoreTable ParseTopScores(std::string_view bytes, bool* cut) {
    bool shortened = bytes.size() > MaxTopScoresFileBytes;
    bytes = bytes.substr(0, MaxTopScoresFileBytes);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3); // a byte order mark
    TopScoreTable table;
    FieldReader reader(bytes);
    for (int i = 1; i <= TopScoreCount && reader.StartRecord(); ++i) {
        TopScoreEntry& entry = table(i);
        entry.Name = NameText(reader.Next(), shortened);
        entry.Score = ParseNumber<int32_t>(reader.Next());
        entry.Level = ParseNumber<int16_t>(reader.Next());
    }
    if (cut) *cut = shortened;
    return table;
}

std::string WritableName(std::string_view name) {
    std::string out(Utf8Prefix(name, MaxTopScoreNameBytes));
    for (char& c : out) {
        if (c == '"') c = '\'';
        if (IsLineEnd(c)) c = ' ';
    }
    return out;
}

std::string FormatTopScores(const TopScoreTable& table) {
    std::string out;
    for (int i = 1; i <= TopScoreCount; ++i) {
        const TopScoreEntry& entry = table(i);
        out += '"';
        out += WritableName(entry.Name);
        out += "\",";
        out += std::to_string(entry.Score);
        out += ',';
        out += std::to_string(entry.Level);
        out += "\r\n";
    }
    return out;
}

// ---- The table ----

void LoadScores(Module1& m, const TopScoresPlace& place) {
    FileCalls calls;
    ReadTable(calls, place, m.TopScores);
    for (const TopScoreEntry& result : m.TopScoresUnsaved)
        Insert(m.TopScores, result);
}

bool IsNewHighScore(Module1& m, const TopScoresPlace& place) {
    LoadScores(m, place);
    return m.Score > m.TopScores(TopScoreCount).Score;
}

void InsertScore(Module1& m, int32_t score, const std::string& name, int16_t level) {
    Insert(m.TopScores, TopScoreEntry{name, score, level});
}

// ---- Saving ----

bool SaveScores(Module1& m, TopScoresPlace& place, const TopScoreEntry& result) {
    FileCalls calls;
    return SaveScores(m, place, result, calls);
}

bool SaveScores(Module1& m, TopScoresPlace& place, const TopScoreEntry& result, FileCalls& calls) {
    m.TopScoresUnsaved.push_back(result);
    TopScoreTable table;
    ReplaceOutcome step = SaveAt(place, m.TopScoresUnsaved, calls, table);
    if (step == ReplaceOutcome::Failed && !place.FallbackPath.empty()) {
        const TopScoresPlace players{place.FallbackPath, place.Path, true, ""};
        step = SaveAt(players, m.TopScoresUnsaved, calls, table);
        if (step != ReplaceOutcome::Failed) place = players;
    }
    if (step == ReplaceOutcome::Failed) { // kept in memory: the table as last read, with the result
        Insert(m.TopScores, result);
        return false;
    }
    m.TopScores = table;
    m.TopScoresUnsaved.clear();
    return step == ReplaceOutcome::Flushed;
}

} // namespace quonder
