#pragma once

namespace sparvo {

// The advert bridge's host calls that the screens make.
class AdvertBridge {
public:
    virtual ~AdvertBridge() = default;

    virtual void SetDownloadDialog(bool /*on*/) {}
    virtual void CheckStoreVersion() {}
    virtual void CheckDownloadVersion() {}
};

}  // namespace sparvo
