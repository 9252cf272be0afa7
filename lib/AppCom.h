// The message channel between the IDE and the runtime it debugs.
// Each side listens on an abstract Unix-domain socket "APPCOMWND.<handle>" served by a receiver
// thread of its own; a message is one frame (code, length, bytes) that the receiver acknowledges
// after its handler has run, so a successful Send means the other side has handled the message.
// The receiver reads from several connections at once, so one peer that connects and sends
// slowly or nothing holds up no other; handlers still run one at a time on the receiver thread.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace lib {

class CAppCom {
public:
    // A channel's name: 1 to 2^31-1; 0 means "none".
    using Handle = std::int64_t;

    // How long a Send may take in all (connect, write, the peer's handling and its acknowledgement),
    // and how long the receiver waits for a connection's whole message.
    static constexpr std::chrono::milliseconds kDefaultDeadline{10000};

    CAppCom() = default;
    CAppCom(const CAppCom&) = delete;
    CAppCom& operator=(const CAppCom&) = delete;
    virtual ~CAppCom();

    // Called on the receiver thread for every complete message from a peer of the same user.
    virtual void OnMessage(int code, const std::string& text) = 0;

    // The process that sent the message being handled; meaningful only inside OnMessage.
    pid_t SenderPid() const { return senderPid; }

    // Opens this side's socket and starts the receiver thread unless it runs already.
    // False when no socket could be opened; `own` is then 0.
    bool Start();

    // Ends the receiver thread and closes the socket. Derived classes call it first in their
    // destructors, so that no message reaches a half-destroyed object.
    void Stop();

    // Hands one message to `peer` and waits until its handler has run. False when there is no peer,
    // the peer is gone or belongs to another user, or the deadline passes.
    bool Send(int code, const std::string& text);

    // Whether a channel with this handle is listening now (a connection probe).
    static bool Exists(Handle handle);

    // This side's handle, or 0 while the channel is not started.
    Handle GetOwn() const { return own.load(); }

    std::atomic<Handle> own{0};
    std::atomic<Handle> peer{0};
    std::atomic<bool> running{false};
    std::chrono::milliseconds deadline{kDefaultDeadline};

private:
    struct SIncoming;

    void ReceiverThread();
    // Reads what has arrived on the connection; false when it is closed, broken or oversized.
    bool ReadAvailable(SIncoming& connection);
    // Whether the connection's frame has arrived whole.
    static bool IsComplete(const SIncoming& connection);
    // Hands the whole frame to OnMessage and acknowledges it.
    void Deliver(SIncoming& connection);

    std::thread thread;
    int listenSocket = -1;
    int wakeFd = -1;      // written by Stop to end the receiver's wait
    pid_t senderPid = 0;  // written and read on the receiver thread only
};

}  // namespace lib
