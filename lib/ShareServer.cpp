// The sharing server's base address: the environment's override, else the build's default.
#include "lib/ShareServer.h"

#include <cstdlib>

#ifndef BRAMBLY_SHARE_SERVER_DEFAULT
#error "the build defines BRAMBLY_SHARE_SERVER_DEFAULT"
#endif

namespace lib {

std::string ShareServerAddress() {
    const char* override = std::getenv("BRAMBLY_SHARE_SERVER");
    std::string address = override && *override ? override : BRAMBLY_SHARE_SERVER_DEFAULT;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace lib
