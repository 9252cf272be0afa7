// Numbers stored in byte strings lowest byte first, whatever the machine's own order: the
// resource table appended to executables and the frames of the message channel use them.
#pragma once

#include <cstdint>
#include <string>

namespace lib {

// Appends the low `bytes` bytes of the value, lowest first.
inline void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The number held by the `bytes` bytes at data, lowest first.
inline std::uint64_t ReadLittleEndian(const char* data, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return value;
}

}  // namespace lib
