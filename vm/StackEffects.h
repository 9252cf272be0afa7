// What a call of a loaded function does to its caller's stack, where the loader can tell from
// the function's code: how many of the caller's values it takes and how many it leaves. A
// shaping that counts the values around a call needs it; a call it cannot account for (a
// built-in, a function whose stack depends on the path it takes) stops such a shaping.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/Text.h"

namespace vm {

class CFunction;
class CVirtualMachine;

struct SStackEffect {
    int taken = 0;  // values below its start that the function pops
    int left = 0;   // values it leaves in their place

    bool operator==(const SStackEffect&) const = default;
};

// By function name, found as a call finds it (without regard to case).
using StackEffects = std::map<std::string, SStackEffect, lib::iccmp>;

// The effects of the functions that the machine's table calls by their names: those that
// built-ins declare, and those of the loaded functions, each counted from its code with those
// of the functions it calls; a function that calls one whose effect is unknown, or whose stack
// differs between the paths to one place, has none.
StackEffects FindStackEffects(const CVirtualMachine& machine, const std::vector<std::shared_ptr<CFunction>>& loaded);

}  // namespace vm
