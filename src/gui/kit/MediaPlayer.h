#pragma once
// The sound player of the test windows: set a file, open it, play it without waiting,
// stop, close. Where a word or sentence has no recording its text is opened instead and
// spoken. Each test window owns one.
#include <functional>
#include <memory>
#include <string>

class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual std::string FileName() const = 0;
    // False when the file cannot be opened (missing or unreadable); nothing plays then.
    virtual bool Open() = 0;
    // Opens the English text, to be spoken by a voice in place of a file. False when there is
    // no voice or nothing to say; nothing plays then.
    virtual bool OpenSpeech(const std::string& text) = 0;
    // The text spoken in place of the file opened next should that file turn out not to play
    // (damaged, cut short, not a sound at all). A player without a voice ignores it.
    virtual void SetSpokenFallback(const std::string&) {}
    // Starts playing what was opened last and returns at once.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
};

using TMediaPlayerFactory = std::function<std::unique_ptr<IMediaPlayer>()>;

// Tests install a factory of fakes; an empty factory restores the real player.
void SetMediaPlayerFactory(TMediaPlayerFactory factory);
// The installed factory's player, else the sound module's from the program's module folder.
std::unique_ptr<IMediaPlayer> CreateMediaPlayer();

inline constexpr const char* cSoundModuleName = "libvellora_sound.so";
// The player of the sound module file; when the module is missing or cannot be loaded, a
// player that opens no file and has no voice, so that the tests run without sound.
std::unique_ptr<IMediaPlayer> CreateModulePlayer(const std::string& moduleFile);
