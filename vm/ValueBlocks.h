// A growing array of values that never move: they live in blocks, each twice the size of the
// one before, so a value's address holds while the array grows, the room kept is at most
// about twice what is used, and finding a value by index takes a bit count, a shift and a
// subtraction. New places hold empty handles.
#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "vm/Value.h"

namespace vm {

class CValueBlocks {
public:
    CValueBlocks() = default;
    CValueBlocks(CValueBlocks&& other) noexcept
        : blocks(std::move(other.blocks)), count(std::exchange(other.count, 0)) {}
    CValueBlocks& operator=(CValueBlocks&&) = delete;
    ~CValueBlocks() {
        for (std::size_t index = 0; index < count; ++index) std::destroy_at(&(*this)[index]);
    }

    std::size_t size() const { return count; }
    CValue& operator[](std::size_t index) { return Locate(blocks, index); }
    const CValue& operator[](std::size_t index) const { return Locate(blocks, index); }

    // Makes the array that long, the new places empty handles. A block's places are made
    // only as the array reaches them.
    void GrowTo(std::size_t size) {
        while (Room() < size) {
            const std::size_t blockSize = kFirstBlockSize << blocks.size();
            std::unique_ptr<CValue, SFreeMemory> block(
                static_cast<CValue*>(::operator new(blockSize * sizeof(CValue))));
            blocks.push_back(std::move(block));
        }
        for (; count < size; ++count) std::construct_at(&(*this)[count], false);
    }

private:
    static constexpr unsigned kFirstBlockBits = 3;
    static constexpr std::size_t kFirstBlockSize = std::size_t{1} << kFirstBlockBits;
    // A block's memory; the array destroys the values in it.
    struct SFreeMemory {
        void operator()(CValue* values) const { ::operator delete(values); }
    };
    using Blocks = std::vector<std::unique_ptr<CValue, SFreeMemory>>;

    // Index + the first block's size has its top bit at the block's number + the first
    // block's bits; the bits below are the place in the block.
    static CValue& Locate(const Blocks& blocks, std::size_t index) {
        const std::size_t shifted = index + kFirstBlockSize;
        const unsigned top = static_cast<unsigned>(std::bit_width(shifted)) - 1;
        return blocks[top - kFirstBlockBits].get()[shifted - (std::size_t{1} << top)];
    }

    // Places in all blocks: the first block's size times (2^blocks - 1).
    std::size_t Room() const { return kFirstBlockSize * ((std::size_t{1} << blocks.size()) - 1); }

    Blocks blocks;
    std::size_t count = 0;  // places made and in use
};

}  // namespace vm
