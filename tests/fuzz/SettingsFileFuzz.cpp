// Fuzz target: "settings.ini". The input is the file as found, then, after NUL bytes, a section,
// a key and a value that a program stores. Whatever the file held, the stored value reads back,
// and a file the runtime wrote is read back as it was: storing the same value again writes the
// same bytes.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/WholeFile.h"
#include "runtime/SettingsFile.h"

namespace {

// A default no stored text can equal: it is longer than every field of the input.
std::string Missing(const std::string& input) {
    return std::string(input.size() + 1, '?');
}

std::string Store(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
    {
        pimlib::CSettingsFile settings(path);
        settings.SetValue(section, key, value);
        fuzz::Require(settings.Write(), "the settings file is written");
    }
    std::string written;
    fuzz::Require(lib::ReadWholeFile(path, written), "the settings file is written");
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::InputText(data, size);
    const std::vector<std::string> fields = fuzz::SplitFields(input, 4);
    const std::string& section = fields[1];
    const std::string& key = fields[2];
    const std::string& value = fields[3];
    const std::string path = fuzz::ScratchFolder() + "/settings.ini";
    fuzz::Require(lib::WriteWholeFile(path, fields[0]), "the scratch file is written");

    pimlib::CSettingsFile(path).GetValue(section, key, Missing(input));
    const std::string first = Store(path, section, key, value);
    fuzz::Require(pimlib::CSettingsFile(path).GetValue(section, key, Missing(input)) == value,
                  "a stored value reads back");
    fuzz::Require(Store(path, section, key, value) == first, "a written file reads back as it was");
    return 0;
}
