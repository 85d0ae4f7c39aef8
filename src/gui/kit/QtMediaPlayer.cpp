#include "gui/kit/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QLocale>
#include <QTextToSpeech>
#include <QUrl>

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
    Player()->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    FOpened = TOpened::File;
    return true;
}

bool TQtMediaPlayer::OpenSpeech(const std::string& text)
{
    Close();
    FText = QString::fromStdString(text).left(cMaxSpokenChars).trimmed();
    if (FText.isEmpty() || Speech()->state() == QTextToSpeech::Error)
        return false;
    FOpened = TOpened::Speech;
    return true;
}

void TQtMediaPlayer::Play()
{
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
    DropPlayer();
    StopSpeech();
}
