// The sinks through which the platform delivers window events to the running program without
// knowing the machine. The platform holds them in its event members and only calls Fire.
#pragma once

#include <string>

namespace pimlib {

// Left-button presses and releases, moves with and without the left button held.
class IMouseEvent {
public:
    virtual void Fire(double x, double y) = 0;
    virtual ~IMouseEvent() = default;
};

// Key texts.
class IKeyboardEvent {
public:
    virtual void Fire(const std::string& key) = 0;
    virtual ~IKeyboardEvent() = default;
};

// Window size changes and timer ticks.
class INotifyEvent {
public:
    virtual void Fire() = 0;
    virtual ~INotifyEvent() = default;
};

}  // namespace pimlib
