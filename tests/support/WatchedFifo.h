#pragma once
// A FIFO that records whether anything opened it to read. A reader is let go at once (it
// reads an empty file), so code that opens it stalls a test only for a moment instead of for
// good.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

namespace testbook {

class TWatchedFifo {
public:
    explicit TWatchedFifo(const std::filesystem::path& path)
        : Path(path)
    {
        EXPECT_EQ(::mkfifo(Path.c_str(), 0600), 0);
        Watcher = std::thread([this] {
            while (!Stop) {
                // Opening to write without blocking succeeds only while a reader waits.
                const int fd = ::open(Path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    Opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~TWatchedFifo()
    {
        Stop = true;
        Watcher.join();
    }
    TWatchedFifo(const TWatchedFifo&) = delete;
    TWatchedFifo& operator=(const TWatchedFifo&) = delete;

    const std::filesystem::path Path;
    std::atomic<bool> Opened{false};

private:
    std::atomic<bool> Stop{false};
    std::thread Watcher;
};

}  // namespace testbook
