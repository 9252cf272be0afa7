// What the fuzz targets share: the entry point every target defines, the splitting of one input
// into fields, and a scratch folder for the files a target writes, removed when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// The input as text.
std::string InputText(const std::uint8_t* data, std::size_t size);

// The input cut at its first count - 1 NUL bytes into count fields; missing fields are empty, and
// the last field keeps any further NUL bytes.
std::vector<std::string> SplitFields(const std::string& input, std::size_t count);

// A folder of this process's own under the temporary folder, made on first use.
const std::string& ScratchFolder();

}  // namespace fuzz

namespace fuzz {

// Ends the process with a message when a property of the target does not hold, so that both
// libFuzzer and the replay test report the input as a fault.
void Require(bool holds, const char* what);

}  // namespace fuzz
