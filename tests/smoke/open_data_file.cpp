// Test helper: prints the text of a data file as the client reads it (plain, or sealed with
// this machine's password). Exit status 1 when the file is missing or does not open.
#include <cstdio>

#include "commands/data_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const auto text = talvora::read_data_file(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s\n", text.error().text.c_str());
        return 1;
    }
    if (!*text) {
        std::fprintf(stderr, "no such file\n");
        return 1;
    }
    std::fwrite((*text)->data(), 1, (*text)->size(), stdout);
    return 0;
}
