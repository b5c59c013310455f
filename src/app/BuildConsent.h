#pragma once

namespace sparvo {

class World;

// The consent scene: the privacy summary with agree and disagree on a first start, then on to
// the loading scene.
void BuildConsentScene(World& world);

}  // namespace sparvo
