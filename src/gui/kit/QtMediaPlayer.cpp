#include "gui/kit/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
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

bool TQtMediaPlayer::Open()
{
    // A player that has played a file may stay at its end, so that the file opened again,
    // even after its source was reset, played silently: every open gets a player of its own.
    DropPlayer();
    const QFileInfo file(QString::fromStdString(FFileName));
    FOpened = file.isFile() && file.isReadable();
    if (FOpened)
        Player()->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return FOpened;
}

void TQtMediaPlayer::Play()
{
    if (!FOpened)
        return;
    FPlayer->play();
}

void TQtMediaPlayer::Stop()
{
    if (FPlayer)
        FPlayer->stop();
}

void TQtMediaPlayer::Close()
{
    FOpened = false;
    DropPlayer();
}
