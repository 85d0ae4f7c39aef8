#pragma once
// A private PostgreSQL server for one test binary: a cluster made with initdb in a temporary
// folder and started with pg_ctl, listening only on a socket in that folder, trusting local
// connections, stopped and removed at the end. The server refuses to run as root, so under
// root it runs as "nobody". Why it could not start is kept for the skip message.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pgtest {

class TPostgresServer {
public:
    TPostgresServer()
    {
        const std::string bin = Binaries();
        if (bin.empty()) {
            Why = "no PostgreSQL server programs (initdb, pg_ctl) are installed";
            return;
        }
        Folder = std::filesystem::temp_directory_path() / ("vellora-pg-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        std::string as;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) {
                Why = "running as root and there is no user \"nobody\" to run the server as";
                return;
            }
            std::filesystem::permissions(Folder, std::filesystem::perms::all);
            if (::chown(Folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                Why = "cannot give the server's folder to \"nobody\"";
                return;
            }
            as = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
        }
        const std::string data = (Folder / "data").string();
        // The server writes its log itself: a file this process made would be root's.
        const std::string log = (Folder / "server.log").string();
        const std::string init = as + bin + "/initdb -A trust -U vellora -E UTF8 --no-locale -D " + data +
                                 " >" + (Folder / "initdb.log").string() + " 2>&1";
        const std::string start = as + bin + "/pg_ctl -w -t 60 -D " + data + " -l " + log + " -o \"-k " +
                                  Folder.string() + " -c listen_addresses='' -p 5432\" start >>" +
                                  (Folder / "ctl.log").string() + " 2>&1";
        if (std::system(init.c_str()) != 0) {
            Why = "initdb failed: " + ReadTail((Folder / "initdb.log").string());
            return;
        }
        if (std::system(start.c_str()) != 0) {
            Why = "the server did not start: " + ReadTail(log);
            return;
        }
        StopCommand = as + bin + "/pg_ctl -w -D " + data + " -m immediate stop >/dev/null 2>&1";
        Running = true;
    }
    ~TPostgresServer()
    {
        if (Running)
            std::system(StopCommand.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    TPostgresServer(const TPostgresServer&) = delete;
    TPostgresServer& operator=(const TPostgresServer&) = delete;

    bool IsRunning() const { return Running; }
    const std::string& WhyNot() const { return Why; }
    // The socket folder, the host a client names.
    std::string Host() const { return Folder.string(); }
    static constexpr int cPort = 5432;
    static constexpr const char* cUser = "vellora";

    // A new empty database; false when the server refused.
    bool CreateDatabase(const std::string& name) const
    {
        const std::string command =
            Binaries() + "/createdb -h " + Host() + " -p 5432 -U vellora " + name + " >/dev/null 2>&1";
        return Running && std::system(command.c_str()) == 0;
    }

private:
    static std::string ReadTail(const std::string& path)
    {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 400 ? text.substr(text.size() - 400) : text;
    }

    static std::string Binaries()
    {
        for (const char* version : {"17", "16", "15", "14", "13"}) {
            const std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(bin + "/initdb") && std::filesystem::exists(bin + "/pg_ctl"))
                return bin;
        }
        return {};
    }

    std::filesystem::path Folder;
    std::string StopCommand;
    std::string Why;
    bool Running = false;
};

}  // namespace pgtest
