#pragma once

#include <optional>

#include "board/AuthorLookChoice.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Dropdown.h"

namespace sparvo {

// The authors' look selector of the sequin file editor: a drop-down of the 22 looks by name that
// puts the chosen look on every sequin of the board. It starts on MaoDingC.
class SequinMatSwitch : public QoSingleMono<SequinMatSwitch>, public AuthorLookChoice {
public:
    static constexpr int kFirstLook = 2;  // MaoDingC

    Ref<Dropdown> dropdown;
    Ref<Transform> sequinMove;  // the board root
    int curSequinMatAB = kFirstLook;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Each puts a look on the board and gives back the number of sequins it reached.
    int Refresh();
    int ChangeSequin(int index);
    void OnChange(int index);

    std::optional<int> AuthorLook() const override { return curSequinMatAB; }
    void RemapReferences(const CloneMap& map) override;

private:
    int listener_ = -1;
};

}  // namespace sparvo
