#pragma once
// What the listening, spelling and sentence test windows are tested with: a small book in
// memory whose words and sentences show the edge cases, a sound player that records what it
// was asked to play, and helpers that drive a test run as the learner does.
#include <algorithm>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "support/ModalScript.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/kit/MediaPlayer.h"
#include "gui/results/u03_ResultChinese.h"
#include "gui/results/u03_ResultEnglish.h"
#include "gui/results/u05_ResultBase.h"
#include "gui/kit/ImageButton.h"

namespace kindstest {

namespace fs = std::filesystem;

// What every player of the process was asked to play, file by file, and "say " with the text
// of every text it was asked to speak.
inline std::vector<std::string>& PlayedFiles()
{
    static std::vector<std::string> played;
    return played;
}

// Every open, stop and close the players of the process were asked for, in order: "open "
// and the file, "open speech", "stop", "close". Each of them ends the sound playing before.
inline std::vector<std::string>& PlayerCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Opens only files that exist, as the real player does, speaks any text, and records each play.
class TRecordingPlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string& fileName) override { FFileName = fileName; }
    std::string FileName() const override { return FFileName; }
    bool Open() override
    {
        PlayerCalls().push_back("open " + FFileName);
        FOpened = fs::is_regular_file(FFileName) ? FFileName : std::string();
        return !FOpened.empty();
    }
    bool OpenSpeech(const std::string& text) override
    {
        PlayerCalls().push_back("open speech");
        FOpened = "say " + text;
        return true;
    }
    void Play() override
    {
        if (!FOpened.empty())
            PlayedFiles().push_back(FOpened);
    }
    void Stop() override { PlayerCalls().push_back("stop"); }
    void Close() override
    {
        PlayerCalls().push_back("close");
        FOpened.clear();
    }

private:
    std::string FFileName;
    // The file, or "say " and the text, that Play plays.
    std::string FOpened;
};

struct TWordRow {
    const char* English;
    const char* Chinese;
    const char* Phonetic;
    const char* Sound;
};

struct TSentenceRow {
    int WordNumber;
    const char* English;
    const char* Chinese;
    const char* Target;
    const char* Sound;
};

// Words in book order; word 3 is stored with two forms joined by a slash.
inline const std::vector<TWordRow>& BookWords()
{
    static const std::vector<TWordRow> words = {
        {"apple", "n. 苹果", "ˈæpəl", "apple.mp3"},
        {"bread", "n. 面包", "bred", "bread.mp3"},
        {"colour/color", "n. 颜色", "ˈkʌlə", "colour.mp3"},
        {"dinner", "n. 晚饭", "ˈdɪnə", "dinner.mp3"},
        {"egg", "n. 鸡蛋", "eɡ", "egg.mp3"},
        {"run", "v. 跑", "rʌn", "run.mp3"},
    };
    return words;
}

// Sentences in word order, as the book keeps them. Sentence 1 holds its target only with a
// capital letter; sentence 3 holds its target twice.
inline const std::vector<TSentenceRow>& BookSentences()
{
    static const std::vector<TSentenceRow> sentences = {
        {2, "Bread is on the table.", "面包在桌上。", "bread", "s1.mp3"},
        {4, "We had dinner at six.", "我们六点吃晚饭。", "dinner", "s2.mp3"},
        {6, "She kept running, and running made her happy.", "她一直跑，跑步让她快乐。", "running", "s3.mp3"},
    };
    return sentences;
}

// The program folder of a window test, its stores filled with the book above: one Word List
// of every word, the sentence runs rebuilt, and a sound file for each word and sentence
// except where `missingSounds` names it. The two shared result windows are made.
class TKindsFolder {
public:
    explicit TKindsFolder(const std::vector<std::string>& missingSounds = {})
    {
        for (const TWordRow& row : BookWords()) {
            TWordItem word;
            word.WriteString("E", row.English);
            word.WriteString("C", row.Chinese);
            word.WriteString("P", row.Phonetic);
            word.WriteString("TFN", row.Sound);
            gWordPackage->AddItem(word);
        }
        for (const TSentenceRow& row : BookSentences()) {
            TSentenceItem sentence;
            sentence.WriteInteger("WID", row.WordNumber);
            sentence.WriteInteger("MIDX", gSentenceList->Count() + 1);
            sentence.WriteString("ESEN", row.English);
            sentence.WriteString("CSEN", row.Chinese);
            sentence.WriteString("TE", row.Target);
            sentence.WriteString("TFN", row.Sound);
            gSentenceList->AddItem(sentence);
        }
        testbook::AddWordList(*gWordList, 1, gWordPackage->Count());
        gWordSenCross->Build(*gSentenceList);
        BuildWordListSen();
        gWordNoteBooks->ResetDefaults(*gWordPackage);
        gSentenceNoteBooks->ResetDefaults(*gSentenceList);

        auto writeSound = [&](const fs::path& path) {
            if (std::find(missingSounds.begin(), missingSounds.end(), path.filename().string()) !=
                missingSounds.end())
                return;
            fs::create_directories(path.parent_path());
            testbook::WriteFile(path, "sound");
        };
        for (const TWordRow& row : BookWords())
            writeSound(Sound() / "word" / row.Sound);
        for (const TSentenceRow& row : BookSentences())
            writeSound(Sound() / "sentence" / row.Sound);
        writeSound(Sound() / "AnswerOK.mp3");
        writeSound(Sound() / "AnswerErr.mp3");

        PlayedFiles().clear();
        PlayerCalls().clear();
        SetMediaPlayerFactory([] { return std::make_unique<TRecordingPlayer>(); });
        frm03_ResultChinese = &ResultChinese;
        frm03_ResultEnglish = &ResultEnglish;
    }
    ~TKindsFolder()
    {
        frm03_ResultChinese = nullptr;
        frm03_ResultEnglish = nullptr;
        SetMediaPlayerFactory({});
        PlayedFiles().clear();
        PlayerCalls().clear();
    }

    fs::path Sound() const { return fs::path(gSoundPath); }

    guitest::TProgramFolder Folder{{}, fs::path(VELLORA_APP_DIR) / "Pic"};
    Tfrm03_ResultChinese ResultChinese;
    Tfrm03_ResultEnglish ResultEnglish;
};

// The file name of each sound played since the last call with its own folder only, and each
// text spoken as "say " and the text.
inline std::vector<std::string> TakePlayed()
{
    std::vector<std::string> names;
    for (const std::string& file : PlayedFiles())
        names.push_back(file.starts_with("say ")
                            ? file
                            : (fs::path(file).parent_path().filename() / fs::path(file).filename()).string());
    PlayedFiles().clear();
    return names;
}

// Clicks a check box or radio button on its mark, where a click always lands.
inline void ClickMark(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

}  // namespace kindstest
