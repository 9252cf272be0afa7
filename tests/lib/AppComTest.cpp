// The IDE-runtime message channel: two real processes exchanging messages, the acknowledgement
// that a Send waits for, the deadline, frames from strangers that must be dropped, and peers
// that connect and send nothing, which must hold up nobody.
#include "lib/AppCom.h"
#include "lib/LittleEndian.h"
#include "tests/lib/QueueChannel.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using testchannel::CQueueChannel;
using testchannel::RawConnect;

constexpr int kEchoHello = 1;
constexpr int kEchoQuit = 2;

// The child's side: learns the parent's handle from the hello and sends every message back with
// its code plus 1000, until it is told to quit.
[[noreturn]] void RunEchoChild(int handleOut) {
    CQueueChannel channel;
    if (!channel.Start()) _exit(2);
    const lib::CAppCom::Handle own = channel.GetOwn();
    if (write(handleOut, &own, sizeof own) != static_cast<ssize_t>(sizeof own)) _exit(3);
    close(handleOut);
    for (;;) {
        auto [code, text] = channel.Next();
        if (code == kEchoHello)
            channel.peer = std::stoll(text);
        else if (code == kEchoQuit)
            break;
        else
            channel.Send(code + 1000, text);
    }
    channel.Stop();
    _exit(0);
}

struct SChild {
    pid_t pid = -1;
    lib::CAppCom::Handle handle = 0;
};

SChild StartEchoChild() {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    SChild child;
    child.pid = fork();
    if (child.pid == 0) {
        close(pipeFds[0]);
        RunEchoChild(pipeFds[1]);
    }
    close(pipeFds[1]);
    EXPECT_EQ(read(pipeFds[0], &child.handle, sizeof child.handle), static_cast<ssize_t>(sizeof child.handle));
    close(pipeFds[0]);
    return child;
}

int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Frame(std::uint32_t code, std::uint32_t length, const std::string& bytes) {
    std::string frame;
    lib::AppendLittleEndian(frame, code, 4);
    lib::AppendLittleEndian(frame, length, 4);
    return frame + bytes;
}

}  // namespace

TEST(AppComTest, TwoProcessesExchangeTextsWhole) {
    SChild child = StartEchoChild();
    ASSERT_GT(child.handle, 0);

    CQueueChannel parent;
    ASSERT_TRUE(parent.Start());
    EXPECT_NE(parent.GetOwn(), child.handle);
    parent.peer = child.handle;
    ASSERT_TRUE(parent.Send(kEchoHello, std::to_string(parent.GetOwn())));

    const std::string texts[] = {"plain", "", std::string("with\0nul\0bytes", 14), std::string(300000, 'x'),
                                 "\xE9\xFF\r\n"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(parent.Send(77, text));
        auto [code, echoed] = parent.Next();
        EXPECT_EQ(code, 1077);
        EXPECT_EQ(echoed, text);
    }

    ASSERT_TRUE(parent.Send(kEchoQuit, ""));
    EXPECT_EQ(WaitExit(child.pid), 0);
    // The child's channel is gone: a send fails at once and the probe finds nothing.
    EXPECT_FALSE(lib::CAppCom::Exists(child.handle));
    EXPECT_FALSE(parent.Send(77, "late"));
}

TEST(AppComTest, SendWithoutPeerFails) {
    CQueueChannel channel;
    EXPECT_FALSE(channel.Send(1, "x"));
    channel.peer = 0x7FFFFFFF;  // nobody listens there
    EXPECT_FALSE(channel.Send(1, "x"));
}

// Send returns true only after the receiver's handler has run to its end.
TEST(AppComTest, SendWaitsForTheHandler) {
    CQueueChannel receiver;
    ASSERT_TRUE(receiver.Start());
    CQueueChannel sender;
    sender.peer = receiver.GetOwn();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(sender.Send(i, std::to_string(i)));
        EXPECT_EQ(receiver.Count(), 1u);
        EXPECT_EQ(receiver.Next(), std::make_pair(i, std::to_string(i)));
    }
}

// A handler that does not finish within the sender's deadline makes the send fail.
TEST(AppComTest, SlowHandlerMissesTheDeadline) {
    struct CBlockingChannel : lib::CAppCom {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        ~CBlockingChannel() override { Stop(); }
        void OnMessage(int, const std::string&) override {
            std::unique_lock<std::mutex> hold(mutex);
            changed.wait(hold, [this] { return released; });
        }
    } receiver;
    ASSERT_TRUE(receiver.Start());

    CQueueChannel sender;
    sender.deadline = std::chrono::milliseconds(100);
    sender.peer = receiver.GetOwn();
    EXPECT_FALSE(sender.Send(5, "never acknowledged in time"));
    {
        std::lock_guard<std::mutex> hold(receiver.mutex);
        receiver.released = true;
    }
    receiver.changed.notify_all();
}

// Frames cut short, lying about their length or larger than allowed never reach the handler,
// and the channel goes on serving whole messages.
TEST(AppComTest, MalformedFramesAreDropped) {
    CQueueChannel receiver;
    receiver.deadline = std::chrono::milliseconds(200);
    ASSERT_TRUE(receiver.Start());

    const std::string bad[] = {"", "\x01\x02\x03", Frame(9, 100, "only ten.."), Frame(9, 0xFFFFFFFFu, "huge")};
    for (const std::string& bytes : bad) {
        const int fd = RawConnect(receiver.GetOwn());
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        shutdown(fd, SHUT_WR);
        char reply = 0;
        EXPECT_LE(read(fd, &reply, 1), 0);  // closed without acknowledgement
        close(fd);
    }
    // A sender that stalls after the header is cut off by the receiver's deadline.
    const int stalled = RawConnect(receiver.GetOwn());
    const std::string header = Frame(9, 5, "ab");
    ASSERT_EQ(write(stalled, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    char reply = 0;
    EXPECT_EQ(read(stalled, &reply, 1), 0);
    close(stalled);

    CQueueChannel sender;
    sender.peer = receiver.GetOwn();
    ASSERT_TRUE(sender.Send(42, "fine"));
    EXPECT_EQ(receiver.Count(), 1u);
    EXPECT_EQ(receiver.Next(), std::make_pair(42, std::string("fine")));
}

// Connections that send nothing, or half a header, do not keep a real message waiting, even
// when there are more of them than the receiver reads side by side and its deadline is long.
TEST(AppComTest, SilentConnectionsHoldUpNobody) {
    CQueueChannel receiver;
    receiver.deadline = std::chrono::hours(1);
    ASSERT_TRUE(receiver.Start());

    constexpr int kSilentConnections = 40;
    std::vector<int> silent;
    for (int i = 0; i < kSilentConnections; ++i) {
        silent.push_back(RawConnect(receiver.GetOwn()));
        ASSERT_GE(silent.back(), 0);
        if (i % 2 == 1) {
            ASSERT_EQ(write(silent.back(), "\x09\x00", 2), 2);
        }
    }
    CQueueChannel sender;
    sender.peer = receiver.GetOwn();
    ASSERT_TRUE(sender.Send(42, "through"));
    EXPECT_EQ(receiver.Next(), std::make_pair(42, std::string("through")));
    for (int fd : silent) close(fd);
}

// The handler learns which process sent the message.
TEST(AppComTest, HandlerKnowsTheSendingProcess) {
    struct CPidChannel : CQueueChannel {
        std::atomic<pid_t> lastSender{0};
        void OnMessage(int code, const std::string& text) override {
            lastSender = SenderPid();
            CQueueChannel::OnMessage(code, text);
        }
    } receiver;
    ASSERT_TRUE(receiver.Start());
    CQueueChannel sender;
    sender.peer = receiver.GetOwn();
    ASSERT_TRUE(sender.Send(1, "from the test"));
    EXPECT_EQ(receiver.lastSender.load(), getpid());

    const pid_t child = fork();
    if (child == 0) {
        CQueueChannel childSender;
        childSender.peer = receiver.GetOwn();
        _exit(childSender.Send(2, "from a child") ? 0 : 1);
    }
    EXPECT_EQ(WaitExit(child), 0);
    EXPECT_EQ(receiver.lastSender.load(), child);
    EXPECT_EQ(receiver.Count(), 2u);
}

// Messages from a process of another user are refused, and so is sending to one.
TEST(AppComTest, OtherUsersAreRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    CQueueChannel receiver;
    ASSERT_TRUE(receiver.Start());

    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        CQueueChannel stranger;
        stranger.peer = receiver.GetOwn();
        _exit(stranger.Send(1, "intruder") ? 1 : 0);
    }
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_EQ(receiver.Count(), 0u);
}

TEST(AppComTest, StopEndsTheChannelAndStartOpensANewOne) {
    CQueueChannel channel;
    ASSERT_TRUE(channel.Start());
    const lib::CAppCom::Handle first = channel.GetOwn();
    EXPECT_TRUE(lib::CAppCom::Exists(first));
    channel.Stop();
    EXPECT_EQ(channel.GetOwn(), 0);
    EXPECT_FALSE(lib::CAppCom::Exists(first));

    ASSERT_TRUE(channel.Start());
    CQueueChannel sender;
    sender.peer = channel.GetOwn();
    EXPECT_TRUE(sender.Send(3, "again"));
    EXPECT_EQ(channel.Next(), std::make_pair(3, std::string("again")));
}
