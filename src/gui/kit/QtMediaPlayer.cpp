#include "gui/kit/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QLocale>
#include <QTextToSpeech>
#include <QUrl>

namespace {

QString SpokenText(const std::string& text)
{
    return QString::fromStdString(text).left(cMaxSpokenChars).trimmed();
}

}  // namespace

extern "C" Q_DECL_EXPORT IMediaPlayer* VelloraNewMediaPlayer() { return new TQtMediaPlayer; }

TQtMediaPlayer::TQtMediaPlayer() = default;

TQtMediaPlayer::~TQtMediaPlayer()
{
    if (FPlayer)
        FPlayer->stop();
}

QMediaPlayer* TQtMediaPlayer::Player()
{
    if (!FPlayer) {
        FPlayer = new QMediaPlayer(this);
        FPlayer->setAudioOutput(new QAudioOutput(FPlayer));
    }
    return FPlayer;
}

QTextToSpeech* TQtMediaPlayer::Speech()
{
    if (!FSpeech) {
        // Flite speaks offline; a speech server may not run, or not on every desktop.
        FSpeech = new QTextToSpeech("flite", this);
        FSpeech->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    return FSpeech;
}

void TQtMediaPlayer::SetFileName(const std::string& fileName) { FFileName = fileName; }

void TQtMediaPlayer::SetSpokenFallback(const std::string& text) { FFallback = SpokenText(text); }

// A file that does not play is heard as its text, as a missing one is.
void TQtMediaPlayer::FileFailed(const QMediaPlayer* player)
{
    // An error may come twice, or from a player already replaced.
    if (player != FPlayer || FOpened != TOpened::File || FFallback.isEmpty() ||
        Speech()->state() == QTextToSpeech::Error)
        return;
    FText = FFallback;
    FOpened = TOpened::Speech;
    if (FPlaying)
        Play();
}

void TQtMediaPlayer::DropPlayer()
{
    if (!FPlayer)
        return;
    FPlayer->stop();
    // Its signals may still be on their way.
    FPlayer->deleteLater();
    FPlayer = nullptr;
}

void TQtMediaPlayer::StopSpeech()
{
    if (FSpeech)
        FSpeech->stop();
}

bool TQtMediaPlayer::Open()
{
    // A player that has played a file may stay at its end, so that the file opened again,
    // even after its source was reset, played silently: every open gets a player of its own.
    Close();
    const QFileInfo file(QString::fromStdString(FFileName));
    if (!file.isFile() || !file.isReadable())
        return false;
    QMediaPlayer* player = Player();
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player] { FileFailed(player); });
    FOpened = TOpened::File;
    player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return true;
}

bool TQtMediaPlayer::OpenSpeech(const std::string& text)
{
    Close();
    FText = SpokenText(text);
    if (FText.isEmpty() || Speech()->state() == QTextToSpeech::Error)
        return false;
    FOpened = TOpened::Speech;
    return true;
}

void TQtMediaPlayer::Play()
{
    FPlaying = true;
    switch (FOpened) {
    case TOpened::File: FPlayer->play(); break;
    case TOpened::Speech: FSpeech->say(FText); break;
    case TOpened::Nothing: break;
    }
}

void TQtMediaPlayer::Stop()
{
    if (FPlayer)
        FPlayer->stop();
    StopSpeech();
}

void TQtMediaPlayer::Close()
{
    FOpened = TOpened::Nothing;
    FPlaying = false;
    DropPlayer();
    StopSpeech();
}
