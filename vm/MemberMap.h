// The members of a value. Their names sit in a layout that every member map with the same
// names shares, in the order walks see them (lib::iccmp); a map holds its layout and one value
// per name in that order, in one block. A record of four numbers so costs its block and four
// values, and an instruction that found a member once finds it again in any map of the same
// layout by the layout's id and the member's position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vm {

class CValue;
// A value's size, fixed here because the value type needs this one complete.
constexpr std::size_t kValueBytes = 16;

// A list of member names, made once and shared. A layout knows the layouts one name longer
// that were made from it, so that maps given the same names one by one end up sharing one.
struct SMemberLayout {
    std::vector<std::string> names;    // in lib::iccmp order, each as the map that added it spelt it
    std::uint64_t id = 0;              // never reused, so an instruction may keep it to find the layout again
    std::uint32_t references = 0;      // the maps and the longer layouts that use it
    SMemberLayout* shorter = nullptr;  // the layout this one adds a name to; kept alive
    std::size_t added = 0;             // the position of the name it adds
    std::map<std::string, SMemberLayout*> longer;  // by the name added, byte for byte
};

class CMemberMap {
public:
    static constexpr std::size_t kMissing = SIZE_MAX;

    // One member as a walk sees it.
    struct SEntry {
        const std::string& first;
        CValue& second;
    };
    class CIterator {
    public:
        CIterator(const CMemberMap& map, std::size_t index) : map(&map), index(index) {}
        SEntry operator*() const { return {map->NameAt(index), map->ValueAt(index)}; }
        CIterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(const CIterator& other) const { return index != other.index; }

    private:
        const CMemberMap* map;
        std::size_t index;
    };

    CMemberMap() = default;
    CMemberMap(const CMemberMap&) = delete;
    CMemberMap& operator=(const CMemberMap&) = delete;
    ~CMemberMap() { Drop(); }

    // Whether the value has a member map at all (an empty one counts).
    bool Exists() const { return block != nullptr; }
    // Gives the value an empty map when it has none.
    void Create();
    // Takes the map away with its members, or empties it; a member's value may be what frees
    // further values, so the map is detached before they go.
    void Drop();
    void Clear();

    bool empty() const { return size() == 0; }
    std::size_t size() const { return block ? block->layout->names.size() : 0; }
    CIterator begin() const { return {*this, 0}; }
    CIterator end() const { return {*this, size()}; }

    const std::string& NameAt(std::size_t index) const { return block->layout->names[index]; }
    CValue& ValueAt(std::size_t index) const;
    // The layout's id, 0 for no map; a member's position is the same in every map of one id.
    std::uint64_t LayoutId() const { return block ? block->layout->id : 0; }
    // The name's position (found without regard to ASCII case), or kMissing.
    std::size_t IndexOf(const std::string& name) const;
    // The name's position, the member added holding Null when missing. Adding moves the
    // values of the map: a reference to one of them is valid only until the next add.
    std::size_t FindOrAdd(const std::string& name);
    // Adds a member whose name the map does not hold yet.
    void Add(const std::string& name, CValue value);
    // Makes this map, which has no members, hold the names of the source and, for each, the
    // value that copy gives for the source's value.
    template <typename Copy>
    void CopyFrom(const CMemberMap& source, Copy copy);

private:
    struct SBlock {
        SMemberLayout* layout;
    };

    CValue* Values() const { return reinterpret_cast<CValue*>(block + 1); }
    // The bytes of a block with room for that many values.
    static constexpr std::size_t BlockBytes(std::size_t room) { return sizeof(SBlock) + room * kValueBytes; }
    // A block for the layout with room for its names, its values not yet made.
    static SBlock* NewBlock(SMemberLayout* layout);
    static void FreeBlock(SBlock* block);
    // In builds with assertions, after every change: the names stand in order, no two alike
    // without regard to case, each with a value, and the layout is one name longer than the
    // layout it grew from, which lists it under that name.
#ifdef NDEBUG
    void CheckInvariants() const {}
#else
    void CheckInvariants() const;
#endif

    SBlock* block = nullptr;
};

}  // namespace vm
