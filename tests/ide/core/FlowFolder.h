// A folder of its own for each command-flow test: the programs it writes, and the temporary
// folder (TEMP) where the flows write the program file, restored afterwards. The fallbacks for a
// temporary folder that cannot be used (the runtime folder, the cache folder) are the folder's
// own too.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class CFlowFolder {
public:
    CFlowFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("flow-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "temp");
        setenv("TEMP", Temp().c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
    }
    ~CFlowFolder() {
        unsetenv("TEMP");
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(root);
    }
    CFlowFolder(const CFlowFolder&) = delete;
    CFlowFolder& operator=(const CFlowFolder&) = delete;

    // Writes a file under the folder; its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Path(const std::string& name) const { return (root / name).string(); }
    std::string Temp() const { return (root / "temp").string(); }
    // True for a run's program file: "prog.vmexe" in a folder of its own in this user's private
    // folder inside TEMP.
    bool IsRunProgramFile(const std::filesystem::path& file) const {
        return file.filename() == "prog.vmexe" &&
               file.parent_path().parent_path() == Temp() + "/brambly-" + std::to_string(getuid());
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path root;
};
