#pragma once

#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The player's level ("UserLevel"): 1000 from the first start on, unless one is already kept.
// One lives per process.
class UserLevel : public QoSingleMono<UserLevel> {
public:
    static constexpr int kDefaultLevel = 1000;

    void Start() override;
    static void SetUserLevel(int level);
    static int GetUserLevel();
};

}  // namespace sparvo
