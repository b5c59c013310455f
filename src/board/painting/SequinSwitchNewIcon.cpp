/*
 * Disables the badge image once the "SequinTeach" key exists, looking at start and then on every
 * 23rd frame, so the badge may outlast the panel's opening briefly.
 */
#include "board/painting/SequinSwitchNewIcon.h"

#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

void SequinSwitchNewIcon::Start() {
    image = gameObject().GetComponent<Image>();
    HideWhenTaught();
}

void SequinSwitchNewIcon::Update() {
    if (world().time().frameCount() % kCheckEveryFrames == 0) HideWhenTaught();
}

void SequinSwitchNewIcon::HideWhenTaught() {
    if (Image* badge = image.Get(); badge && PlayerPrefs::HasKey("SequinTeach"))
        badge->SetEnabled(false);
}

}  // namespace sparvo
