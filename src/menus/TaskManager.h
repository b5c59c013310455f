#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/QoSingleMono.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sparvo {

// The daily task's panel: after `taskTotal` finished pictures the player collects three find
// tools, once; then the panel goes away for good. The count is kept under "taskID_0" (taskTotal
// + 1 once the gift is collected).
class TaskManager : public QoSingleMono<TaskManager> {
public:
    static constexpr std::string_view kKey = "taskID_0";
    static constexpr std::string_view kFindToolKey = "FindToolNumber";
    static constexpr int kGiftFindTools = 3;

    std::array<SpritePtr, 3> task_Image;  // going on, collecting, collected
    Ref<RectTransform> moveImage, moveParent;
    float initPos = 0;
    int taskCurrentCount = 0;
    int taskTotal = 2;
    Ref<Text> taskCountText;
    Ref<Button> TaskButton;
    Ref<Text> taskText;
    Ref<Text> describeText;
    Ref<RectTransform> taskGo;

    void Start() override;
    void RemapReferences(const CloneMap& map) override;

    // Counts one finished picture and redraws.
    void UpdateCurCount();
    void ClickTaskButton();
    void SetTaskActive(bool act);
    int AddCurCount(std::string_view curCount) const;
    void SetMoveImagePosition();
    float SelfDivision(float position) const;
    void ChangeTaskImage();
    void UpdateCurrentText(int cur);
    void SetSelfScale();

private:
    float FrameWidth() const;
};

}  // namespace sparvo
