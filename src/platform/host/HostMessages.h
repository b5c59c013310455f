#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace sparvo {

class World;

// Messages from the host to named objects' named methods, posted from any thread and delivered
// on the main thread at the start of the next frame, as a named message with one text.
class HostMessages {
public:
    explicit HostMessages(World& world);
    ~HostMessages();

    void Post(std::string object, std::string method, std::string argument);
    // Delivers what is waiting now (the frame does this by itself).
    void Deliver();
    size_t pending() const;

private:
    struct Message {
        std::string object, method, argument;
    };
    World& world_;
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    int hook_ = 0;
};

}  // namespace sparvo
