#pragma once

namespace sparvo {

// The sequin effect of a picture ("SequinEffectsType").
enum class useEditorSequinType { Normal = 0, FlashingArea = 1, HorseRaceLamp = 2 };

}  // namespace sparvo
