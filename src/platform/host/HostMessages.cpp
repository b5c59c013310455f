/*
 * Queues messages under a mutex and hands them out in posting order from a frame hook in the input
 * phase. The target is looked up at delivery, so it need not exist when the message is posted.
 */
#include "platform/host/HostMessages.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

HostMessages::HostMessages(World& world) : world_(world) {
    hook_ = world.AddFrameHook(FramePhase::Input, [this] { Deliver(); });
}

HostMessages::~HostMessages() {
    // The hook captures this, so it must not outlive the queue.
    world_.RemoveFrameHook(hook_);
}

void HostMessages::Post(std::string object, std::string method, std::string argument) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(object), std::move(method), std::move(argument)});
}

size_t HostMessages::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostMessages::Deliver() {
    std::vector<Message> messages;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets targets run without the lock. A handler may therefore call Post, and its
        // message waits for the next delivery.
        messages.swap(queue_);
    }
    for (const Message& m : messages) {
        GameObject* target = world_.Find(m.object);
        if (!target) {
            Log::Warning("host message ", m.method, " for the missing object \"", m.object,
                         "\" dropped");
            continue;
        }
        if (!target->SendMessage(m.method, std::any(m.argument))) {
            Log::Warning("host message ", m.method, " not taken by \"", m.object, "\"");
        }
    }
}

}  // namespace sparvo
