#pragma once
// The media player on Qt Multimedia, with an offline English voice (Qt TextToSpeech on Flite)
// for the texts that have no recording. It is built into the sound module, which the program
// loads with its first test window: Qt Multimedia and the sound system behind it take longer
// to load than the rest of the program's start.
#include <QMediaPlayer>
#include <QObject>
#include <QString>

#include "gui/kit/MediaPlayer.h"

class QTextToSpeech;

// A text from the data files may run to megabytes; the voice would work for minutes on it.
inline constexpr qsizetype cMaxSpokenChars = 1000;

class TQtMediaPlayer : public QObject, public IMediaPlayer {
    Q_OBJECT
public:
    TQtMediaPlayer();
    ~TQtMediaPlayer() override;

    void SetFileName(const std::string& fileName) override;
    std::string FileName() const override { return FFileName; }
    bool Open() override;
    bool OpenSpeech(const std::string& text) override;
    void SetSpokenFallback(const std::string& text) override;
    void Play() override;
    void Stop() override;
    void Close() override;

    // Made at the first use, and anew for every file opened: making the first starts the
    // whole sound system, which costs a noticeable part of the program's start, and most
    // windows never play a sound.
    QMediaPlayer* Player();
    // Made at the first text spoken, then kept: the engine loads its voices when it is made.
    QTextToSpeech* Speech();

private:
    enum class TOpened { Nothing, File, Speech };

    void DropPlayer();
    void StopSpeech();
    void FileFailed(const QMediaPlayer* player);

    std::string FFileName;
    QString FText;
    QString FFallback;
    // Play was asked for since the last open.
    bool FPlaying = false;
    QMediaPlayer* FPlayer = nullptr;
    QTextToSpeech* FSpeech = nullptr;
    TOpened FOpened = TOpened::Nothing;
};
