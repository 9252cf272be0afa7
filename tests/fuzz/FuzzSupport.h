// What the fuzz targets share: the entry point every target defines, the splitting of one input
// into fields, and a scratch folder for the files a target writes, removed when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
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

// Adds to a count of what the target reached, which the replay of a corpus reports at its end
// and fails on when it stayed 0: something the target must reach for its checks to be able to
// fail, so that a corpus that stops reaching it is noticed.
void CountReached(const std::string& what, long count);
const std::map<std::string, long>& ReachedCounts();

}  // namespace fuzz

namespace fuzz {

// Ends the process with a message when a property of the target does not hold, so that both
// libFuzzer and the replay test report the input as a fault.
void Require(bool holds, const char* what);

}  // namespace fuzz
