// Libraries that only some programs need (downloads, text) are loaded at run time rather than
// linked: each library linked into the runtime costs every run its loading and relocation before
// main, whether the program uses it or not.
#pragma once

#include <SDL2/SDL_loadso.h>

namespace pimlib {

// Points entry at the function of that name in library (a handle from SDL_LoadObject, kept for
// the rest of the process); false when library is null or has no such function.
template <typename Function>
bool FindFunction(void* library, const char* name, Function*& entry) {
    entry = library != nullptr ? reinterpret_cast<Function*>(SDL_LoadFunction(library, name)) : nullptr;
    return entry != nullptr;
}

}  // namespace pimlib

// FindFunction for the member of calls named exactly as the library's function, so that the
// name is written once and a member always holds the function it is named after.
#define BRAMBLY_FIND_FUNCTION(library, calls, name) ::pimlib::FindFunction(library, #name, (calls).name)
