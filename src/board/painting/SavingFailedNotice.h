#pragma once

namespace sparvo {

// Tells the player that progress could not be saved: once, until a save succeeds again.
class SavingFailedNotice {
public:
    void Tell();
    void Saved() { told_ = false; }

private:
    bool told_ = false;
};

}  // namespace sparvo
