/*
 * Tests for the start-up helpers: InitEnvironment, which fills the path and setting globals and
 * creates folders; InitConstants; ResolveProgramFolders, which decides where the book and the
 * learner's files live; and the text and path helpers. The fixture registers a recording launcher
 * before each test and removes it afterwards, so any program InitEnvironment starts is only
 * recorded. The globals such as gDataPath are shared across tests and are overwritten by each
 * InitEnvironment call, so every check reads them straight after its own call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TestBook.h"
#include "core/session/u09_BasePase.h"
#include "core/base/u09_Declare.h"
#include "core/base/Launcher.h"

namespace fs = std::filesystem;
using testbook::TTempFolder;

namespace {

// Records every StartDetached call in order and reports success; the other launcher methods do
// nothing and return true.
class TRecordingLauncher : public ILauncher {
public:
    bool StartDetached(const std::string& program, const std::string& argument) override
    {
        Started.emplace_back(program, argument);
        return true;
    }
    bool OpenHelpPage(const std::string&) override { return true; }
    bool OpenWebAddress(const std::string&) override { return true; }

    // Program and argument of each start; tests clear it themselves when one fixture runs
    // InitEnvironment several times.
    std::vector<std::pair<std::string, std::string>> Started;
};

class InitEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { SetLauncher(&Launcher); }
    // Unregistering here keeps the global launcher from pointing at this member after the fixture
    // is destroyed.
    void TearDown() override { SetLauncher(nullptr); }

    TTempFolder App;
    TRecordingLauncher Launcher;
};

}  // namespace

// gExitConfirmed is set first so that the false read afterwards shows InitEnvironment resets it.
// The path has no trailing slash, yet every global ends in one, and with no update folder the
// launcher stays unused.
TEST_F(InitEnvironmentTest, CreatesTheFourFoldersAndSetsTheValues)
{
    gExitConfirmed = true;
    InitEnvironment(App.Path.string());  // no trailing slash given

    EXPECT_EQ(gAppPath, App.Folder());
    EXPECT_EQ(gDataPath, App.Folder() + "data/");
    EXPECT_EQ(gPicPath, App.Folder() + "Pic/");
    EXPECT_EQ(gSoundPath, App.Folder() + "sound/");
    // Four folders are created, but no word-list folder.
    for (const char* folder : {"data", "Pic", "sound", "iniData"})
        EXPECT_TRUE(fs::is_directory(App.Path / folder)) << folder;
    EXPECT_FALSE(fs::exists(App.Path / "wordlist"));
    EXPECT_EQ(gGroupSize, 40);
    EXPECT_FALSE(gCreateMode);
    EXPECT_FALSE(gExitConfirmed);
    EXPECT_EQ(gTestTypeNames[1], "看英文选中文");
    EXPECT_EQ(gTestTypeNames[2], "看中文选英文");
    EXPECT_EQ(gTestTypeNames[3], "听音选中文");
    EXPECT_EQ(gTestTypeNames[4], "单词拼写");
    EXPECT_EQ(gTestTypeNames[5], "填写句子");
    EXPECT_TRUE(Launcher.Started.empty());
}

// Folders that already exist in another letter case are reused as found: no lower-case twin is
// made and their files are kept.
TEST_F(InitEnvironmentTest, ExistingFoldersAreUsedWhateverTheirLetterCase)
{
    fs::create_directories(App.Path / "DATA");
    fs::create_directories(App.Path / "pic");
    testbook::WriteFile(App.Path / "DATA" / "keep.txt", "kept");
    InitEnvironment(App.Folder());

    EXPECT_EQ(gDataPath, App.Folder() + "DATA/");
    EXPECT_EQ(gPicPath, App.Folder() + "pic/");
    EXPECT_FALSE(fs::exists(App.Path / "data"));
    EXPECT_EQ(testbook::ReadFile(App.Path / "DATA" / "keep.txt"), "kept");
}

TEST_F(InitEnvironmentTest, CreateDatSwitchesTheComposingMode)
{
    // Each spelling of the marker gets a fresh folder, so the mode cannot carry over from the
    // previous iteration.
    for (const char* marker : {"Create.dat", "create.DAT"}) {
        TTempFolder app;
        testbook::WriteFile(app.Path / marker, "");
        InitEnvironment(app.Folder());
        EXPECT_TRUE(gCreateMode) << marker;
    }
}

// The updater is found whatever the case of its folder and file, and the recorded path keeps the
// case found on disk. Started is cleared because both iterations share the fixture's launcher.
TEST_F(InitEnvironmentTest, TheUpdaterIsStartedOnceWithSilentCheck)
{
    struct Case {
        const char* folder;
        const char* program;
    };
    for (const Case& c : {Case{"update", "update.EXE"}, Case{"Update", "UPDATE.exe"}}) {
        TTempFolder app;
        fs::create_directories(app.Path / c.folder);
        testbook::WriteFile(app.Path / c.folder / c.program, "#!/bin/sh\n");
        Launcher.Started.clear();
        InitEnvironment(app.Folder());
        ASSERT_EQ(Launcher.Started.size(), 1u) << c.program;
        EXPECT_EQ(Launcher.Started[0].first, app.Folder() + c.folder + "/" + c.program);
        EXPECT_EQ(Launcher.Started[0].second, "/SilentCheck");
    }
}

TEST(InitConstantsTest, AssignsTheColoursAndLayoutConstants)
{
    InitConstants();
    EXPECT_EQ(clAnswerBack, (TRgbColor{231, 242, 226}));
    EXPECT_EQ(clHeaderBack, (TRgbColor{221, 247, 220}));
    EXPECT_EQ(clNoteLabelBack, (TRgbColor{231, 242, 226}));
    EXPECT_EQ(clCaptionFont, (TRgbColor{0, 82, 10}));
    EXPECT_EQ(clSampleFont, (TRgbColor{61, 102, 45}));
    EXPECT_EQ(clEditBack, (TRgbColor{237, 237, 217}));
    EXPECT_EQ(cSelButtonShift, 4);
    EXPECT_EQ(cModeGifLeft, 7);
    EXPECT_EQ(cModeGifTop, 4);
}

// Each row creates folders under a fresh root and resolves a program folder against them. A
// program folder with its own data folder (any case), or without an installed share folder beside
// it, keeps everything in itself. Otherwise the book comes from the share folder and the learner's
// files go under XDG_DATA_HOME, or under home/.local/share when that variable is empty or
// relative.
TEST(ProgramFoldersTest, TheProgramFolderDecidesWhereTheBookAndTheLearnersFilesAre)
{
    // Folders relative to a temporary root; "home" is the user's home, "xdg" $XDG_DATA_HOME.
    struct Case {
        const char* Name;
        std::vector<std::string> Folders;
        std::string Executable;
        std::string XdgDataHome;
        TProgramFolders Expected;
    };
    const TProgramFolders installed{
        "usr/share/vellora/", "usr/share/vellora/data/", "xdg/vellora/", "usr/lib/vellora/"};
    TProgramFolders installedWithoutXdg = installed;
    installedWithoutXdg.Data = "home/.local/share/vellora/";
    const Case cases[] = {
        {"build folder", {"app/data"}, "app", "xdg", {"app/", "app/data/", "app/data/", "app/"}},
        {"empty portable folder", {"app"}, "app", "xdg", {"app/", "app/data/", "app/data/", "app/"}},
        {"data folder in its own case", {"app/DATA"}, "app", "xdg",
            {"app/", "app/DATA/", "app/DATA/", "app/"}},
        {"installed", {"usr/bin", "usr/share/vellora/data"}, "usr/bin", "xdg", installed},
        {"installed without XDG_DATA_HOME", {"usr/bin", "usr/share/vellora/data"}, "usr/bin", "",
            installedWithoutXdg},
        {"installed, XDG_DATA_HOME relative", {"usr/bin", "usr/share/vellora/data"}, "usr/bin", "relative",
            installedWithoutXdg},
        {"own data beside an installed program", {"usr/bin/data", "usr/share/vellora/data"}, "usr/bin", "xdg",
            {"usr/bin/", "usr/bin/data/", "usr/bin/data/", "usr/bin/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder root;
        for (const std::string& folder : c.Folders)
            fs::create_directories(root.Path / folder);
        // Only the marker "xdg" becomes an absolute path. The empty and "relative" values are
        // passed unchanged, so both must fall back to the home folder.
        const std::string xdg = c.XdgDataHome == "xdg" ? root.Folder() + "xdg" : c.XdgDataHome;
        const TFolderPlaces places{xdg, root.Folder() + "home", "../share/vellora", "../lib/vellora"};
        const TProgramFolders folders = ResolveProgramFolders(root.Folder() + c.Executable, places);
        EXPECT_EQ(folders.App, root.Folder() + c.Expected.App);
        EXPECT_EQ(folders.Book, root.Folder() + c.Expected.Book);
        EXPECT_EQ(folders.Data, root.Folder() + c.Expected.Data);
        EXPECT_EQ(folders.Modules, root.Folder() + c.Expected.Modules);
    }
}

// A read-only data folder still supplies the book, but the learner's files move to the user
// folder.
TEST(ProgramFoldersTest, AProgramFolderWhoseDataCannotBeWrittenKeepsTheLearnersFilesInTheUsersFolder)
{
    // Permission bits do not stop root, so the check would be meaningless there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TTempFolder root;
    fs::create_directories(root.Path / "app" / "data");
    fs::permissions(root.Path / "app" / "data", fs::perms::owner_write, fs::perm_options::remove);
    const TProgramFolders folders =
        ResolveProgramFolders(root.Folder() + "app", {root.Folder() + "xdg", "", "../share/vellora", ""});
    EXPECT_EQ(folders.App, root.Folder() + "app/");
    EXPECT_EQ(folders.Book, root.Folder() + "app/data/");
    EXPECT_EQ(folders.Data, root.Folder() + "xdg/vellora/");
    // Write permission is restored so the temporary folder can be removed.
    fs::permissions(root.Path / "app" / "data", fs::perms::owner_write, fs::perm_options::add);
}

// The installed layout is built from CurrentFolderPlaces, so the test follows the relative share
// path the program itself uses.
TEST_F(InitEnvironmentTest, AnInstalledProgramReadsItsSharedFolderAndWritesOnlyTheUsersFolder)
{
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const std::string keptXdgDataHome = xdgDataHome ? xdgDataHome : "";
    const fs::path bin = App.Path / "usr" / "bin";
    const fs::path share = (bin / CurrentFolderPlaces().ShareFromBin).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(share / "data");
    setenv("XDG_DATA_HOME", (App.Folder() + "xdg").c_str(), 1);
    InitEnvironment(bin.string());
    // XDG_DATA_HOME is restored right after the call and before any expectation, so a failing
    // check cannot leak the changed environment.
    if (xdgDataHome)
        setenv("XDG_DATA_HOME", keptXdgDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(gAppPath, share.string() + "/");
    EXPECT_EQ(gBookPath, share.string() + "/data/");
    EXPECT_EQ(gPicPath, share.string() + "/Pic/");
    EXPECT_EQ(gDataPath, App.Folder() + "xdg/vellora/");
    EXPECT_TRUE(fs::is_directory(App.Path / "xdg" / "vellora"));
    // The shared folder only gets read: none of the folders InitEnvironment would otherwise create
    // appear there.
    for (const char* folder : {"Pic", "sound", "iniData"})
        EXPECT_FALSE(fs::exists(share / folder)) << folder;
    // A second, portable start empties gBookPath again.
    InitEnvironment(App.Folder());
    EXPECT_EQ(gBookPath, "");
}

// Only CR and LF are dropped, wherever they occur; spaces, tabs and an empty input come back
// unchanged.
TEST(StripLineBreaksTest, RemovesEveryCarriageReturnAndLineFeed)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\r\n\r\n", ""},
        {"12", "12"},
        {"1\r\n2\n3\r", "123"},
        {" 1 \t", " 1 \t"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripLineBreaks(text), expected);
}

TEST(TestTypeNameTest, GivesEmptyTextOutsideTheFiveTypes)
{
    // The name table is filled by InitEnvironment, so it must run before TestTypeName.
    InitEnvironment(TTempFolder().Folder());
    EXPECT_EQ(TestTypeName(4), "单词拼写");
    // Zero, negative and too-large indices all give empty text rather than reading outside the
    // table.
    for (int outside : {0, 6, -1, 1000})
        EXPECT_EQ(TestTypeName(outside), "");
}

// Backslashes count as separators and each part is matched without regard to case. When two
// entries differ only in case, the exact spelling wins. A path with no match comes back joined but
// unchanged, and ExistsCaseFolded reports false for it.
TEST(ResolveCaseFoldedTest, MatchesEveryPartWithoutRegardToCase)
{
    TTempFolder root;
    fs::create_directories(root.Path / "Down");
    testbook::WriteFile(root.Path / "Down" / "btnHelp1.bmp", "");
    testbook::WriteFile(root.Path / "wlSen2.dat", "");
    testbook::WriteFile(root.Path / "WLSEN2.DAT", "");

    EXPECT_EQ(ResolveCaseFolded(root.Folder(), "down\\BTNHELP1.bmp"), root.Folder() + "Down/btnHelp1.bmp");
    EXPECT_EQ(ResolveCaseFolded(root.Folder(), "WLSEN2.DAT"), root.Folder() + "WLSEN2.DAT");  // exact wins
    EXPECT_EQ(ResolveCaseFolded(root.Folder(), "Nothing/here.png"), root.Folder() + "Nothing/here.png");
    EXPECT_TRUE(ExistsCaseFolded(root.Folder(), "DOWN/btnhelp1.BMP"));
    EXPECT_FALSE(ExistsCaseFolded(root.Folder(), "down/btnhelp2.bmp"));
}
