// The high-score screen on the headless desktop with its own top-scores folder: opening it from
// the menu, the table it shows, the name entry after a game that enters the table, a save that
// fails, the way back to the menu, the "Ok" button under the mouse, and the score's number format.
#include "screens/score_format.h"
#include "tests/support/program_fixture.h"
#include "tests/support/score_files.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace quonder {
namespace {

namespace fs = std::filesystem;

void WriteTable(const std::string& path, const TopScoreTable& table) {
    std::ofstream(path, std::ios::binary) << FormatTopScores(table);
}

// Scores 1500, 1400, ..., 100, named after their place ("p1" to "p15"), level = place.
TopScoreTable Descending() {
    TopScoreTable table;
    for (int i = 1; i <= TopScoreCount; ++i)
        table(i) = {"p" + std::to_string(i), 1600 - 100 * i, static_cast<int16_t>(i)};
    return table;
}

// What one row shows: position, name, score, level.
struct Row {
    std::string pos, name, score, level;
    bool operator==(const Row&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Row& r) {
        return o << '[' << r.pos << '|' << r.name << '|' << r.score << '|' << r.level << ']';
    }
};

// The game with the menu on screen and its top-scores file in a folder of its own; the file
// holds `table` unless `place` says where the table is kept instead.
struct Program : TempFolder, TestProgram {
    frmHighScores& scores = app.frmHighScores;

    explicit Program(const TopScoreTable& table, std::optional<TopScoresPlace> place = std::nullopt)
        : TestProgram({.width = 1280, .height = 1024, .scores = place ? *place : TempFolder::Place()}) {
        if (!place) WriteTable(File(), table);
        ::setenv("LC_ALL", "C", 1); // the C locale groups digits with a comma
        Start();
    }
    std::string File() const { return app.TopScoresFile.Path; }
    // A point of the high-score screen's own surface, beside the table.
    void MoveOverBackground() { desktop.MoveTo(scores.Left + 30, scores.Top + 540); }
    void OpenFromMenu() {
        desktop.Click(menu.lblHighScores);
        Settle();
    }
    // What the play screen does at a game over that enters the table (the menu was hidden when
    // the game started).
    void OpenAfterGameOver(int32_t score, int16_t level) {
        menu.Hide();
        m.Score = score;
        m.Level = level;
        m.NewHighScore = True;
        scores.Show();
        scores.Left = menu.Left;
        scores.Top = menu.Top;
        Settle();
    }
    Row ShownRow(int i) {
        return {scores.lblPosition(i).Caption, scores.lblName(i).Caption, scores.lblScore(i).Caption,
                scores.lblLevel(i).Caption};
    }
    bool ScreenUp() { return scores.IsLoaded() && desktop.IsVisible(scores.hWnd()); }
};

TEST(HighScoresScreen, OpensFromTheMenuAtItsDraggedPlaceShowingTheFilesTable) {
    Program p(Table({{"Ada", 1234567, 12}, {"Bo, the second", 98765, 7}, {"", 999, 3}, {"Ghost", 0, 4}}));
    p.Drag(p.menu, 100, 300, -250, -60);
    ASSERT_EQ(p.desktop.WindowRect(p.menu.hWnd()), (Rect{155, 152, 470, 600}));

    p.OpenFromMenu();
    EXPECT_EQ(p.desktop.WindowRect(p.scores.hWnd()), (Rect{155, 152, 470, 600}));
    EXPECT_TRUE(p.ScreenUp());
    EXPECT_FALSE(p.desktop.IsVisible(p.menu.hWnd()));
    EXPECT_EQ(p.app.application.ActiveForm(), &p.scores);
    EXPECT_FALSE(p.scores.frameNewScore.Visible());
    EXPECT_TRUE(p.scores.lblOk.Enabled());

    EXPECT_EQ(p.ShownRow(1), (Row{"1", "Ada", "1,234,567", "12"}));
    EXPECT_EQ(p.ShownRow(2), (Row{"2", "Bo, the second", "98,765", "7"}));
    EXPECT_EQ(p.ShownRow(3), (Row{"3", "", "999", "3"}));
    EXPECT_EQ(p.ShownRow(4), (Row{"4", "", "", ""})); // a score of 0 is an empty place, name or not
    for (int i = 5; i <= TopScoreCount; ++i)
        EXPECT_EQ(p.ShownRow(i), (Row{std::to_string(i), "", "", ""}));
}

TEST(HighScoresScreen, FifteenRowsStandUnderTheHeadingsWithTheFrameAboveThemAll) {
    Program p(Descending());
    p.OpenFromMenu();
    frmHighScores& s = p.scores;
    EXPECT_EQ((std::array<std::string, 4>{s.lblPositionHeading.Caption, s.Label2.Caption, s.Label4.Caption,
                                          s.Label3.Caption}),
              (std::array<std::string, 4>{"Pos", "Name", "Score", "Level"}));
    struct Column {
        ControlArray<Shape>& boxes;
        ControlArray<Label>& texts;
        int x, width;
    };
    for (const Column& c :
         {Column{s.ShapePosBack, s.lblPosition, 48, 41}, Column{s.ShapeNameBack, s.lblName, 96, 145},
          Column{s.ShapeScoreBack, s.lblScore, 248, 105}, Column{s.ShapeLevelBack, s.lblLevel, 360, 65}}) {
        EXPECT_EQ(c.boxes(0).WindowRect(), (Rect{c.x, 50, c.width, 23}));
        EXPECT_TRUE(c.boxes(0).Visible());
        EXPECT_FALSE(c.texts(0).Visible());
        for (int i = 1; i <= TopScoreCount; ++i) {
            EXPECT_EQ(c.boxes(i).WindowRect(), (Rect{c.x, 50 + 28 * i, c.width, 23})) << "row " << i;
            EXPECT_EQ(c.texts(i).WindowRect(), (Rect{c.x, 53 + 28 * i, c.width, 23})) << "row " << i;
            EXPECT_TRUE(c.boxes(i).Visible() && c.texts(i).Visible());
        }
    }
    // Every text lies above the boxes of its row, and the name entry's frame above everything.
    const std::vector<Control*>& order = s.Children();
    auto depth = [&](const Control& c) { return std::find(order.begin(), order.end(), &c) - order.begin(); };
    for (int i = 1; i <= TopScoreCount; ++i)
        EXPECT_GT(depth(s.lblPosition(i)), depth(s.ShapeLevelBack(i)));
    EXPECT_EQ(order.back(), &s.frameNewScore);
}

TEST(HighScoresScreen, TheNameEntryBlocksLeavingUntilEnterThenInsertsShowsAndSaves) {
    Program p(Descending());
    p.OpenAfterGameOver(1300, 9);
    frmHighScores& s = p.scores;
    ASSERT_TRUE(p.ScreenUp());
    EXPECT_TRUE(s.frameNewScore.Visible());
    EXPECT_EQ(s.frameNewScore.WindowRect(), (Rect{25, 24, 422, 505}));
    EXPECT_FALSE(s.lblOk.Enabled());
    EXPECT_TRUE(s.txtControl.HasFocus());
    EXPECT_EQ(p.ShownRow(4), (Row{"4", "p4", "1,200", "4"})); // behind the frame: the file as read

    // Escape, a click on "Ok" and the mouse over it change nothing while the name is pending.
    p.desktop.Key(VK_ESCAPE);
    p.desktop.MoveOver(s.lblOk);
    p.Settle();
    p.desktop.Click(s.lblOk);
    p.Settle();
    EXPECT_TRUE(p.ScreenUp());
    EXPECT_FALSE(p.desktop.IsVisible(p.menu.hWnd()));
    EXPECT_EQ(s.lblOk.ForeColor(), White);
    EXPECT_EQ(p.m.NewHighScore, True);

    // The box takes no thirteenth character.
    p.desktop.Type("Anna-Lena Maximilian");
    p.Settle();
    EXPECT_EQ(s.txtControl.Text(), "Anna-Lena Ma");

    p.desktop.Key(VK_RETURN);
    p.Settle();
    EXPECT_FALSE(s.frameNewScore.Visible());
    EXPECT_TRUE(s.lblOk.Enabled());
    EXPECT_EQ(p.m.NewHighScore, False);
    EXPECT_EQ(p.ShownRow(3), (Row{"3", "p3", "1,300", "3"}));
    EXPECT_EQ(p.ShownRow(4), (Row{"4", "Anna-Lena Ma", "1,300", "9"})); // below the equal score
    EXPECT_EQ(p.ShownRow(5), (Row{"5", "p4", "1,200", "4"}));
    EXPECT_EQ(p.ShownRow(15), (Row{"15", "p14", "200", "14"})); // the old fifteenth is gone
    EXPECT_EQ(ReadBytes(p.File()), FormatTopScores(p.m.TopScores));

    // A second Enter finds no name box: nothing is entered twice.
    const std::string saved = ReadBytes(p.File());
    p.desktop.Key(VK_RETURN);
    p.Settle();
    EXPECT_EQ(ReadBytes(p.File()), saved);
    EXPECT_EQ(p.ShownRow(5), (Row{"5", "p4", "1,200", "4"}));

    // Now Escape leaves, and the game's score and level are left alone.
    p.desktop.Key(VK_ESCAPE);
    p.Settle();
    EXPECT_FALSE(p.scores.IsLoaded());
    EXPECT_TRUE(p.desktop.IsVisible(p.menu.hWnd()));
    EXPECT_EQ(p.m.Score, 1300);
    EXPECT_EQ(p.m.Level, 9);
}

// Asked to end from outside (a signal, a window destroyed, the display lost) or by the desktop's
// close request while a result waits for its name, the game saves it with what the name box
// holds, as Enter would (an empty box, an empty name), then ends.
TEST(HighScoresScreen, AResultWaitingForItsNameIsSavedWhenTheGameIsAskedToEnd) {
    for (const char* typed : {"Anna", ""})
        for (bool close : {false, true}) {
            SCOPED_TRACE(std::string(typed) + (close ? ", closed" : ", ended"));
            Program p(Descending());
            p.OpenAfterGameOver(1300, 9);
            p.desktop.Type(typed);
            if (close)
                p.desktop.RequestClose(p.scores.hWnd());
            else
                p.desktop.RequestEnd();
            p.app.Run();
            EXPECT_TRUE(p.app.application.Ended());
            EXPECT_TRUE(p.app.application.Forms().empty());
            Module1 m;
            m.TopScores = Descending();
            InsertScore(m, 1300, typed, 9);
            EXPECT_EQ(ReadBytes(p.File()), FormatTopScores(m.TopScores));
        }
}

TEST(HighScoresScreen, TheNewResultGoesToItsPlaceWithTheNameAsTyped) {
    struct Case {
        int32_t score;
        int16_t level;
        std::string typed;
        int place;
    } cases[] = {
        {1600, 20, "Top", 1},     // above everything
        {150, 1, "Last", 15},     // beats only the fifteenth
        {1000, 5, "", 7},         // an empty name: the row shows only score and level
        {700, 3, "  a, b  ", 10}, // commas and blanks kept, not trimmed
    };
    for (const Case& c : cases) {
        Program p(Descending());
        p.OpenAfterGameOver(c.score, c.level);
        p.desktop.Type(c.typed);
        p.desktop.Key(VK_RETURN);
        p.Settle();
        EXPECT_EQ(p.ShownRow(c.place),
                  (Row{std::to_string(c.place), c.typed, FormatScore(c.score, ","), std::to_string(c.level)}))
            << "score " << c.score;
        EXPECT_EQ(ParseTopScores(ReadBytes(p.File()))(c.place), (TopScoreEntry{c.typed, c.score, c.level}));
    }
}

TEST(HighScoresScreen, ASaveThatFailsKeepsTheGameGoingWithTheTableShown) {
    TempFolder seed;
    WriteTable(seed.Path("TopScores.txt"), Descending());
    // The table is read from the seed, but its own folder does not exist and may not be made.
    const TopScoresPlace place{seed.Path("gone/TopScores.txt"), seed.Path("TopScores.txt")};
    Program p(TopScoreTable{}, place);
    p.OpenAfterGameOver(1450, 8);
    p.desktop.Type("Kim");
    p.desktop.Key(VK_RETURN);
    p.Settle();
    EXPECT_FALSE(p.app.application.Ended());
    EXPECT_EQ(p.ShownRow(2), (Row{"2", "Kim", "1,450", "8"}));
    EXPECT_TRUE(p.scores.lblOk.Enabled());
    EXPECT_FALSE(fs::exists(place.Path));
    EXPECT_EQ(ParseTopScores(ReadBytes(place.SeedPath)), Descending()); // the saved results untouched

    p.desktop.Click(p.scores.lblOk);
    p.Settle();
    EXPECT_TRUE(p.desktop.IsVisible(p.menu.hWnd()));
}

// Two copies of the game on one folder, both at the name entry: each save keeps what the other
// saved in the meantime, and each screen shows the table as saved.
TEST(HighScoresScreen, TwoCopiesOnOneFolderKeepBothResults) {
    Program first(Descending());
    Program second(TopScoreTable{}, first.app.TopScoresFile);
    first.OpenAfterGameOver(1450, 8);
    second.OpenAfterGameOver(1350, 7);
    first.desktop.Type("First");
    first.desktop.Key(VK_RETURN);
    first.Settle();
    second.desktop.Type("Second");
    second.desktop.Key(VK_RETURN);
    second.Settle();

    const TopScoreTable saved = ParseTopScores(ReadBytes(first.File()));
    EXPECT_EQ(saved(2), (TopScoreEntry{"First", 1450, 8}));
    EXPECT_EQ(saved(4), (TopScoreEntry{"Second", 1350, 7}));
    EXPECT_EQ(saved(15), (TopScoreEntry{"p13", 300, 13}));
    EXPECT_EQ(second.ShownRow(2), (Row{"2", "First", "1,450", "8"}));
    EXPECT_EQ(second.ShownRow(4), (Row{"4", "Second", "1,350", "7"}));
}

TEST(HighScoresScreen, EscapeAndOkReturnToTheMenuInPlaceAndTheNextVisitReadsTheFileAfresh) {
    for (bool byOk : {false, true}) {
        Program p(Table({{"Old", 500, 2}}));
        p.OpenFromMenu();
        p.MoveOverBackground();
        p.DragFromPointer(-200, -40); // the screen is dragged; the menu follows it back
        const Rect dragged = p.desktop.WindowRect(p.scores.hWnd());
        ASSERT_EQ(dragged, (Rect{205, 172, 470, 600}));

        if (byOk)
            p.desktop.Click(p.scores.lblOk);
        else
            p.desktop.Key(VK_ESCAPE);
        p.Settle();
        EXPECT_FALSE(p.scores.IsLoaded()) << "by Ok: " << byOk;
        EXPECT_TRUE(p.desktop.IsVisible(p.menu.hWnd()));
        EXPECT_EQ(p.desktop.WindowRect(p.menu.hWnd()), dragged);
        EXPECT_EQ(p.app.application.ActiveForm(), &p.menu);

        WriteTable(p.File(), Table({{"New", 2500, 6}}));
        p.OpenFromMenu();
        EXPECT_EQ(p.ShownRow(1), (Row{"1", "New", "2,500", "6"}));
        EXPECT_EQ(p.scores.lblPosition.Indices().size(), 16u); // the rows built once, afresh
        EXPECT_EQ(p.desktop.WindowRect(p.scores.hWnd()), dragged);
    }
}

TEST(HighScoresScreen, OkLightsUpUnderTheMouseAndTurnsWhiteOverTheBackgroundOnly) {
    Program p(Descending());
    p.OpenFromMenu();
    frmHighScores& s = p.scores;
    EXPECT_EQ(s.lblOk.ForeColor(), vbHighlightText);
    p.desktop.MoveOver(s.lblOk);
    p.Settle();
    EXPECT_EQ(s.lblOk.ForeColor(), Yellow);
    p.desktop.MoveOver(s.lblName(3)); // another label: no rule of its own
    p.Settle();
    EXPECT_EQ(s.lblOk.ForeColor(), Yellow);
    p.MoveOverBackground();
    p.Settle();
    EXPECT_EQ(s.lblOk.ForeColor(), White);
}

TEST(HighScoresScreen, TheBackgroundDragsTheScreenButTheNameEntryDoesNot) {
    Program p(Descending());
    p.OpenAfterGameOver(1300, 9);
    const Rect start = p.desktop.WindowRect(p.scores.hWnd());
    p.desktop.MoveOver(p.scores.frameNewScore);
    p.DragFromPointer(50, 50);
    EXPECT_EQ(p.desktop.WindowRect(p.scores.hWnd()), start);

    p.desktop.MoveOver(p.scores.lblOk); // greyed: the press falls through to the background
    p.DragFromPointer(50, 30);
    EXPECT_EQ(p.desktop.WindowRect(p.scores.hWnd()), (Rect{start.x + 50, start.y + 30, 470, 600}));
    EXPECT_EQ(p.scores.frameNewScore.Visible(), true);
}

TEST(ScoreFormat, GroupsOfThreeDigitsFromTheRight) {
    struct Case {
        int32_t score;
        const char* separator;
        const char* shown;
    } cases[] = {
        {7, ",", "7"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {123456, ",", "123,456"},
        {1234567, ",", "1,234,567"},
        {123456789, ",", "123,456,789"},
        {INT32_MAX, ",", "2,147,483,647"},
        {-12, ",", "-12"},
        {-1234, ",", "-1,234"},
        {INT32_MIN, ",", "-2,147,483,648"},
        {1234567, ".", "1.234.567"},
        {98765, "\u202f", "98\u202f765"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatScore(c.score, c.separator), c.shown) << c.score;
}

TEST(ScoreFormat, ACommaWhereTheLocaleHasNoSymbolOrCannotBeLoaded) {
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    for (const char* locale : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        ::setenv("LC_ALL", locale, 1);
        EXPECT_EQ(DigitGroupSeparator(), ",") << locale;
    }
    if (old)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

} // namespace
} // namespace quonder
