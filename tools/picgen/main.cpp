#include "picgen/Pictures.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "trozanti_picgen");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const std::vector<pictures::OutputFile> files = pictures::RenderAll();
    QString error;
    if (!pictures::WriteFiles(files, dir, &error)) {
        std::fprintf(stderr, "trozanti_picgen: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("trozanti_picgen: wrote %zu pictures into %s\n", files.size(), qPrintable(dir));
    return 0;
}
