#pragma once

#include <string>

namespace sparvo {

// The advert policy's start-up step: the network the player came through ("olduser" for a
// player who came before attribution was kept).
class AttributionNetwork {
public:
    virtual ~AttributionNetwork() = default;

    virtual void SetDownloadDialog(const std::string& /*network*/) {}
};

}  // namespace sparvo
