#include "core/session/ClassFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include <unistd.h>

#include "core/base/ContentHash.h"
#include "core/base/DayClock.h"
#include "core/base/NoticeSink.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/store/unt99_XMLOpModal_File.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* cSettingsFile = "class.cfg";
constexpr std::string_view cFolderKey = "folder=";
constexpr std::string_view cNameKey = "name=";
// How much of the end of the class file must match the log before appending to it.
constexpr std::size_t cTailChecked = 4096;

// The failure the learner was told of; cleared by a copy that succeeds.
bool& FailureReported()
{
    static bool reported = false;
    return reported;
}

// Names this machine: two machines of one learner may share a data folder's copy.
std::string MachineId()
{
    std::optional<std::string> id = ReadWholeFile("/etc/machine-id", 1024);
    if (!id || id->empty()) {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        id = host;
    }
    return HexOf(ContentHash(*id)).substr(0, 8);
}

// `length` bytes of `path` from `offset`; nothing when they cannot all be read.
std::optional<std::string> ReadPart(const std::string& path, std::uintmax_t offset, std::size_t length)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(length, '\0');
    if (!in.seekg(static_cast<std::streamoff>(offset)) ||
        !in.read(bytes.data(), static_cast<std::streamsize>(length)))
        return std::nullopt;
    return bytes;
}

// Whether the class file is a beginning of the log, judged by its last bytes.
bool ContinuesLog(
    const std::string& classFile, std::uintmax_t classSize, const std::string& log, std::uintmax_t logSize)
{
    if (classSize > logSize)
        return false;
    const std::size_t checked = static_cast<std::size_t>(std::min<std::uintmax_t>(classSize, cTailChecked));
    const std::optional<std::string> tail = ReadPart(classFile, classSize - checked, checked);
    return tail && tail == ReadPart(log, classSize - checked, checked);
}

// Only what the class file lacks is read: the log grows with every hand-in, for years.
bool CopyLog(const std::string& log, const std::string& classFile)
{
    std::error_code error;
    const fs::file_status status = fs::status(log, error);
    // No log yet, or none that can be read: nothing to hand in.
    if (!fs::is_regular_file(status))
        return true;
    const std::uintmax_t logSize = fs::file_size(log, error);
    const std::uintmax_t classSize = fs::exists(classFile, error) ? fs::file_size(classFile, error) : 0;
    if (error)
        return false;
    if (!ContinuesLog(classFile, classSize, log, logSize)) {
        const std::optional<std::string> whole = ReadWholeFile(log);
        return whole && WriteFileAtomically(classFile, *whole);
    }
    if (classSize == logSize)
        return true;
    const std::optional<std::string> rest =
        ReadPart(log, classSize, static_cast<std::size_t>(logSize - classSize));
    return rest && WriteDurablyAt(classFile, classSize, *rest);
}

void ReportFailure(const std::string& folder, bool requested)
{
    if (std::exchange(FailureReported(), true) && !requested)
        return;
    SendNotice("提示", "无法写入班级文件夹：\n" + folder + "\n\n答题记录已保存在本机，下次交卷时会再试。");
}

}  // namespace

TClassSettings LoadClassSettings()
{
    TClassSettings settings;
    const std::optional<std::string> text =
        ReadWholeFile(ResolveCaseFolded(gDataPath, cSettingsFile), 1 << 16);
    if (!text)
        return settings;
    std::size_t start = 0;
    for (std::size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text->substr(start, end - start);
        if (line.starts_with(cFolderKey))
            settings.Folder = line.substr(cFolderKey.size());
        else if (line.starts_with(cNameKey))
            settings.Name = line.substr(cNameKey.size());
    }
    return settings;
}

bool SaveClassSettings(const TClassSettings& settings)
{
    const TClassSettings before = LoadClassSettings();
    const std::string folder = StripLineBreaks(settings.Folder);
    const std::string name = StripLineBreaks(settings.Name);
    const std::string text = std::string(cFolderKey) + folder + "\n" + std::string(cNameKey) + name + "\n";
    if (!WriteFileAtomically(ResolveCaseFolded(gDataPath, cSettingsFile), text))
        return false;
    FailureReported() = false;
    if (name == before.Name)
        return true;
    gAnswerLog->Add(TLearnerName{NewLogId(), gAnswerLog->LearnerId, name, TimeFromDayCount(NowDayCount())});
    SaveAnswerLog();
    return true;
}

std::string ClassFileName(const std::string& learnerId) { return learnerId + "-" + MachineId() + ".answers"; }

TClassCopy CopyToClassFolder(bool requested)
{
    const TClassSettings settings = LoadClassSettings();
    if (settings.Folder.empty())
        return TClassCopy::NoFolder;
    FinishSaves();
    std::error_code error;
    const bool copied = fs::is_directory(settings.Folder, error) &&
                        CopyLog(ResolveCaseFolded(gDataPath, cAnswerLogFile),
                            settings.Folder + "/" + ClassFileName(gAnswerLog->LearnerId));
    if (!copied) {
        ReportFailure(settings.Folder, requested);
        return TClassCopy::Failed;
    }
    FailureReported() = false;
    return TClassCopy::Copied;
}
