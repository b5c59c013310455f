#pragma once

#include <memory>
#include <string>

namespace sparvo {

// Shared between an object and every weak reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a world and can be destroyed: game objects and components.
class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) : token_(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token_->alive = false; }

    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    void MarkDestroyed() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace sparvo
