/*
 * Chooses the player that CreateMediaPlayer returns. A factory installed through
 * SetMediaPlayerFactory wins. Otherwise the sound module in the module folder is loaded and asked
 * for a player through its exported creation function. When the module or that function is
 * missing, a player that keeps the file name but opens nothing stands in, so a failed load still
 * gives a player.
 */
#include "gui/kit/MediaPlayer.h"

#include <QLibrary>
#include <QString>

#include "core/session/u09_BasePase.h"

namespace {

TMediaPlayerFactory& InstalledFactory()
{
    // A function-local static is built on first use, so the factory exists before any caller
    // reaches it.
    static TMediaPlayerFactory factory;
    return factory;
}

class TSoundlessPlayer final : public IMediaPlayer {
public:
    void SetFileName(const std::string& fileName) override { FFileName = fileName; }
    std::string FileName() const override { return FFileName; }
    bool Open() override { return false; }
    bool OpenSpeech(const std::string&) override { return false; }
    void Play() override {}
    void Stop() override {}
    void Close() override {}

private:
    std::string FFileName;
};

using TNewMediaPlayer = IMediaPlayer* (*)();

}  // namespace

void SetMediaPlayerFactory(TMediaPlayerFactory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<IMediaPlayer> CreateMediaPlayer()
{
    if (InstalledFactory())
        return InstalledFactory()();
    return CreateModulePlayer(gModulePath + cSoundModuleName);
}

std::unique_ptr<IMediaPlayer> CreateModulePlayer(const std::string& moduleFile)
{
    // The module stays loaded once loaded: its players may live until the program ends.
    QLibrary module(QString::fromStdString(moduleFile));
    const auto newPlayer = reinterpret_cast<TNewMediaPlayer>(module.resolve("VelloraNewMediaPlayer"));
    if (!newPlayer)
        return std::make_unique<TSoundlessPlayer>();
    // The unique_ptr takes ownership of the module's player and later deletes it through
    // IMediaPlayer's virtual destructor.
    return std::unique_ptr<IMediaPlayer>(newPlayer());
}
