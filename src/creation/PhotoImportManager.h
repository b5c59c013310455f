#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace sparvo {

class CreationUI;

// The photo behind the creation board: picked from the player's pictures, decoded capped in size,
// fitted on a quad that covers datumHeight world units of height and the screen's width, and
// kept as a half-screen picture of the quad alone: first as the creation's temporary file, then,
// when the creation is saved, as its formal one.
class PhotoImportManager : public QoSingleMono<PhotoImportManager> {
public:
    static constexpr int kMaxPhotoSide = 2048;

    Ref<SpriteRenderer> quad;
    float datumHeight = 10;
    Bitmap test_Texture;  // the default creation's photo
    Ref<CreationUI> creation;

    // Picks a photo and puts it behind the board; a failure tells the player in a toast and
    // changes nothing.
    void OnClickNew();
    // The photo on the quad, fitted to the screen's aspect (the quad's scale covers the area).
    void SetQuad(const Bitmap& photo);
    void SetQuadAndSaveToLocal(const Bitmap& photo);
    void CollapseQuad();
    bool QuadShown() const;
    // The picture of the quad alone, half the screen size, written as PNG; false when it was not.
    bool CaptureScreenShot(const std::filesystem::path& path);
    void SetDefaultTextureToQuadAndSaveToLocal(const Bitmap& photo, const std::string& dataName);

    // The quad's scale for a photo of that aspect on a screen of that aspect.
    static Vector3 QuadScale(float screenAspect, float photoAspect, float datumHeight);
    // A short sentence for the toast of a failed pick.
    std::function<void(const std::string&)> toast;

    void RemapReferences(const CloneMap& map) override;

private:
    void Loaded(const std::filesystem::path& path);
    void Toast(const std::string& id, const std::string& detail);
    TexturePtr texture_;
};

}  // namespace sparvo
