// The sharing server: where the IDE uploads a shared program and where the runtime fetches one
// by its id. Its base address ("https://host[:port][/path]") is a build-time default that the
// environment variable BRAMBLY_SHARE_SERVER overrides (tests point it at a loopback server).
#pragma once

#include <string>

namespace lib {

// The base address without trailing "/".
std::string ShareServerAddress();

}  // namespace lib
