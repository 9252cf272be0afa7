// The locals of one execution: a slot per local name that the function's instructions use
// (the loader numbers them), holding the variable once it is first used. The name-to-value
// view that the debugger and the frames show is made from the slots only when someone may
// look: before the debugger's hook is called, or by a built-in that reads the frames. Most
// executions are never looked at and make none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "vm/CallFrame.h"
#include "vm/Value.h"

namespace vm {

class CLocalSlots {
public:
    explicit CLocalSlots(std::size_t count) : count(count) {
        if (count > kInlineSlots) {
            heapSlots = std::make_unique<SSlot[]>(count);
            entries = heapSlots.get();
        } else {
            std::uninitialized_default_construct_n(inlineSlots, count);
            entries = inlineSlots;
        }
    }
    ~CLocalSlots() {
        if (!heapSlots) std::destroy_n(inlineSlots, count);
    }
    CLocalSlots(const CLocalSlots&) = delete;
    CLocalSlots& operator=(const CLocalSlots&) = delete;

    // The local in the slot, created holding Null on its first use under the spelling that
    // first used it.
    CValue& Use(std::size_t slot, const std::string& name) {
        SSlot& local = entries[slot];
        if (local.value.IsEmptyHandle()) {
            local.value.Reset();
            local.name = &name;
            viewStale = true;
        }
        return local.value;
    }
    // The slot's variable is now the given handle's; as its first use, under that spelling.
    void Rebind(std::size_t slot, const std::string& name, CValue handle) {
        SSlot& local = entries[slot];
        if (local.value.IsEmptyHandle()) local.name = &name;
        local.value = std::move(handle);
        viewStale = true;
    }

    // The view, made on first use, holding a handle sharing each used local's storage under
    // its name; the locals get storages for it.
    VariableMap& UpdatedView() {
        if (!view) {
            view = std::make_unique<VariableMap>();
            viewStale = true;
        }
        if (viewStale) {
            view->clear();
            for (std::size_t slot = 0; slot < count; ++slot) {
                SSlot& local = entries[slot];
                if (!local.value.IsEmptyHandle())
                    view->emplace(*local.name, CValue(false)).first->second.ShareFrom(local.value);
            }
            viewStale = false;
        }
        return *view;
    }

private:
    struct SSlot {
        CValue value{false};
        const std::string* name;  // the instruction operand that first used it; set then
    };
    // Most functions name fewer locals than this; more take one allocation per execution.
    static constexpr std::size_t kInlineSlots = 8;

    std::size_t count;
    // Only the slots the function uses are made: an execution starts and ends with every call.
    union {
        SSlot inlineSlots[kInlineSlots];
    };
    std::unique_ptr<SSlot[]> heapSlots;
    SSlot* entries;
    std::unique_ptr<VariableMap> view;
    bool viewStale = false;
};

// Brings the locals view of every frame of the chain up to date, making those not made yet.
inline void UpdateLocalViews(CallFrameStack& frames) {
    for (SCallFrame& frame : frames)
        if (frame.localSlots) frame.locals = &frame.localSlots->UpdatedView();
}

}  // namespace vm
