#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "board/painting/PaintingGallery.h"
#include "catalog/ItemData.h"
#include "menus/MenuUISource.h"
#include "platform/engine/Event.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {

class MenuUI;

// The menu's controller: its three tabs (the catalog, the player's works and creations), every
// pop-up of the menu, the transition cover that fades in before the painting screen opens, and
// the back key's exit panel. It serves as its world's gallery for the painting screen.
class GalleryCanvas : public QoSingleMono<GalleryCanvas>, public PaintingGallery {
public:
    // Scene -------------------------------------------------------------------------------------
    Ref<MenuUI> menu;
    Ref<CanvasGroup> gallery, works, creation;
    Ref<Image> libray, wrok, creat;
    SpritePtr librayNormal, librayHeigth, worksNormal, worksHeigth, creationNormal, creationHeigth;
    Ref<Image> chosenMark;  // under the chosen tab
    Ref<Text> gallery_Text, works_Text, creation_Text;
    Color textNormal, textHeigth, textNormal_White, textHeigth_White;

    Ref<GameObject> rewardUnlockPopUp;
    Ref<RawImage> thumbnail;
    Ref<Animator> reward_Ani;
    Ref<GameObject> workOnClickPopUp;
    Ref<RawImage> workThumbnail;
    Ref<GameObject> restart_Btn, continue_Btn;
    Ref<Animator> click_Ani;
    Ref<GameObject> viewOnClickPopUp;
    Ref<RawImage> viewThumbnail;
    Ref<GameObject> restartView, continueView;
    Ref<Animator> view_Ani;
    Ref<GameObject> commentPopUp;
    Ref<Animator> comment_Ani;
    Ref<GameObject> confimPopUp;
    Ref<Text> title_Text, content_Text, confim_Text;
    Ref<Button> confim_Button;
    Ref<Animator> confim_Ani;
    Ref<CanvasGroup> backUICanvasGroup;
    Ref<CanvasGroup> translation;
    // The progress pictures' folder, and the shipped documents read when there is no resource
    // manager.
    std::filesystem::path dataFolder;
    std::filesystem::path resourcesFolder;

    // State -------------------------------------------------------------------------------------
    ItemDataPtr data;  // the template the open pop-up is about
    MenuUISource menuUIType = MenuUISource::Normal;
    bool isAdPause = false;
    Event<> closeRewardPopUP;
    bool worksPopUpIsShowing = false, worksPopUpIsHiding = false;
    bool viewPopUpIsShowing = false, viewPopUpisHiding = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

    // Tabs.
    void OnClickGallery();
    void OnClickWorks();
    void OnClickCreation();
    void ApplyTabColors();

    // Pop-ups.
    void ShowRewardPopUp(TexturePtr texture);
    void OnClickWatchReward();
    void OnClickCloseRewardPopUp();
    void ShowWorksPopUp(ItemDataPtr itemData, bool isComplete);
    void HideWorksPopUp();
    void ShowViewPopUP(ItemDataPtr itemData, bool isComplete);
    void HideViewPopUP();
    void OnClickContinue();
    void OnClickShare();
    void OnClickRestart();
    void OnClickDelete();
    void OpenConfimPopUp(bool isDelete);
    void OnClickConfimRestart();
    void OnClickConfimDelete();
    void OnClickConfimPopUpCancel();
    void ShowCommentPopUp();
    void OnClickGoToComment();
    void OnClickLaterToGo();
    void SetBackUIState(bool state);
    void ExitGame();

    // Shows the progress picture at `file` in the element; the element is left as it was when
    // the picture cannot be read.
    static bool RequestTexture(const std::filesystem::path& file, RawImage* rawImage);
    // The summed length of the animator's clips of these names; 0 without an animator.
    static float GetTimeFromAnimator(const Animator* animator, const std::string& clipName1,
                                     const std::string& clipName2 = {},
                                     const std::string& clipName3 = {});

    // Covers the screen, fetches the template's document and opens it on the painting screen;
    // `opened` runs once it is open. While one opening runs every other request is refused
    // (false), so that taps in quick succession open one picture.
    bool OpenTemplate(ItemDataPtr item, std::function<void()> opened = nullptr,
                      bool enterEditorAdvert = false);
    bool opening() const { return opening_; }
    // Forgets the template's progress, its progress picture and its works entry, and marks it
    // as touched with no progress.
    void ForgetTemplate(const ItemData& item);
    // The text of a key in the player's language.
    std::string Localize(const std::string& id) const;

    // As the painting screen asks.
    CanvasGroup* Translation() const override { return translation.Get(); }
    std::string MenuSource() const override;
    void RefreshItems() override;

private:
    enum class Tab { Gallery, Works, Creation };
    void SelectTab(Tab tab);
    void ShowPopUp(GameObject* popUp, Animator* animator);
    // Plays "Hide" and deactivates the pop-up after the clips; `then` runs once it is gone.
    void HidePopUp(Ref<GameObject> popUp, Animator* animator, const std::string& clip,
                   std::function<void()> then = nullptr);
    Routine AfterSeconds(float seconds, std::function<void()> then);
    Routine FetchAndOpen(ItemDataPtr item, std::function<void()> opened, bool enterEditorAdvert);
    void Open(const ItemData& item, const std::string& document,
              const std::function<void()>& opened);
    void OpeningFailed();
    void ShowPrompt(const std::string& id) const;
    void RestartTemplate();

    bool opening_ = false;
    bool confirmIsDelete_ = false;
    int confirmListener_ = -1;
    int themeListener_ = -1;
    Tab tab_ = Tab::Gallery;
};

}  // namespace sparvo
