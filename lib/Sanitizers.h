// Whether this build runs under AddressSanitizer. g++ says so with __SANITIZE_ADDRESS__, clang
// only through __has_feature; limits that depend on the native stack and the block pool read this.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMBLY_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef BRAMBLY_ADDRESS_SANITIZER
#define BRAMBLY_ADDRESS_SANITIZER 0
#endif
