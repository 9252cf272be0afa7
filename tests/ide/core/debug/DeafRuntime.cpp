// A runtime that never ends when asked: started as "deaf_runtime <program> /debug:<handle>", it
// says hello on the IDE's channel and then takes every message without doing anything, until it
// is killed. For the IDE's test that a program that does not end after Stop is killed after its
// grace.
#include "lib/AppCom.h"
#include "lib/DebugMessages.h"

#include <unistd.h>

#include <string>

namespace {

class CDeafChannel : public lib::CAppCom {
public:
    ~CDeafChannel() override { Stop(); }
    void OnMessage(int, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const std::string option = "/debug:";
    if (argc != 3 || std::string(argv[2]).rfind(option, 0) != 0) return 1;
    CDeafChannel channel;
    channel.peer = std::stoll(std::string(argv[2]).substr(option.size()));
    if (!channel.Start() || !channel.Send(lib::AppComHello, std::to_string(channel.GetOwn()))) return 1;
    for (;;) pause();
}
