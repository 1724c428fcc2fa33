// The top-scores table: the insert rule and the entry test, the file's bytes, the reader on
// damaged files, the choice of the file's place, and saves that fail at every step.
#include "highscores/top_scores.h"
#include "tests/support/score_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace quonder;
namespace fs = std::filesystem;

namespace {

// Opens in binary mode and truncates, so the file holds exactly these bytes, CR and LF included.
// Write errors are not checked; each test reads the result back through the code it is testing.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns bare file names in a sorted set, so comparing against an expected set ignores the order
// of the directory listing. Tests compare it with TableAndLock to show that a save leaves no
// temporary file behind. fs::directory_iterator throws if the folder is missing.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Counts this process's open descriptors through the Linux /proc/self/fd listing. The iterator
// holds one descriptor of its own while it runs, but it does so on every call. A count taken
// before a save and one taken after are therefore equal only when the save leaked nothing.
std::size_t OpenFileCount() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Scores 1500, 1400, ..., 100 with names "1500", "1400", ... and level = place.
TopScoreTable Descending() {
    // No two scores are equal and each name is its score in decimal. Names() then shows the order
    // directly, for example "1500 1400 ... 100" for places 1 to 15.
    TopScoreTable table;
    for (int i = 1; i <= TopScoreCount; ++i)
        table(i) = {std::to_string(1600 - 100 * i), 1600 - 100 * i, static_cast<int16_t>(i)};
    return table;
}

// Joins the fifteen names with single spaces and no trailing space. A wrong order then shows up as
// one readable string in the failure message.
std::string Names(const TopScoreTable& table) {
    std::string out;
    for (int i = 1; i <= TopScoreCount; ++i)
        out += table(i).Name + (i < TopScoreCount ? " " : "");
    return out;
}

} // namespace

// ---- The insert rule and the entry test ----

TEST(InsertScore, GoesBelowEveryEqualScoreAndDropsTheOldFifteenth) {
    struct Case {
        const char* what;
        int32_t score;
        std::string names; // the table's names afterwards
    };
    // Traced on Descending(): 1350 lies between 1400 (place 2) and 1300 (place 3), so it takes
    // place 3 and 100 falls off. 1300 equals the third entry and lands at place 4, under it. 150
    // beats only 100 and takes place 15. A score of 100 equals place 15 and must be strictly
    // greater to enter.
    const Case cases[] = {
        {"above entry 1: place 1", 1600, "new 1500 1400 1300 1200 1100 1000 900 800 700 600 500 400 300 200"},
        {"equal to entry 4: place 4, below it", 1300,
         "1500 1400 1300 new 1200 1100 1000 900 800 700 600 500 400 300 200"},
        {"between entries: below the higher one", 1350,
         "1500 1400 new 1300 1200 1100 1000 900 800 700 600 500 400 300 200"},
        {"beats only entry 15: nothing else moves", 150,
         "1500 1400 1300 1200 1100 1000 900 800 700 600 500 400 300 200 new"},
        {"equal to entry 15: no place", 100,
         "1500 1400 1300 1200 1100 1000 900 800 700 600 500 400 300 200 100"},
        {"below entry 15: no place", -7, "1500 1400 1300 1200 1100 1000 900 800 700 600 500 400 300 200 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Module1 per case, so one case's inserted entry cannot leak into the next.
        Module1 m;
        m.TopScores = Descending();
        // Level 9 differs from every level Descending() uses (1 to 15), so the check below shows
        // the level was stored from the argument.
        InsertScore(m, c.score, "new", 9);
        EXPECT_EQ(Names(m.TopScores), c.names);
        for (int i = 1; i <= TopScoreCount; ++i) {
            if (m.TopScores(i).Name == "new") {
                EXPECT_EQ(m.TopScores(i), (TopScoreEntry{"new", c.score, 9}));
            }
        }
    }
}

// The table is not sorted: places 3 to 15 are empty with score 0, yet sit below -3. The new -1
// still goes under 5 and above -3, because -1 > -3 as signed numbers. Read as unsigned, both
// negatives would rank above 5.
TEST(InsertScore, ComparesSignedScores) {
    Module1 m;
    m.TopScores = Table({{"a", 5, 1}, {"b", -3, 1}}); // from an edited file: -3 above empty places
    InsertScore(m, -1, "c", 1);
    EXPECT_EQ(m.TopScores, Table({{"a", 5, 1}, {"c", -1, 1}, {"b", -3, 1}}));
}

// Only a score strictly greater than the file's place-15 score counts. The INT32_MAX and INT32_MIN
// rows check that the comparison holds at both ends of the range.
TEST(IsNewHighScore, StrictlyAboveTheFifteenthScoreOfTheFile) {
    struct Case {
        int32_t fifteenth;
        int32_t score;
        bool expected;
    };
    const Case cases[] = {
        {100, 101, true},
        {100, 100, false},
        {100, 99, false},
        {0, 0, false},
        {0, 1, true},
        {0, -1, false},
        {-5, 0, true},
        {-5, -5, false},
        {INT32_MAX, INT32_MAX, false},
        {INT32_MIN, INT32_MIN + 1, true},
    };
    // One folder serves every case; each case overwrites TopScores.txt with a table whose only set
    // field is place 15's score.
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.fifteenth));
        TopScoreTable table;
        table(15).Score = c.fifteenth;
        WriteBytes(folder.Path("TopScores.txt"), FormatTopScores(table));
        Module1 m;
        m.Score = c.score;
        // With INT32_MIN in memory, every score would pass if memory were used. Only the file's
        // value makes the expected answers come out.
        m.TopScores(15).Score = INT32_MIN; // the test reads the file, not what is in memory
        EXPECT_EQ(IsNewHighScore(m, folder.Place()), c.expected);
        // The check also loads the file into m.TopScores, replacing the table that was in memory.
        EXPECT_EQ(m.TopScores, table);
    }
}

// ---- The file's bytes ----

TEST(TopScoresFile, RecordBytesAreExact) {
    // Each record is a double-quoted name, a signed decimal score and level, and CR LF. Places
    // left empty are written as "",0,0, so the file always has fifteen lines.
    const TopScoreTable table = Table({{"ABC", 12340, 4}, {"", -42, -3}, {"x", INT32_MIN, INT16_MAX}});
    std::string expected = "\"ABC\",12340,4\r\n"
                           "\"\",-42,-3\r\n"
                           "\"x\",-2147483648,32767\r\n";
    // Places 4 through 15 are empty, giving twelve "",0,0 lines after the three set records.
    for (int i = 4; i <= TopScoreCount; ++i)
        expected += "\"\",0,0\r\n";
    EXPECT_EQ(FormatTopScores(table), expected);
}

TEST(TopScoresFile, WriteThenReadGivesTheSameTable) {
    // The names cover commas inside quotes, leading and trailing blanks, the empty name, multibyte
    // UTF-8 and a lone comma. The numbers reach INT32_MAX and INT16_MIN.
    const TopScoreTable table = Table({
        {"a, b,, c", 900, 12},
        {"  blanks  ", 800, 11},
        {"", 700, 10},
        {",", 600, 9},
        {"Zoë 日本", 500, 8},
        {"twelve chars", INT32_MAX, INT16_MIN},
        {"neg", -1, -1},
        {"'single'", 1, 1},
    });
    EXPECT_EQ(ParseTopScores(FormatTopScores(table)), table);

    // A save of a result that does not enter writes the file's table again, in the file's format.
    TempFolder folder;
    // Removing every CR gives an LF-only copy that the reader still accepts. The save below must
    // write CR LF again.
    std::string lfOnly = FormatTopScores(table);
    std::erase(lfOnly, '\r');
    WriteBytes(folder.Path("TopScores.txt"), lfOnly);
    TopScoresPlace place = folder.Place();
    Module1 m;
    // An INT32_MIN result cannot enter the table, yet the save still succeeds and rewrites the
    // file in the writer's format.
    ASSERT_TRUE(SaveScores(m, place, TopScoreEntry{"no place", INT32_MIN, 1}));
    EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(table));
    Module1 again;
    LoadScores(again, place);
    EXPECT_EQ(again.TopScores, table);
}

TEST(TopScoresFile, ADoubleQuoteOrLineEndInANameCannotShiftOtherFields) {
    // The writer swaps each double quote for a single quote and each CR or LF for a space.
    // "two\r\nlines" becomes "two  lines" with two spaces, so a name can never close its quotes
    // early or end a record.
    const TopScoreTable table = Table({{"say \"hi\"", 30, 3}, {"two\r\nlines", 20, 2}, {"\"", 10, 1}});
    const std::string bytes = FormatTopScores(table);
    // 17 bytes: the quoted 8-byte name with its 2 quotes is 10, ",30,3" is 5 more, and CR LF makes
    // 17.
    EXPECT_EQ(bytes.substr(0, 17), "\"say 'hi'\",30,3\r\n");
    EXPECT_EQ(ParseTopScores(bytes), Table({{"say 'hi'", 30, 3}, {"two  lines", 20, 2}, {"'", 10, 1}}));
}

// ---- Reading what the writer never writes ----

TEST(ParseTopScores, ReadsDamagedFilesSoundly) {
    struct Case {
        const char* what;
        std::string bytes;
        TopScoreTable expected;
    };
    // From these cases, the reader takes fields as a stream. A comma or any line end (CR LF, LF or
    // CR alone) ends a field; every three fields make a record; lines with no field are skipped. A
    // field is trimmed of blanks. A number must be an optional minus and digits, else it reads 0,
    // and it is clamped to its type's range. An unclosed quote runs to its line's end. A leading
    // UTF-8 byte order mark is skipped.
    const Case cases[] = {
        {"empty file", "", {}},
        {"short file: the rest are empty places", "\"A\",30,3\r\n\"B\",20,2\r\n",
         Table({{"A", 30, 3}, {"B", 20, 2}})},
        {"record cut short", "\"A\",30,3\r\n\"B\",20", Table({{"A", 30, 3}, {"B", 20, 0}})},
        {"no final line end", "\"A\",30,3", Table({{"A", 30, 3}})},
        {"LF or CR alone end lines", "\"A\",30,3\n\"B\",20,2\r\"C\",10,1",
         Table({{"A", 30, 3}, {"B", 20, 2}, {"C", 10, 1}})},
        {"records not bound to lines", "\"A\",30,3,\"B\",20,2\r\n", Table({{"A", 30, 3}, {"B", 20, 2}})},
        {"one field per line", "\"A\"\r\n30\r\n3\r\n\"B\"\r\n20\r\n2\r\n",
         Table({{"A", 30, 3}, {"B", 20, 2}})},
        {"empty lines between records", "\r\n\"A\",30,3\r\n\r\n\n  \r\n\"B\",20,2\r\n",
         Table({{"A", 30, 3}, {"B", 20, 2}})},
        {"blanks around fields", "  \"A b\" ,\t30 ,  3  \r\n", Table({{"A b", 30, 3}})},
        {"unquoted name loses its blanks", "  Bob  ,30,3\r\n", Table({{"Bob", 30, 3}})},
        {"quoted name keeps commas and blanks", "\" a, b \",30,3\r\n", Table({{" a, b ", 30, 3}})},
        {"text after the closing quote is ignored", "\"A\"xy z,30,3\r\n", Table({{"A", 30, 3}})},
        {"empty fields", ",,\r\n\"B\",,\r\n", Table({{"", 0, 0}, {"B", 0, 0}})},
        {"not numbers read as 0", "\"A\",abc,x\r\n\"B\",12abc,1.5\r\n\"C\",+5,-\r\n\"D\",--1,- 1\r\n",
         Table({{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}, {"D", 0, 0}})},
        {"quoted numbers", "\"A\",\"30\",\" 3 \"\r\n", Table({{"A", 30, 3}})},
        {"numbers outside their range are held at its ends",
         "\"A\",2147483648,32768\r\n\"B\",-2147483649,-32769\r\n\"C\",99999999999999999999999999,-"
         "99999999999\r\n"
         "\"D\",-2147483648,-32768\r\n\"E\",007,-0\r\n",
         Table({{"A", INT32_MAX, INT16_MAX},
                {"B", INT32_MIN, INT16_MIN},
                {"C", INT32_MAX, INT16_MIN},
                {"D", INT32_MIN, INT16_MIN},
                {"E", 7, 0}})},
        {"unterminated quote ends at its line's end", "\"Ann,5,1\r\n", Table({{"Ann,5,1", 0, 0}})},
        {"unterminated quote at the end of the file", "\"A\",30,3\r\n\"Bo",
         Table({{"A", 30, 3}, {"Bo", 0, 0}})},
        {"byte order mark", "\xEF\xBB\xBF\"A\",30,3\r\n", Table({{"A", 30, 3}})},
        {"UTF-8 names stay", "\"Zoë\",30,3\r\n", Table({{"Zoë", 30, 3}})},
        {"other bytes read as Windows-1252",
         "\"Jos\xE9 \x80\x81\",30,3\r\n\"\xC3\",20,2\r\n\"\xED\xA0\x80\",10,1\r\n",
         Table({{"José €\uFFFD", 30, 3}, {"Ã", 20, 2}, {"í\u00A0€", 10, 1}})},
        {"nothing after the fifteenth record is read",
         [] {
             // Sixteen records with scores 99 down to 84, then stray quotes. The expected table
             // holds only the first fifteen, 99 down to 85, so the sixteenth record and the
             // garbage are never looked at.
             std::string s;
             for (int i = 1; i <= 16; ++i)
                 s += "\"n\"," + std::to_string(100 - i) + ",1\r\n";
             return s + "garbage\"\"\"";
         }(),
         [] {
             TopScoreTable t;
             for (int i = 1; i <= 15; ++i)
                 t(i) = {"n", 100 - i, 1};
             return t;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseTopScores(c.bytes), c.expected);
    }
}

TEST(TopScoresFile, LongNamesAreCutAtACharacterBoundary) {
    // a255 + "b" is exactly MaxTopScoreNameBytes bytes, the longest name kept. Each following case
    // pushes one character across that byte limit.
    const std::string a255(MaxTopScoreNameBytes - 1, 'a');
    std::string e300;
    for (int i = 0; i < 300; ++i)
        e300 += "é";
    // The expected prefix of e300 is MaxTopScoreNameBytes bytes of whole two-byte é characters; no
    // half character is kept.
    const std::string e128 = e300.substr(0, MaxTopScoreNameBytes);
    struct Case {
        const char* what;
        std::string name;
        std::string kept;
        bool utf8; // the writer takes names as UTF-8
    };
    const Case cases[] = {
        {"fits exactly", a255 + "b", a255 + "b", true},
        {"a two-byte character across the cut", a255 + "é", a255, true},
        {"two-byte characters", e300, e128, true},
        {"a Windows-1252 byte that grows to two", a255 + "\xE9", a255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseTopScores("\"" + c.name + "\",1,1")(1).Name, c.kept);
        if (c.utf8) {
            EXPECT_EQ(WritableName(c.name), c.kept);
        }
    }
}

// Three inputs go past the reader's byte cap in different ways: a name with no separator, a record
// that starts after the cap, and a number longer than any range.
TEST(ParseTopScores, ReadsNoMoreThanItsCap) {
    // One endless name: cut, the rest of the bytes unread.
    const TopScoreTable endless = ParseTopScores(std::string(3 * MaxTopScoresFileBytes, 'x'));
    // The whole run of x is one unquoted name, cut to the name limit. Place 2 stays empty because
    // the bytes after the cap are never read as further fields.
    EXPECT_EQ(endless(1).Name.size(), MaxTopScoreNameBytes);
    EXPECT_EQ(endless(2), TopScoreEntry{});
    // Records beyond the cap are not read.
    const std::string padded = std::string(MaxTopScoresFileBytes, '\n') + "\"A\",30,3\r\n";
    EXPECT_EQ(ParseTopScores(padded), TopScoreTable{});
    // A number that runs on is held at the top of its range.
    const std::string digits = "\"A\"," + std::string(2 * MaxTopScoresFileBytes, '9');
    EXPECT_EQ(ParseTopScores(digits)(1).Score, INT32_MAX);
    // Each of those tells that it holds less than the bytes; a name of the longest kept does not.
    for (const std::string& bytes : {std::string(3 * MaxTopScoresFileBytes, 'x'), padded, digits}) {
        bool cut = false;
        ParseTopScores(bytes, &cut);
        EXPECT_TRUE(cut);
    }
    // Starting the flag at true shows that the reader writes false when the name fits exactly,
    // rather than leaving the flag as it was.
    bool cut = true;
    ParseTopScores("\"" + std::string(MaxTopScoreNameBytes, 'x') + "\",1,1", &cut);
    EXPECT_FALSE(cut);
}

// ---- Loading from the file system ----

TEST(LoadScores, AFileThatCannotBeReadGivesFifteenEmptyPlaces) {
    struct Case {
        const char* what;
        const char* file; // in the test's folder
        void (*make)(const std::string& path);
    };
    // Every case leaves a path whose file cannot be read as a table. The FIFO case hangs the test
    // if the load opens the pipe and waits for a writer.
    const Case cases[] = {
        {"missing", "TopScores.txt", [](const std::string&) {}},
        {"inside a missing folder", "gone/TopScores.txt", [](const std::string&) {}},
        {"a folder", "TopScores.txt", [](const std::string& path) { fs::create_directory(path); }},
        {"a pipe, which must not block", "TopScores.txt",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to nowhere", "TopScores.txt",
         [](const std::string& path) { fs::create_symlink("/nonexistent/quonder", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const TopScoresPlace place{folder.Path(c.file)};
        c.make(place.Path);
        Module1 m;
        // The table starts full, so an empty table afterwards shows the failed load cleared it
        // rather than keeping the old entries.
        m.TopScores = Descending();
        LoadScores(m, place);
        EXPECT_EQ(m.TopScores, TopScoreTable{});
    }
}

// Places 2 to 15 end up empty, not kept from Descending(): a load replaces the whole table.
TEST(LoadScores, AShortFileReplacesTheWholeTable) {
    TempFolder folder;
    WriteBytes(folder.Path("TopScores.txt"), "\"A\",30,3\r\n");
    Module1 m;
    m.TopScores = Descending();
    LoadScores(m, folder.Place());
    EXPECT_EQ(m.TopScores, Table({{"A", 30, 3}}));
}

TEST(LoadScores, AHugeFileWithoutLineEndsIsReadOnlyUpToTheCap) {
    TempFolder folder;
    // An opening quote that never closes, over 8 MiB of bytes, with no line end anywhere. The name
    // is cut to the name limit, and score and level are 0 because no further field is reached.
    WriteBytes(folder.Path("TopScores.txt"), "\"" + std::string(8 * 1024 * 1024, 'x'));
    Module1 m;
    LoadScores(m, folder.Place());
    EXPECT_EQ(m.TopScores(1).Name.size(), MaxTopScoreNameBytes);
    EXPECT_EQ(m.TopScores(1).Score, 0);
}

// ---- The file's place ----

TEST(ChooseTopScoresPlace, ThePlayersFileOnceItExistsElseTheProgramFolderWhenWritable) {
    struct Case {
        const char* what;
        PlaceFacts facts;
        TopScoresPlace expected;
    };
    // The player's file is under the home folder's .local/share/quonder. When an absolute
    // XDG_DATA_HOME is set, quonder/TopScores.txt goes under it instead, with a trailing slash not
    // doubled.
    const std::string players = "/home/p/.local/share/quonder/TopScores.txt";
    // In each expected place, the first path is where saves go and the last is the fallback tried
    // when a save there fails. The middle path and flag name the file a missing player's file is
    // seeded from, as the next test shows. An empty first path, for an installed game with no
    // home, means results are never written.
    const Case cases[] = {
        {"writable program folder, the player's file as its fallback",
         {"/opt/q", true, "", "/home/p", false, ""},
         {"/opt/q/TopScores.txt", "", false, players}},
        {"writable program folder, but the player's file exists",
         {"/opt/q", true, "", "/home/p", true, ""},
         {players, "/opt/q/TopScores.txt", true, ""}},
        {"XDG_DATA_HOME",
         {"/opt/q", false, "/x/data", "/home/p", false, ""},
         {"/x/data/quonder/TopScores.txt", "/opt/q/TopScores.txt", true, ""}},
        {"XDG_DATA_HOME with a trailing slash",
         {"/opt/q", true, "/x/data/", "/home/p", false, ""},
         {"/opt/q/TopScores.txt", "", false, "/x/data/quonder/TopScores.txt"}},
        {"XDG_DATA_HOME unset",
         {"/opt/q", false, "", "/home/p", false, ""},
         {players, "/opt/q/TopScores.txt", true, ""}},
        {"XDG_DATA_HOME relative, so ignored",
         {"/opt/q", false, "data", "/home/p", true, ""},
         {players, "/opt/q/TopScores.txt", true, ""}},
        {"no home at all: the program folder, kept in memory if unwritable",
         {"/opt/q", false, "", "", false, ""},
         {"/opt/q/TopScores.txt", "", false, ""}},
        {"no home, writable program folder: no fallback",
         {"/opt/q", true, "", "", false, ""},
         {"/opt/q/TopScores.txt"}},
        {"installed, run by root (who can write there): the player's file all the same",
         {"/usr/games", true, "", "/home/p", false, "/usr/share/games/quonder"},
         {players, "/usr/share/games/quonder/TopScores.txt", true, ""}},
        {"installed, XDG_DATA_HOME",
         {"/usr/games", false, "/x/data", "/home/p", true, "/usr/share/games/quonder"},
         {"/x/data/quonder/TopScores.txt", "/usr/share/games/quonder/TopScores.txt", true, ""}},
        {"installed, no home: read from the shipped table, never written",
         {"/usr/games", true, "", "", false, "/usr/share/games/quonder"},
         {"", "/usr/share/games/quonder/TopScores.txt", true, ""}},
        {"a data folder that is the program's folder: side by side",
         {"/opt/q", true, "", "/home/p", false, "/opt/q"},
         {"/opt/q/TopScores.txt", "", false, players}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseTopScoresPlace(c.facts), c.expected);
    }
}

// The program folder is not writable, so the player's file is chosen and starts out missing. The
// first read and the seed for the save both come from the program folder's copy, which is never
// changed.
TEST(ChooseTopScoresPlace, PlayersCopyIsSeededFromTheProgramFolderAndCreatedOnFirstSave) {
    TempFolder program, home;
    const std::string shipped = FormatTopScores(Table({{"Old", 500, 5}}));
    WriteBytes(program.Path("TopScores.txt"), shipped);
    TopScoresPlace place = ChooseTopScoresPlace(PlaceFacts{program.Path(), false, "", home.Path(), false, ""});
    const TopScoresPlace chosen = place;

    Module1 m;
    m.Score = 700;
    ASSERT_TRUE(IsNewHighScore(m, place)); // read from the program folder's copy
    EXPECT_EQ(m.TopScores(1).Name, "Old");
    // The save creates the folders under home as needed. The place stays as chosen, since the
    // player's file is already its path.
    ASSERT_TRUE(SaveScores(m, place, {"New", 700, 7})); // creates ~/.local/share/quonder/

    EXPECT_EQ(place, chosen);
    EXPECT_EQ(ReadBytes(home.Path(".local/share/quonder/TopScores.txt")),
              FormatTopScores(Table({{"New", 700, 7}, {"Old", 500, 5}})));
    EXPECT_EQ(ReadBytes(program.Path("TopScores.txt")), shipped);
    Module1 later;
    LoadScores(later, place);
    EXPECT_EQ(later.TopScores, m.TopScores);
}

TEST(ChooseTopScoresPlace, AnInstalledGameWithoutAHomeKeepsItsResultsInMemory) {
    TempFolder data, cwd;
    const std::string shipped = FormatTopScores(Table({{"Old", 500, 5}}));
    WriteBytes(data.Path("TopScores.txt"), shipped);
    // With no home and a data folder given, the chosen place has no path to write. The working
    // directory is moved to an empty folder to show that a save does not fall back to a relative
    // path there.
    TopScoresPlace place = ChooseTopScoresPlace(PlaceFacts{"/usr/games", true, "", "", false, data.Path()});
    const fs::path before = fs::current_path();
    fs::current_path(cwd.Path());

    Module1 m;
    m.Score = 700;
    EXPECT_TRUE(IsNewHighScore(m, place)); // read from the shipped table
    EXPECT_FALSE(SaveScores(m, place, {"New", 700, 7}));
    // The directory is restored before the checks, so a failed check does not leave later tests
    // running in the temporary folder.
    fs::current_path(before);
    EXPECT_EQ(m.TopScores, Table({{"New", 700, 7}, {"Old", 500, 5}}));
    EXPECT_EQ(Listing(data.Path()), std::set<std::string>{"TopScores.txt"});
    EXPECT_TRUE(Listing(cwd.Path()).empty());
    EXPECT_EQ(ReadBytes(data.Path("TopScores.txt")), shipped);
}

// ---- Saving under faults ----

namespace {

// Each value names one step of a save to fail or to kill the process at. None leaves every call
// real.
enum class Fault {
    None,
    OpenForReading,
    Read,
    Lock,
    OpenTemp,
    Write,
    ShortWriteThenFull,
    InterruptedWrite,
    Fsync,
    Close,
    Rename,
    SyncFolder,
    KilledInWrite,
    KilledBeforeRename,
};

// The real calls, with one step made to fail for the files whose path starts with `where` ("" for
// all files).
class FaultyCalls : public FileCalls {
  public:
    explicit FaultyCalls(Fault fault, std::string where = "") : fault_(fault), where_(std::move(where)) {}

    int Open(const char* path, int flags, mode_t mode) override {
        const bool hit = std::string_view(path).starts_with(where_);
        // Read-only opens of folders are left out, so OpenForReading fails only file reads and not
        // the folder opened for syncing.
        const bool reading = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY);
        if (hit && fault_ == Fault::OpenForReading && reading) return Fail(EACCES);
        if (hit && fault_ == Fault::OpenTemp && std::string_view(path).ends_with(".tmp")) return Fail(EACCES);
        const int fd = FileCalls::Open(path, flags, mode);
        // Descriptor numbers are remembered at open, because the later calls see only the
        // descriptor, not the path.
        if (fd >= 0 && hit) faulty_.insert(fd);
        if (fd >= 0 && (flags & O_DIRECTORY)) folderFds_.insert(fd);
        return fd;
    }
    ssize_t Read(int fd, void* data, size_t size) override {
        return Hits(fd, Fault::Read) ? Fail(EIO) : FileCalls::Read(fd, data, size);
    }
    int Flock(int fd, int operation) override {
        return Hits(fd, Fault::Lock) ? Fail(ENOLCK) : FileCalls::Flock(fd, operation);
    }
    // writes_ counts every write, hit or not. ShortWriteThenFull writes half on the first call and
    // returns that short count, then fails every later write with ENOSPC. InterruptedWrite fails
    // only the first write with EINTR, so a save that retries it succeeds.
    ssize_t Write(int fd, const void* data, size_t size) override {
        ++writes_;
        if (Hits(fd, Fault::Write)) return Fail(EIO);
        if (Hits(fd, Fault::ShortWriteThenFull))
            return writes_ == 1 ? FileCalls::Write(fd, data, size / 2) : Fail(ENOSPC);
        if (Hits(fd, Fault::InterruptedWrite) && writes_ == 1) return Fail(EINTR);
        if (Hits(fd, Fault::KilledInWrite)) {
            // Half the data reaches the file before the process kills itself, leaving a partly
            // written temporary file for the next save to meet.
            FileCalls::Write(fd, data, size / 2);
            ::raise(SIGKILL);
        }
        return FileCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        // The same fd-based hit test splits on kind: Fsync fails only file descriptors, and
        // SyncFolder fails only folder descriptors.
        const bool folder = folderFds_.count(fd) > 0;
        if ((Hits(fd, Fault::Fsync) && !folder) || (Hits(fd, Fault::SyncFolder) && folder)) return Fail(EIO);
        return FileCalls::Fsync(fd);
    }
    // The real close always runs and both sets forget the descriptor. Nothing leaks when an error
    // is reported, and a reused descriptor number starts clean.
    int Close(int fd) override {
        const bool fail = Hits(fd, Fault::Close);
        folderFds_.erase(fd);
        faulty_.erase(fd);
        const int result = FileCalls::Close(fd);
        return fail ? Fail(EIO) : result;
    }
    // A rename is hit by its destination path. KilledBeforeRename ends the process before the
    // rename runs, so the old table is still in place.
    int Rename(const char* from, const char* to) override {
        const bool hit = std::string_view(to).starts_with(where_);
        if (hit && fault_ == Fault::KilledBeforeRename) ::raise(SIGKILL);
        return hit && fault_ == Fault::Rename ? Fail(EBUSY) : FileCalls::Rename(from, to);
    }

  private:
    // Both conditions must hold: the chosen fault, and a descriptor opened under `where`.
    bool Hits(int fd, Fault fault) const { return fault_ == fault && faulty_.count(fd) > 0; }
    // Sets errno and returns -1, the way a failing system call reports.
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    Fault fault_;
    std::string where_;
    int writes_ = 0;
    std::set<int> faulty_;
    std::set<int> folderFds_;
};

// After any save, finished or failed, the folder holds the table and its lock file; the lock file
// is not removed, and no temporary file stays.
const std::set<std::string> TableAndLock{"TopScores.txt", "TopScores.txt.lock"};

// Descending() with a result put in by the insert rule.
TopScoreTable DescendingWith(const TopScoreEntry& result) {
    Module1 m;
    m.TopScores = Descending();
    InsertScore(m, result.Score, result.Name, result.Level);
    return m.TopScores;
}

} // namespace

// The save reads the file as it is when saving, here written by another copy after the load. The
// result goes into that table, not into the empty table held in memory.
TEST(SaveScores, PutsTheResultIntoTheFileAsItIsNowNotAsItWasRead) {
    TempFolder folder;
    TopScoresPlace place = folder.Place();
    Module1 m;
    LoadScores(m, place);                                                    // no file yet: an empty table
    WriteBytes(folder.Path("TopScores.txt"), FormatTopScores(Descending())); // saved by another copy
    ASSERT_TRUE(SaveScores(m, place, {"New", 1450, 9}));
    EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(DescendingWith({"New", 1450, 9})));
    EXPECT_EQ(m.TopScores, DescendingWith({"New", 1450, 9})); // the table as saved
    EXPECT_EQ(Listing(folder.Path()), TableAndLock);
}

TEST(SaveScores, WhenNoPlaceCanBeWrittenTheOldFileStaysAndTheResultIsKeptInMemory) {
    struct Case {
        const char* what;
        Fault fault;
    };
    // Each fault hits a step before the new table could take the old one's place, and this place
    // has no fallback.
    const Case cases[] = {
        {"the lock cannot be taken", Fault::Lock},
        {"temporary file cannot be created", Fault::OpenTemp},
        {"write error", Fault::Write},
        {"disk full after part of the table", Fault::ShortWriteThenFull},
        {"flush to disk fails", Fault::Fsync},
        {"close reports an error", Fault::Close},
        {"rename fails", Fault::Rename},
    };
    const std::string old = FormatTopScores(Table({{"Old", 500, 5}}));
    const TopScoreEntry result{"New", 1450, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.Path("TopScores.txt"), old);
        TopScoresPlace place = folder.Place(); // no player's file to turn to
        Module1 m;
        m.TopScores = Descending();
        FaultyCalls calls(c.fault);
        // Counted before the save, so any descriptor a failing path leaves open shows up as a
        // difference.
        const std::size_t openFiles = OpenFileCount();
        EXPECT_FALSE(SaveScores(m, place, result, calls));
        EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), old);
        EXPECT_EQ(Listing(folder.Path()), TableAndLock);
        EXPECT_EQ(OpenFileCount(), openFiles);
        EXPECT_EQ(place, folder.Place());
        // With the file unchanged, the result goes into the table in memory, here Descending(),
        // and is also queued in TopScoresUnsaved for a later save.
        EXPECT_EQ(m.TopScores, DescendingWith(result)); // the game goes on with the table in memory
        EXPECT_EQ(m.TopScoresUnsaved, std::vector<TopScoreEntry>{result});
    }
}

// A file that cannot be read is never replaced, and a save that fails in the program's folder goes
// to the player's file, seeded from what can be read; later reads and later starts find it there.
TEST(SaveScores, WhenTheProgramFoldersFileCannotBeReadOrReplacedTheResultGoesToThePlayersFile) {
    struct Case {
        const char* what;
        Fault fault;
        bool folder;   // TopScores.txt is a folder
        bool seedRead; // the program folder's results can be read to seed the player's file
    };
    // In the first three cases the program folder's file cannot be read, so the player's file
    // starts from the result alone. In the last three it can be read, so the result joins
    // Descending().
    const Case cases[] = {
        {"no permission to read", Fault::OpenForReading, false, false},
        {"an I/O error while reading", Fault::Read, false, false},
        {"TopScores.txt is a folder", Fault::None, true, false},
        {"the lock cannot be taken", Fault::Lock, false, true},
        {"disk full", Fault::ShortWriteThenFull, false, true},
        {"the file cannot be replaced", Fault::Rename, false, true},
    };
    const TopScoreEntry result{"New", 1450, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program, data;
        const std::string file = program.Path("TopScores.txt");
        if (c.folder)
            fs::create_directory(file);
        else
            WriteBytes(file, FormatTopScores(Descending()));
        const auto before = Listing(program.Path());
        // With no home and an absolute XDG data folder, the fallback becomes that folder's
        // quonder/TopScores.txt, checked just below.
        TopScoresPlace place = ChooseTopScoresPlace(PlaceFacts{program.Path(), true, data.Path(), "", false, ""});
        const std::string players = data.Path("quonder/TopScores.txt");
        ASSERT_EQ(place.FallbackPath, players);

        Module1 m;
        // Faults hit only paths under the program folder, so the writes to the player's file use
        // real calls and succeed.
        FaultyCalls calls(c.fault, program.Path());
        EXPECT_TRUE(SaveScores(m, place, result, calls));
        const TopScoreTable expected = c.seedRead ? DescendingWith(result) : Table({result});
        EXPECT_EQ(ReadBytes(players), FormatTopScores(expected));
        EXPECT_EQ(m.TopScores, expected);
        EXPECT_TRUE(m.TopScoresUnsaved.empty());
        if (!c.folder) {
            EXPECT_EQ(ReadBytes(file), FormatTopScores(Descending()));
        }
        // Apart from a lock file, a save that falls back must not leave new files, such as a
        // temporary file, in the program folder.
        for (const std::string& name : Listing(program.Path()))
            EXPECT_TRUE(name == "TopScores.txt.lock" || before.count(name)) << name;

        // The save switches the place it was given to the player's file, so later loads and saves
        // in this run use it.
        EXPECT_EQ(place.Path, players);
        Module1 later;
        LoadScores(later, place);
        EXPECT_EQ(later.TopScores, expected);
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        EXPECT_EQ(ChooseTopScoresPlace(program.Path(), program.Path()).Path, players); // the next start
        ::unsetenv("XDG_DATA_HOME");
    }
}

// A table that cannot be read whole keeps every byte, like one that cannot be read at all: the
// result goes to the player's file, seeded from what the reader could read. A table of exactly
// the reader's limit is whole.
TEST(SaveScores, ATableThatCannotBeReadWholeIsNeverReplaced) {
    // Twenty records, R1 to R20, with scores 1999 down to 1980.
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += "\"R" + std::to_string(i) + "\"," + std::to_string(2000 - i) + ",1\r\n";
    const std::string longName = "\"" + std::string(70000, 'n') + "\",99,5\r\n";
    // A name one byte over the limit is cut on reading, so the table read is not whole even though
    // the file is small.
    const std::string cutName = "\"" + std::string(MaxTopScoreNameBytes + 1, 'n') + "\",99,5\r\n";
    std::string atLimit = "\"A\",30,3\r\n";
    // LF padding brings the file to exactly MaxTopScoresFileBytes bytes; the blank lines are
    // skipped on reading.
    atLimit += std::string(MaxTopScoresFileBytes - atLimit.size(), '\n');
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"a 70,000-character name before twenty results", longName + twenty, false},
        {"a name one byte too long", cutName + twenty, false},
        {"a table one byte over the limit", atLimit + "\n", false},
        {"a table of exactly the limit", atLimit, true},
    };
    const TopScoreEntry result{"New", 1450, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program, data;
        const std::string file = program.Path("TopScores.txt");
        WriteBytes(file, c.bytes);
        TopScoresPlace place = ChooseTopScoresPlace(PlaceFacts{program.Path(), true, data.Path(), "", false, ""});
        const std::string players = data.Path("quonder/TopScores.txt");

        Module1 m;
        // Both outcomes report success: the file is replaced when it was read whole, and otherwise
        // the player's file is written.
        EXPECT_TRUE(SaveScores(m, place, result));
        // The expected table is built from what the reader keeps, plus the result put in by the
        // same insert rule.
        Module1 expected; // what could be read, with the result
        expected.TopScores = ParseTopScores(c.bytes);
        InsertScore(expected, result.Score, result.Name, result.Level);
        EXPECT_EQ(m.TopScores, expected.TopScores);
        if (c.whole) {
            EXPECT_EQ(ReadBytes(file), FormatTopScores(expected.TopScores));
            EXPECT_FALSE(fs::exists(players));
        } else {
            EXPECT_TRUE(ReadBytes(file) == c.bytes) << "the table was replaced"; // not printed: 70 kB
            EXPECT_EQ(ReadBytes(players), FormatTopScores(expected.TopScores));
            EXPECT_EQ(place.Path, players);
        }
    }
}

TEST(SaveScores, ReportsWhatHappenedAfterTheRename) {
    struct Case {
        const char* what;
        Fault fault;
        bool saved;
    };
    // The SyncFolder fault hits after the rename. The new table is already in place, yet the save
    // reports failure, and the result is not queued again.
    const Case cases[] = {
        {"all steps succeed", Fault::None, true},
        {"an interrupted write is taken up again", Fault::InterruptedWrite, true},
        {"the folder cannot be flushed: new table in place, reported as not saved", Fault::SyncFolder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.Path("TopScores.txt"), FormatTopScores(Descending()));
        TopScoresPlace place = folder.Place();
        Module1 m;
        FaultyCalls calls(c.fault);
        EXPECT_EQ(SaveScores(m, place, {"New", 150, 1}, calls), c.saved);
        EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(DescendingWith({"New", 150, 1})));
        EXPECT_EQ(Listing(folder.Path()), TableAndLock);
        EXPECT_TRUE(m.TopScoresUnsaved.empty()); // the file holds it: never put in twice
    }
}

TEST(SaveScores, CreatesAMissingFileButNotAMissingProgramFolder) {
    TempFolder folder;
    TopScoresPlace place = folder.Place();
    Module1 m;
    // A missing file in an existing folder is created with just the result.
    ASSERT_TRUE(SaveScores(m, place, {"New", 150, 1}));
    EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(Table({{"New", 150, 1}})));

    TopScoresPlace gone{folder.Path("gone/TopScores.txt")};
    // The missing "gone" folder is not created, so the save fails.
    EXPECT_FALSE(SaveScores(m, gone, {"New", 150, 1}));
    EXPECT_FALSE(fs::exists(folder.Path("gone")));
}

TEST(SaveScores, APlayersFolderThatCannotBeMadeFailsTheSaveOnly) {
    TempFolder program, home;
    WriteBytes(home.Path("file"), "not a folder");
    // The XDG data folder is a regular file, so no quonder folder can be made under it. The
    // program folder is marked unwritable, so every place fails. The file must stay as it was.
    TopScoresPlace place = ChooseTopScoresPlace(PlaceFacts{program.Path(), false, home.Path("file"), "", false, ""});
    Module1 m;
    EXPECT_FALSE(SaveScores(m, place, {"New", 150, 1}));
    EXPECT_EQ(ReadBytes(home.Path("file")), "not a folder");
}

// Saves killed at any step leave no more than the one temporary file, which the next save
// overwrites; the table is whole all along.
TEST(SaveScores, SavesKilledMidwayLeaveAtMostOneTemporaryFile) {
    TempFolder folder;
    WriteBytes(folder.Path("TopScores.txt"), FormatTopScores(Descending()));
    // Every save uses the same temporary file name, so three killed saves, in either order, leave
    // only one temporary file.
    for (Fault kill : {Fault::KilledBeforeRename, Fault::KilledInWrite, Fault::KilledBeforeRename}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Module1 m;
            TopScoresPlace place = folder.Place();
            FaultyCalls calls(kill);
            // Without a kill, _exit(0) would end the child normally, and the WIFSIGNALED check in
            // the parent would fail. _exit also skips the child's exit handlers.
            SaveScores(m, place, {"Killed", 1450, 9}, calls);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    std::set<std::string> afterKills = TableAndLock;
    afterKills.insert("TopScores.txt.tmp");
    EXPECT_EQ(Listing(folder.Path()), afterKills);
    EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(Descending()));

    TopScoresPlace place = folder.Place();
    Module1 m;
    // The next save replaces the leftover temporary file, and the listing is back to just the
    // table and its lock.
    ASSERT_TRUE(SaveScores(m, place, {"Next", 1450, 9}));
    EXPECT_EQ(Listing(folder.Path()), TableAndLock);
    EXPECT_EQ(ReadBytes(folder.Path("TopScores.txt")), FormatTopScores(DescendingWith({"Next", 1450, 9})));
}

// A result that could not be saved stays in the table through the reads that follow (a game over,
// the next visit of the table), and goes into the file, as it is then, with the next save that works.
TEST(SaveScores, AResultThatCouldNotBeSavedIsKeptUntilASaveWorks) {
    TempFolder folder;
    WriteBytes(folder.Path("TopScores.txt"), FormatTopScores(Descending()));

    Module1 m;
    TopScoresPlace gone{folder.Path("gone/TopScores.txt")};
    // The save fails in the missing folder, so the result is held in TopScoresUnsaved. The load
    // from the same unreadable place still puts it at the top of the table.
    EXPECT_FALSE(SaveScores(m, gone, {"Kept", 99999, 9}));
    LoadScores(m, gone);
    EXPECT_EQ(m.TopScores(1), (TopScoreEntry{"Kept", 99999, 9}));

    TopScoresPlace place = folder.Place();
    // This save reads the file's Descending() table and writes both the kept 99999 result and the
    // new one into it, which empties the queue.
    ASSERT_TRUE(SaveScores(m, place, {"Next", 150, 1}));
    EXPECT_TRUE(m.TopScoresUnsaved.empty());
    Module1 both;
    both.TopScores = DescendingWith({"Kept", 99999, 9});
    InsertScore(both, 150, "Next", 1);
    EXPECT_EQ(ParseTopScores(ReadBytes(folder.Path("TopScores.txt"))), both.TopScores);
}
