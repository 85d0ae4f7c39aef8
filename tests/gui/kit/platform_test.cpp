/*
 * Tests the platform layer: the Qt media player, the replaceable player factory, the player loaded
 * from a sound module, the help source and help window, Qt's Chinese texts, and the single-copy
 * check. The sound-server test reruns this binary, filtered to one playback test, against a
 * private pulseaudio server whose sink monitor it records, then counts loud samples. The Help
 * fixture writes a help folder and points gAppPath at it. Its destructor deletes any help window,
 * so each Help test starts with none. The single-copy test starts two copies of the built
 * executable from separate folders.
 */
#include <csignal>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "gui/screens/GuiTestSupport.h"
#include "ChmWriter.h"
#include "gui/kit/HelpSource.h"
#include "gui/kit/QtMediaPlayer.h"
#include "gui/kit/QtTexts.h"
#include "gui/kit/u09_HelpViewer.h"

using namespace guitest;

namespace {

// The one short MP3 used by every playback test.
const std::string cBeep = std::string(VELLORA_FIXTURES) + "/sound/beep.mp3";
// How long a sound may take to start, play or be recorded on a busy machine: the waits end as
// soon as what they wait for is there.
constexpr int cSoundPatienceMs = 60000;

TEST(QtMediaPlayer, AMissingFileDoesNotOpen)
{
    TQtMediaPlayer player;
    // The path names no existing file, so Open fails, and a later Play must leave the player
    // stopped.
    player.SetFileName("/nowhere/word/apple.mp3");
    EXPECT_FALSE(player.Open());
    player.Play();
    EXPECT_EQ(player.Player()->playbackState(), QMediaPlayer::StoppedState);
}

TEST(QtMediaPlayer, PlaysAnMp3ToItsEndWithoutError)
{
    TQtMediaPlayer player;
    // The spy is attached before the file is set, so errors raised while opening count too.
    QSignalSpy errors(player.Player(), &QMediaPlayer::errorOccurred);
    player.SetFileName(cBeep);
    ASSERT_TRUE(player.Open());
    player.Play();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.Player()->mediaStatus() == QMediaPlayer::EndOfMedia; }, cSoundPatienceMs))
        << "status " << player.Player()->mediaStatus();
    // The end of the media is the end of decoding: the player stops once the sound is out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.Player()->playbackState() == QMediaPlayer::StoppedState; }, cSoundPatienceMs))
        << "state " << player.Player()->playbackState();
    player.Close();
    // Close clears the player's source.
    EXPECT_TRUE(player.Player()->source().isEmpty());
    EXPECT_EQ(errors.count(), 0);
}

// Plays the sound in a child copy of this test binary into a private sound server whose
// output is recorded, so that the test hears what came out.
TEST(QtMediaPlayer, TheSoundReachesTheSoundServer)
{
    const QString server = QStandardPaths::findExecutable("pulseaudio");
    const QString recorder = QStandardPaths::findExecutable("parec");
    // The test needs both tools and is skipped rather than failed without them.
    if (server.isEmpty() || recorder.isEmpty())
        GTEST_SKIP() << "no pulseaudio or parec";
    testbook::TTempFolder temp;
    // The folder is this test's private runtime and home folder for pulseaudio, so it is made
    // owner-only (0700) as a runtime folder is expected to be.
    fs::permissions(temp.Path, fs::perms::owner_all, fs::perm_options::replace);
    const QString folder = QString::fromStdString(temp.Path.string());
    const QString socket = folder + "/pulse.sock";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", folder);
    environment.insert("HOME", folder);

    QProcess pulse;
    pulse.setProcessEnvironment(environment);
    // -n loads no default script, so the server has only the null sink and the anonymous unix
    // socket named here.
    pulse.start(server, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                            "--load=module-null-sink sink_name=vellora_sink",
                            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    // The socket file appears once the server listens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, cSoundPatienceMs));

    QProcess record;
    // Records the null sink's monitor as raw mono signed 16-bit little-endian at 22050 Hz, which
    // is 44100 bytes a second.
    record.start(recorder, {"--server=unix:" + socket, "-d", "vellora_sink.monitor", "--raw",
                               "--format=s16le", "--channels=1", "--rate=22050", "--latency-msec=20"});
    ASSERT_TRUE(record.waitForStarted());
    QByteArray samples;
    // Collects whatever the recorder has written so far and returns the total. It is polled inside
    // each wait so the output keeps being drained.
    const auto recorded = [&] {
        samples += record.readAllStandardOutput();
        return samples.size();
    };
    // A third of a second of silence first: the recording runs before the sound starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded() > 22050 * 2 / 3; }, cSoundPatienceMs));

    QProcess child;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    // Sends the child's audio to the private server and lets it run without a display.
    childEnvironment.insert("PULSE_SERVER", "unix:" + socket);
    childEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(childEnvironment);
    // Runs the MP3 playback test in a separate process, so its sound goes through the private
    // server.
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_filter=QtMediaPlayer.PlaysAnMp3ToItsEndWithoutError"});
    // The child may wait out both of its own patience periods.
    ASSERT_TRUE(child.waitForFinished(2 * cSoundPatienceMs));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    const int before = recorded();
    // Waits for 22050 more bytes, half a second of recording, after the child ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorded() > before + 22050; }, cSoundPatienceMs));

    // The recorder writes what it still holds when it is interrupted.
    ::kill(static_cast<pid_t>(record.processId()), SIGINT);
    record.waitForFinished();
    // Takes in the last bytes the recorder wrote while stopping.
    recorded();
    pulse.kill();
    pulse.waitForFinished();

    int loud = 0;
    // Steps through two-byte samples; a trailing odd byte is skipped.
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2) {
        // Rebuilds each signed sample low byte first, matching s16le.
        const auto sample =
            static_cast<qint16>(static_cast<quint8>(samples[i]) | (static_cast<quint8>(samples[i + 1]) << 8));
        // A sample counts as loud when its magnitude exceeds 1000 out of 32767.
        if (std::abs(sample) > 1000)
            ++loud;
    }
    // The beep lasts a quarter of a second: thousands of loud samples at 22 050 a second.
    EXPECT_GT(loud, 2000) << samples.size() << " bytes recorded";
}

TEST(QtMediaPlayer, StopEndsPlaying)
{
    TQtMediaPlayer player;
    player.SetFileName(cBeep);
    ASSERT_TRUE(player.Open());
    player.Play();
    // Stop right after Play must leave the player stopped at once.
    player.Stop();
    EXPECT_EQ(player.Player()->playbackState(), QMediaPlayer::StoppedState);
}

TEST(MediaPlayerFactory, TestsCanInstallAnother)
{
    // A player that makes no sound, used only to recognise what the factory creates.
    struct TSilentPlayer : IMediaPlayer {
        void SetFileName(const std::string& name) override { Name = name; }
        std::string FileName() const override { return Name; }
        bool Open() override { return true; }
        bool OpenSpeech(const std::string&) override { return true; }
        void Play() override {}
        void Stop() override {}
        void Close() override {}
        std::string Name;
    };
    // While this factory is installed, CreateMediaPlayer builds TSilentPlayer.
    SetMediaPlayerFactory([] { return std::make_unique<TSilentPlayer>(); });
    EXPECT_NE(dynamic_cast<TSilentPlayer*>(CreateMediaPlayer().get()), nullptr);
    // An empty factory gives back the default, which is no longer TSilentPlayer.
    SetMediaPlayerFactory({});
    EXPECT_EQ(dynamic_cast<TSilentPlayer*>(CreateMediaPlayer().get()), nullptr);
}

TEST(SoundModule, ItsPlayerPlaysAnMp3)
{
    // Loads the player from the module at VELLORA_SOUND_MODULE.
    const std::unique_ptr<IMediaPlayer> player = CreateModulePlayer(VELLORA_SOUND_MODULE);
    player->SetFileName(cBeep);
    EXPECT_TRUE(player->Open());
    player->Play();
    player->Stop();
    player->Close();
}

TEST(SoundModule, WithoutTheModuleNothingOpensAndNothingFails)
{
    testbook::TTempFolder temp;
    // A file with the module's name but text in it, so loading it as a library fails.
    const fs::path notAModule = temp.Path / cSoundModuleName;
    testbook::WriteFile(notAModule, "not a shared library");
    // With either a missing file or a non-library, a player is still returned. Open fails, the
    // file name is kept, and the remaining calls return normally.
    for (const std::string& file : {(temp.Path / "missing.so").string(), notAModule.string()}) {
        const std::unique_ptr<IMediaPlayer> player = CreateModulePlayer(file);
        player->SetFileName(cBeep);
        EXPECT_FALSE(player->Open()) << file;
        EXPECT_EQ(player->FileName(), cBeep);
        player->Play();
        player->Stop();
        player->Close();
    }
}

class Help : public ::testing::Test {
protected:
    Help()
    {
        fs::create_directories(Folder.Path / "Help" / "img");
        // The file is named FrmMain.htm while pages ask for frmMain.htm, which exercises the case
        // folding.
        testbook::WriteFile(Folder.Path / "Help" / "FrmMain.htm",
            "<html><head><meta charset=\"utf-8\"></head><body><h1>主窗口</h1>"
            "<a href=\"frmHistory.htm\">考试记录</a></body></html>");
        testbook::WriteFile(
            Folder.Path / "Help" / "frmHistory.htm", "<html><body><h1>考试记录</h1></body></html>");
        // Lies outside the Help folder, for the "../" read below.
        testbook::WriteFile(Folder.Path / "secret.txt", "not help");
        // Help is looked up under the program folder, so it points at this temporary one.
        gAppPath = Folder.Folder();
    }
    ~Help() override
    {
        // Deletes the window Open made, if any, so no help window outlives the test.
        if (THelpViewer* viewer = THelpViewer::Instance())
            delete viewer;
    }

    testbook::TTempFolder Folder;
};

TEST_F(Help, PagesComeFromTheHelpFolderWithFoldedCase)
{
    const THelpSource source(QString::fromStdString(Folder.Folder()));
    EXPECT_FALSE(source.UsesCompiledHelp());
    const auto page = source.Read("frmMain.htm");
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->contains("主窗口"));
    EXPECT_FALSE(source.Read("frmNoteBook.htm").has_value());
    // A path leaving the Help folder gives nothing, even though the file exists.
    EXPECT_FALSE(source.Read("../secret.txt").has_value());
    EXPECT_FALSE(source.Read("").has_value());
}

TEST_F(Help, TheCompiledHelpFileWinsOverTheFolder)
{
    if (!cReadsCompiledHelp)
        GTEST_SKIP() << "built without chmlib";
    // Paths in the compiled file start with "/"; reads below ask without it.
    chmwriter::Write((Folder.Path / "Vellora.chm").string(),
        {{"/frmMain.htm",
             "<html><head><meta charset=\"utf-8\"></head><body>帮助文件里的主窗口</body></html>"},
            {"/img/logo.png", "png bytes"}});
    // Only the file is read once it exists, so frmHistory.htm from the folder is not found.
    const THelpSource source(QString::fromStdString(Folder.Folder()));
    EXPECT_TRUE(source.UsesCompiledHelp());
    const auto page = source.Read("frmMain.htm");
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->contains("帮助文件里的主窗口"));
    EXPECT_EQ(source.Read("img/logo.png"), QByteArray("png bytes"));
    EXPECT_FALSE(source.Read("frmHistory.htm").has_value()) << "the folder is not read beside the file";

    // The help window reads through the same source and so shows the compiled page.
    ASSERT_TRUE(THelpViewer::Open("frmMain.htm"));
    EXPECT_TRUE(THelpViewer::Instance()->toPlainText().contains("帮助文件里的主窗口"));
}

TEST_F(Help, AnUnreadableHelpFileGivesNoPage)
{
    if (!cReadsCompiledHelp)
        GTEST_SKIP() << "built without chmlib";
    // Starts with the ITSF tag but is no valid file.
    testbook::WriteFile(Folder.Path / "Vellora.chm", "ITSF but not really");
    const THelpSource source(QString::fromStdString(Folder.Folder()));
    // The presence of the file alone selects compiled help, so a broken file yields no pages
    // rather than falling back to the folder.
    EXPECT_TRUE(source.UsesCompiledHelp());
    EXPECT_FALSE(source.Read("frmMain.htm").has_value());
}

TEST_F(Help, TheWindowShowsThePageAndFollowsLinks)
{
    ASSERT_TRUE(THelpViewer::Open("frmMain.htm"));
    THelpViewer* viewer = THelpViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->toPlainText().contains("主窗口"));
    // A link to an anchor keeps the current page.
    emit viewer->anchorClicked(QUrl("#top"));
    EXPECT_EQ(viewer->CurrentPage(), "frmMain.htm");
    // A relative link loads that page from the same help source.
    emit viewer->anchorClicked(QUrl("frmHistory.htm"));
    EXPECT_EQ(viewer->CurrentPage(), "frmHistory.htm");
    EXPECT_TRUE(viewer->toPlainText().contains("考试记录"));

    // While the recording launcher is installed, an outside address goes to it and the page stays.
    TRecordingLauncher launcher;
    SetLauncher(&launcher);
    emit viewer->anchorClicked(QUrl("https://corvane.example/"));
    SetLauncher(nullptr);
    EXPECT_EQ(launcher.Addresses, std::vector<std::string>{"https://corvane.example/"});
    EXPECT_EQ(viewer->CurrentPage(), "frmHistory.htm");

    // QPointer becomes null once the window is deleted, which is how the Esc close is seen.
    QPointer<THelpViewer> closing = viewer;
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closing; }, 10000)) << "Esc closes the help";
}

TEST_F(Help, AMissingPageOpensNothing)
{
    // Opening a page that does not exist shows nothing and leaves no window or modal dialog.
    EXPECT_FALSE(THelpViewer::Open("frmTestType9.htm"));
    EXPECT_EQ(THelpViewer::Instance(), nullptr);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

// Choosing a file and printing open Qt's own dialogs: they speak Chinese too.
TEST(QtTexts, QtsOwnDialogButtonsSayChinese)
{
    // Returns null when Qt's translation files are not found.
    QTranslator* texts = InstallQtChineseTexts();
    ASSERT_NE(texts, nullptr) << "Qt's Chinese texts (qt6-translations-l10n) are not installed";
    const QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "保存");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
    // Removing and deleting the translator returns later tests to Qt's default texts.
    QCoreApplication::removeTranslator(texts);
    delete texts;
}

#ifdef VELLORA_EXECUTABLE
// The notice quits at once under VELLORA_QUIT_WHEN_SHOWN, which writes when it is shown.
TEST(SingleCopy, ASecondCopySaysWhyAndEndsBeforeTouchingAnything)
{
    testbook::TTempFolder temp;
    const fs::path first = temp.Path / "first", second = temp.Path / "second", runtime = temp.Path / "run";
    for (const fs::path& folder : {first, second, runtime})
        fs::create_directories(folder);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // Each copy runs from its own folder, so any data it creates stays in that folder.
    for (const fs::path& folder : {first, second})
        fs::copy_file(VELLORA_EXECUTABLE, folder / "vellora");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Both copies share this runtime folder, made owner-only, through which the second sees the
    // first.
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString((temp.Path / "cache").string()));
    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(QString::fromStdString((first / "vellora").string()), {});
    ASSERT_TRUE(running.waitForStarted());
    // The first copy has created its history file, so it is fully running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(first / "data" / "His.dat"); }, 20000));

    QProcess copy;
    // Inserted after the first copy started, so only the second quits when its notice shows.
    environment.insert("VELLORA_QUIT_WHEN_SHOWN", "1");
    copy.setProcessEnvironment(environment);
    copy.start(QString::fromStdString((second / "vellora").string()), {});
    ASSERT_TRUE(copy.waitForFinished(20000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.exitCode(), 0);
    // The notice writes to standard output when shown, so empty output means no notice.
    EXPECT_FALSE(copy.readAllStandardOutput().isEmpty()) << "no notice was shown";
    EXPECT_TRUE(copy.readAllStandardError().isEmpty());
    // The second copy created no data folder of its own.
    EXPECT_FALSE(fs::exists(second / "data"));
    EXPECT_EQ(running.state(), QProcess::Running);

    running.kill();
    running.waitForFinished();
}
#endif

}  // namespace
