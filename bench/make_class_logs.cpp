// Writes a class folder of generated answer logs for the teacher's program:
//   make_class_logs [--learners N] [--days N] FOLDER
// 40 learners and 120 days unless told; 400 learners make a school.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ClassLogs.h"

int main(int argc, char** argv)
{
    TClassShape shape;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--learners") == 0 && i + 1 < argc)
            shape.Learners = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--days") == 0 && i + 1 < argc)
            shape.Days = std::atoi(argv[++i]);
        else
            folder = argv[i];
    }
    if (folder.empty() || shape.Learners < 1 || shape.Days < 1) {
        std::fprintf(stderr, "usage: make_class_logs [--learners N] [--days N] FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(folder);
    const std::int64_t records = WriteClassLogs(folder, shape);
    std::printf("%d learners, %d days, %lld answers in %s\n", shape.Learners, shape.Days,
        static_cast<long long>(records), folder.c_str());
    return 0;
}
