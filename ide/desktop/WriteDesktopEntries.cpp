// Install step: writes the desktop entries of the programs installed in a folder, with the same
// texts, and the same escaping of the folder's name, as the entries the IDE writes for its user.
// Usage: brambly-desktop-entries <folder of the installed programs> <folder to write them to>
#include "ide/core/desktop/DesktopFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> <output folder>\n", argv[0]);
        return 2;
    }
    for (const ide::SDesktopEntry& entry : ide::DesktopEntries(argv[1])) {
        const std::string path = std::string(argv[2]) + "/" + entry.fileName;
        std::ofstream file(path, std::ios::binary);
        file << entry.text;
        file.close();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
