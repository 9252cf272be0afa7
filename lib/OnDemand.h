// A holder of one object that is created only when first asked for, and owned by the
// holder. Values of the machine keep their member and item maps in such holders, so that
// the many values that have none cost no map. Assignment copies the held object deeply.
#pragma once

#include <memory>

namespace lib {

template <typename T>
class on_demand_obj {
public:
    on_demand_obj() = default;
    // Storage is created empty and then assigned; copying by construction is not used.
    on_demand_obj(const on_demand_obj&) = delete;
    virtual ~on_demand_obj() = default;

    // The held object, created empty on the first call. It stays valid until the holder is
    // assigned from a holder without an object, or destroyed.
    T* Get() {
        if (!object) object = std::make_unique<T>();
        return object.get();
    }

    // The held object or null; never creates one (for code that only looks).
    const T* Peek() const { return object.get(); }

    // A source without an object leaves this holder without one too. Otherwise this
    // holder's object is emptied and gets a copy of every element of the source's.
    on_demand_obj& operator=(const on_demand_obj& source) {
        if (!source.object) {
            object.reset();
            return *this;
        }
        T* target = Get();
        if (target != source.object.get()) {
            target->clear();
            target->insert(source.object->begin(), source.object->end());
        }
        return *this;
    }

private:
    std::unique_ptr<T> object;
};

}  // namespace lib
