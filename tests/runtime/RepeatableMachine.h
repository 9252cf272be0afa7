// The runtime machine for runs that are compared with each other: the built-ins that see the
// clock or chance (Rnd, GetTime, GetDateTime, Sleep) answer from the machine's own count
// instead, so two runs of one program do the same, and Print is kept as text.
#pragma once

#include "runtime/Vumo.h"

#include <memory>
#include <string>
#include <vector>

namespace pimlib {

class CRepeatableMachine : public CVumo {
public:
    explicit CRepeatableMachine(std::shared_ptr<IPimImpl> platform);

    // "print " and the text of every Print, in order.
    std::vector<std::string> printed;

private:
    static CRepeatableMachine& Of(CVumo& machine) { return static_cast<CRepeatableMachine&>(machine); }
    long draws = 0;
};

}  // namespace pimlib
