#pragma once

namespace sparvo {

class Host;

// The host the program runs on, set once at start-up (the desktop host, or a test's host).
// Null when there is none: every wrapper then does nothing.
class HostBridge {
public:
    static Host* Current() { return current_; }
    static void Set(Host* host) { current_ = host; }

private:
    static inline Host* current_ = nullptr;
};

}  // namespace sparvo
