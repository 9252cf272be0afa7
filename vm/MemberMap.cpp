// Member maps and their shared layouts. Layouts are counted references: a map holds one on
// its layout, a layout one on the layout it grew from, and a layout leaves the list of the
// one it grew from when its last reference goes. Each thread grows its layouts from an empty
// one of its own, which the thread holds while it runs.
#include "vm/MemberMap.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "lib/Text.h"
#include "vm/BlockPool.h"
#include "vm/Value.h"
#include "vm/VmAssert.h"

namespace vm {

namespace {

std::uint64_t NextLayoutId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void Release(SMemberLayout* layout) {
    while (layout && --layout->references == 0) {
        SMemberLayout* shorter = layout->shorter;
        if (shorter) shorter->longer.erase(layout->names[layout->added]);
        delete layout;
        layout = shorter;
    }
}

// The thread's empty layout. Trivially destructible, so it is reached without a guard; a
// close object drops the thread's own reference when the thread ends, after which every
// empty map gets an empty layout of its own.
struct SThreadLayouts {
    SMemberLayout* empty = nullptr;
    bool closed = false;
};

thread_local SThreadLayouts threadLayouts;

struct SCloseLayouts {
    ~SCloseLayouts() {
        Release(std::exchange(threadLayouts.empty, nullptr));
        threadLayouts.closed = true;
    }
};

// An empty layout, with a reference taken for the caller.
SMemberLayout* EmptyLayout() {
    if (!threadLayouts.empty) {
        auto* layout = new SMemberLayout;
        layout->id = NextLayoutId();
        layout->references = 1;
        if (threadLayouts.closed) return layout;
        thread_local SCloseLayouts close;
        threadLayouts.empty = layout;
    }
    ++threadLayouts.empty->references;
    return threadLayouts.empty;
}

// The layout with the name added (a name the layout lacks), with a reference taken for the
// caller; position is where the name stands in it.
SMemberLayout* WithName(SMemberLayout* layout, const std::string& name, std::size_t& position) {
    const auto at = std::lower_bound(layout->names.begin(), layout->names.end(), name, lib::iccmp());
    position = static_cast<std::size_t>(at - layout->names.begin());
    auto known = layout->longer.find(name);
    if (known != layout->longer.end()) {
        ++known->second->references;
        return known->second;
    }
    auto longer = std::make_unique<SMemberLayout>();
    longer->names.reserve(layout->names.size() + 1);
    longer->names.assign(layout->names.begin(), at);
    longer->names.push_back(name);
    longer->names.insert(longer->names.end(), at, layout->names.end());
    longer->id = NextLayoutId();
    longer->references = 1;
    longer->shorter = layout;
    longer->added = position;
    layout->longer.emplace(name, longer.get());
    ++layout->references;
    return longer.release();
}

// Values a block has room for: its names, rounded up to a power of two so that adding one
// at a time moves the values only now and then.
std::size_t Room(std::size_t names) {
    return names == 0 ? 0 : std::bit_ceil(names);
}

// Calls pooled with the room as a compile-time constant for the rooms whose blocks come from the
// pool's slabs (up to sixteen values, which takes in every record of a few members); false for
// larger rooms, whose blocks come from the allocator.
template <typename Pooled>
bool WithPooledRoom(std::size_t room, Pooled&& pooled) {
    switch (room) {
        case 0:
            return pooled(std::integral_constant<std::size_t, 0>{}), true;
        case 1:
            return pooled(std::integral_constant<std::size_t, 1>{}), true;
        case 2:
            return pooled(std::integral_constant<std::size_t, 2>{}), true;
        case 4:
            return pooled(std::integral_constant<std::size_t, 4>{}), true;
        case 8:
            return pooled(std::integral_constant<std::size_t, 8>{}), true;
        case 16:
            return pooled(std::integral_constant<std::size_t, 16>{}), true;
        default:
            return false;
    }
}

}  // namespace

CMemberMap::SBlock* CMemberMap::NewBlock(SMemberLayout* layout) {
    const std::size_t room = Room(layout->names.size());
    void* memory = nullptr;
    if (!WithPooledRoom(room, [&](auto pooled) { memory = pool::Take<BlockBytes(decltype(pooled)::value)>(); }))
        memory = ::operator new(BlockBytes(room));
    return new (memory) SBlock{layout};
}

void CMemberMap::FreeBlock(SBlock* block) {
    const std::size_t room = Room(block->layout->names.size());
    block->~SBlock();
    if (!WithPooledRoom(room, [&](auto pooled) { pool::Give<BlockBytes(decltype(pooled)::value)>(block); }))
        ::operator delete(block);
}

void CMemberMap::Create() {
    if (!block) block = NewBlock(EmptyLayout());
    CheckInvariants();
}

void CMemberMap::Drop() {
    if (!block) return;
    SBlock* dropped = std::exchange(block, nullptr);
    CValue* values = reinterpret_cast<CValue*>(dropped + 1);
    std::destroy_n(values, dropped->layout->names.size());
    SMemberLayout* const layout = dropped->layout;
    FreeBlock(dropped);
    Release(layout);
}

void CMemberMap::Clear() {
    Drop();
    Create();
}

std::size_t CMemberMap::IndexOf(const std::string& name) const {
    if (!block) return kMissing;
    const std::vector<std::string>& names = block->layout->names;
    const auto at = std::lower_bound(names.begin(), names.end(), name, lib::iccmp());
    return at == names.end() || lib::iccmp()(name, *at) ? kMissing : static_cast<std::size_t>(at - names.begin());
}

std::size_t CMemberMap::FindOrAdd(const std::string& name) {
    const std::size_t found = IndexOf(name);
    if (found != kMissing) return found;
    Create();
    std::size_t position = 0;
    SMemberLayout* layout = WithName(block->layout, name, position);
    SMemberLayout* const shorter = block->layout;
    const std::size_t count = shorter->names.size();
    CValue* values = Values();
    if (Room(count) > count) {
        std::construct_at(values + count, false);
        std::move_backward(values + position, values + count, values + count + 1);
        values[position] = CValue();
        block->layout = layout;
    } else {
        SBlock* grown = NewBlock(layout);
        CValue* moved = reinterpret_cast<CValue*>(grown + 1);
        for (std::size_t index = 0; index < position; ++index)
            std::construct_at(moved + index, std::move(values[index]));
        std::construct_at(moved + position);
        for (std::size_t index = position; index < count; ++index)
            std::construct_at(moved + index + 1, std::move(values[index]));
        std::destroy_n(values, count);
        FreeBlock(std::exchange(block, grown));
    }
    Release(shorter);
    CheckInvariants();
    return position;
}

void CMemberMap::Add(const std::string& name, CValue value) {
    ValueAt(FindOrAdd(name)) = std::move(value);
}

#ifndef NDEBUG
void CMemberMap::CheckInvariants() const {
    if (!block) return;
    const SMemberLayout& layout = *block->layout;
    const std::vector<std::string>& names = layout.names;
    VM_ASSERT(layout.references > 0 && layout.id != 0);
    for (std::size_t index = 0; index < names.size(); ++index) {
        VM_ASSERT(index == 0 || lib::iccmp()(names[index - 1], names[index]));
        VM_ASSERT(!ValueAt(index).IsEmptyHandle());
    }
    if (const SMemberLayout* shorter = layout.shorter) {
        VM_ASSERT(shorter->names.size() + 1 == names.size() && layout.added < names.size());
        const auto listed = shorter->longer.find(names[layout.added]);
        VM_ASSERT(listed != shorter->longer.end() && listed->second == &layout);
        for (std::size_t index = 0; index < shorter->names.size(); ++index)
            VM_ASSERT(shorter->names[index] == names[index < layout.added ? index : index + 1]);
    }
}
#endif

}  // namespace vm
