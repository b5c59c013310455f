/*
 * Runs one drawing session on the creation item in currentItemData. Show resets the session, loads
 * the stored picture, then builds the palette and the photo, and the two exits are the leave
 * dialog and the share panel. Both exits write the board through SaveFile before they promote the
 * temporary photo, because the cleanup that empties the board also deletes that photo. Importing a
 * photo can first require a rewarded advert, whose events are listened to just for that time. The
 * live state is sequins, curColor, erasing and hasImportImage, and it is valid between Show and
 * the cleanup.
 */
#include "creation/CreationUI.h"

#include <algorithm>
#include <utility>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinDocument.h"
#include "board/painting/BoardCamera.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/RewardEvents.h"
#include "catalog/screens/UIController.h"
#include "creation/CreationAdverts.h"
#include "creation/CreationAnalytics.h"
#include "creation/CreationFiles.h"
#include "creation/CreationGallery.h"
#include "creation/CreationThemeTint.h"
#include "creation/PaintPanel.h"
#include "creation/PhotoImportManager.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Png.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr const char* kImportPlacement = "import_bg";

// The picture the main camera shows, half the screen size; nothing without a renderer.
std::optional<Bitmap> HalfScreenPicture(World& world) {
    const Display& display = world.Service<Display>();
    Camera* camera = Camera::Main(world);
    if (!display.device || !camera) return std::nullopt;
    // A 1080 by 1920 display gives a 540 by 960 picture. The lower bound of 1 keeps a display one
    // pixel wide, where 1 / 2 is 0, from asking for an empty texture.
    const int width = std::max(1, display.width / 2);
    const int height = std::max(1, display.height / 2);
    TexturePtr target = Texture::RenderTarget(width, height, "creation-capture");
    // The main camera is borrowed for a single render. Its target has to be cleared again
    // afterwards, or it would go on drawing into the texture instead of the screen.
    camera->targetTexture = target;
    display.device->RenderCamera(world, *camera);
    camera->targetTexture = nullptr;
    return display.device->ReadPixels(target);
}

}  // namespace

// Splits at commas and line breaks and keeps the first appearance of each color, in text order.
// "FF0000,\n00FF00,FF0000" yields the pieces FF0000, an empty one, 00FF00 and FF0000 again, so the
// result is two colors. Pieces that do not parse are dropped without an error.
std::vector<Color> CreationUI::ParsePalette(std::string_view text) {
    std::vector<Color> colors;
    size_t from = 0;
    while (from <= text.size()) {
        // With no separator left, find_first_of returns npos and the minimum turns it into the
        // text's length. The last piece is then read, and from becomes size + 1, which ends the
        // loop.
        const size_t end = std::min(text.find_first_of(",\r\n", from), text.size());
        const std::string piece(text.substr(from, end - from));
        if (!piece.empty()) {
            if (auto color = ColorText::ParseHtml("#" + piece)) {
                const bool seen = std::any_of(colors.begin(), colors.end(),
                                              [&](Color c) { return SameColor(c, *color); });
                if (!seen) colors.push_back(*color);
            }
        }
        from = end + 1;
    }
    return colors;
}

void CreationUI::Start() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
    // SaveToAlbum and ShareNative are given this same name as the receiver of their answer, so the
    // object has to carry it.
    gameObject().SetName(kObjectName);
}

void CreationUI::OnDisable() {
    StopListeningForReward();
}

// The screen listens to the advert's end only while an import advert it asked for plays.
void CreationUI::ListenForReward() {
    // Dropping earlier hooks first keeps a second request from registering the listeners twice and
    // losing the old hook numbers.
    StopListeningForReward();
    CreationAdverts& adverts = world().Use<CreationAdverts>();
    if (Event<>* completed = adverts.OnWatchRewardedCompleted())
        rewardHook_ = completed->AddListener([this] { OnImportRewarded(); });
    // Closing the video ends the listening too, so an advert without a reward leaves no listener
    // that holds this screen.
    if (Event<>* closed = adverts.OnCloseRewardVideo())
        closeHook_ = closed->AddListener([this] { StopListeningForReward(); });
}

// May be called at any time and repeatedly: -1 marks a hook that is not registered, and both
// return to -1 at the end. OnDisable relies on this, since the listeners capture a plain this
// pointer and must not outlive the screen.
void CreationUI::StopListeningForReward() {
    CreationAdverts* adverts = world().Provided<CreationAdverts>();
    if (adverts && rewardHook_ >= 0)
        if (Event<>* completed = adverts->OnWatchRewardedCompleted())
            completed->RemoveListener(rewardHook_);
    if (adverts && closeHook_ >= 0)
        if (Event<>* closed = adverts->OnCloseRewardVideo()) closed->RemoveListener(closeHook_);
    rewardHook_ = closeHook_ = -1;
}

// Visibility is read from the group's alpha, with one half as the border, and a missing group
// counts as hidden. SaveFile refuses to work while this is false, so saving has to come before
// Hide.
bool CreationUI::Shown() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha >= 0.5f;
}

// Entries whose sequin no longer exists stay in the list and give null, so the size of the list is
// not the count. Twelve entries with three dead ones count as 9.
int CreationUI::SequinCount() const {
    return static_cast<int>(std::count_if(sequins.begin(), sequins.end(),
                                          [](const Ref<Sequin>& s) { return s.Get(); }));
}

std::string CreationUI::Localized(const std::string& id) {
    return world().Use<Texts>().Localize(id);
}

void CreationUI::Say(const std::string& id) {
    const std::string text = Localized(id);
    // The host's toast comes first and the in-game prompt is the fallback. With neither present
    // the message is dropped.
    if (Host* host = HostBridge::Current()) {
        host->ShowToast(text);
    } else if (PromptUI* prompt = PromptUI::Instance()) {
        prompt->ShowPrompt(text);
    }
}

void CreationUI::Show() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
    ShowGroup(canvasGroup.Get());
    // The session state is cleared before LoadFile, which appends to sequins. The remaining count
    // is refreshed near the end because it reads what was loaded.
    curColor.reset();
    sequins.clear();
    hasImportImage = currentItemData.hasImport == 1;
    LoadFile();
    ShowGroup(creation_GameUI.Get());
    HideGroup(creation_ShareUI.Get());
    // Board gestures stay off while the player draws. Leave and OnClickShareBack turn them on
    // again, and a new way out has to do the same.
    if (BoardCamera* camera = world().Provided<BoardCamera>()) camera->SetUserCanGestures(false);
    if (Camera* camera = Camera::Main(world()))
        camera->backgroundColor = CreationThemeTint::Shown(world()).board;
    BuildPalette();
    ShowPhoto();
    OffEraser();
    UpdateRemainCount();
    world().Use<CreationAnalytics>().Step("canvas_creat_success");
}

void CreationUI::Hide() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
    HideGroup(canvasGroup.Get());
    HideGroup(creation_GameUI.Get());
    HideGroup(creation_ShareUI.Get());
}

// Prefers the stored document and falls back to defaultSvg for the item with index 0 when no text
// could be read. For other items a missing file means an empty board.
void CreationUI::LoadFile() {
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    const CreationFiles files(dataFolder);
    const auto path = files.Document(currentItemData.name);
    std::optional<std::string> text;
    if (!path.empty() && Files::Exists(path)) text = Files::ReadText(path);
    if (!text && currentItemData.index == 0) text = defaultSvg;
    // The old board is cleared before any of the early returns, so an empty or unreadable creation
    // does not show the sequins of the previous one.
    if (builder) builder->RemoveChildren();
    if (!text || text->empty() || !builder) return;
    std::string error;
    const std::optional<SequinDocument> document =
        SequinDocument::Read(*text, SequinDocumentReader::Creation, &error);
    if (!document) {
        Log::Error("the creation ", currentItemData.name, " cannot be read: ", error);
        return;
    }
    // A document with more sequins than the limit is cut to its first allCount entries: with a
    // limit of 1000, a file of 1200 shows 1000. Saving afterwards writes just the sequins that
    // were kept.
    const size_t kept = std::min(document->sequins.size(), static_cast<size_t>(allCount));
    const std::vector<SequinInfo> infos(
        document->sequins.begin(), document->sequins.begin() + static_cast<std::ptrdiff_t>(kept));
    for (Sequin* built : builder->MakeSvgDots(infos, document->sequinSize, true)) {
        // Loaded sequins appear in their color without the painting movement, and each is added to
        // sequins so that counting and saving include it.
        built->PaintWithoutMoveAnim();
        sequins.emplace_back(*built);
    }
    // Hands the panel the order count the builder reached, so painting goes on from there and not
    // from an older board's value.
    if (PaintPanel* panel = paintPanel.Get()) panel->orderCount = builder->orderCount;
}

// Rebuilds the buttons from colorsValue on each Show. The old ones are destroyed immediately, so
// they are gone from the group before their replacements are created.
void CreationUI::BuildPalette() {
    for (Ref<Toggle>& button : paletteButtons)
        if (Toggle* toggle = button.Get()) world().DestroyImmediate(toggle->gameObject());
    paletteButtons.clear();
    GameObject* original = paletteButtonTemplate.Get();
    ToggleGroup* group = content.Get();
    if (!original || !group) return;
    Ref<CreationUI> self(*this);
    for (const Color color : ParsePalette(colorsValue)) {
        GameObject& button = world().Instantiate(*original, &group->transform());
        button.SetActive(true);
        if (Image* face = button.GetComponent<Image>()) face->color = color;
        Toggle* toggle = button.GetComponent<Toggle>();
        if (!toggle) continue;
        toggle->SetGroup(group);
        // No button starts selected, matching the curColor that Show has just reset, so there is
        // no drawing color until the player picks one.
        toggle->SetIsOnWithoutNotify(false);
        // Switching a toggle off also raises this event, so just the on change selects a color.
        // The Ref turns a late event into nothing if the screen is gone.
        toggle->onValueChanged.AddListener([self, color](bool on) {
            if (CreationUI* screen = self.Get(); screen && on) screen->SelectColor(color);
        });
        paletteButtons.emplace_back(*toggle);
    }
    if (onPaletteBuilt) onPaletteBuilt(*this);
}

void CreationUI::ShowPhoto() {
    PhotoImportManager* manager = photo.Get();
    if (!manager) return;
    // Collapsing first means that an item without a photo, or with one that cannot be read, does
    // not keep the previous item's photo behind the board.
    manager->CollapseQuad();
    if (currentItemData.hasImport != 1) return;
    const CreationFiles files(dataFolder);
    // The item with index 0 has a bundled photo that is used while its own file does not exist.
    // For it and the others, an existing file is read below.
    if (currentItemData.index == 0 &&
        !Files::Exists(files.FormalPhotoOfName(currentItemData.name)) &&
        !manager->test_Texture.empty()) {
        manager->SetDefaultTextureToQuadAndSaveToLocal(manager->test_Texture, currentItemData.name);
        return;
    }
    auto bytes = Files::ReadBytes(files.FormalPhoto(currentItemData));
    // A missing file and bytes that are not a readable PNG both end as an empty image and share
    // the warning.
    auto image = bytes ? Png::Decode(*bytes) : std::nullopt;
    if (!image) {
        Log::Warning("Request Fail: the photo of creation ", currentItemData.name);
        return;
    }
    manager->SetQuad(*image);
}

// Shows the count against the limit, such as "37/1000". The finish button is dimmed and stops
// taking taps when there is neither a sequin nor an imported photo, the same condition on which
// OnClickComplete returns at once.
void CreationUI::UpdateRemainCount() {
    const int count = SequinCount();
    if (Text* text = remainText.Get())
        text->text = std::to_string(count) + "/" + std::to_string(allCount);
    const bool available = count > 0 || currentItemData.hasImport == 1;
    if (Image* button = finishButton.Get()) {
        button->color.a = available ? 1.0f : 0.35f;
        button->raycastTarget = available;
    }
}

void CreationUI::EraserValueChanged(bool on) {
    erasing = on;
}

void CreationUI::OffEraser() {
    erasing = false;
    // The toggle is moved without raising its event, which is why erasing is cleared directly.
    if (Toggle* toggle = toggleEraser.Get()) toggle->SetIsOnWithoutNotify(false);
}

void CreationUI::SelectColor(Color color) {
    curColor = color;
    // Drawing and erasing exclude each other, so picking a color ends erasing.
    OffEraser();
}

// Collects the living sequins into a document, renders the thumbnail and stores both under the
// current item. Callers set currentItemData.hasImport before the call, because the item is passed
// along with the files.
bool CreationUI::SaveFile() {
    if (!Shown()) return false;
    SequinDocument document;
    document.sequinSize = sequinSize;
    for (const Ref<Sequin>& ref : sequins)
        if (const Sequin* s = ref.Get()) {
            // The document stores x and y of the world position and leaves out depth. Alpha is
            // forced to 1, so a sequin caught half faded is still saved as solid.
            const Vector3 p = s->transform().position();
            Color color = s->sequinColor;
            color.a = 1;
            document.sequins.push_back({{p.x, p.y}, color, 0});
        }
    // The thumbnail shows the board as the player sees it, without the screen's controls.
    std::vector<uint8_t> png;
    // Without a renderer png stays empty and the document is still handed over for saving. The
    // same picture also becomes the image in thumbnail.
    if (std::optional<Bitmap> picture = HalfScreenPicture(world())) {
        if (auto encoded = Png::Encode(*picture)) png = std::move(*encoded);
        if (Image* shown = thumbnail.Get())
            shown->sprite = Sprite::Whole(Texture::FromImage(*picture, "creation-thumbnail"));
    }
    std::string error;
    const CreationFiles files(dataFolder);
    if (!files.SaveCreation(currentItemData, document.Write(false), png, &error)) {
        Log::Error("the creation ", currentItemData.name, " was not saved: ", error);
        Say("ID_SAVE_FAILED");
        return false;
    }
    Log::Info("save path: ", files.Document(currentItemData.name).string());
    return true;
}

// Empties the board and deletes the item's temporary photo, so a photo worth keeping must have
// been promoted before. With keepImport true hasImportImage is left as it is.
void CreationUI::CleanPaint(bool keepImport) {
    sequins.clear();
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->RemoveChildren();
    if (!keepImport) hasImportImage = false;
    UpdateRemainCount();
    OffEraser();
    if (PhotoImportManager* manager = photo.Get()) manager->CollapseQuad();
    CreationFiles(dataFolder).DeleteTemporaryPhoto(currentItemData);
}

// Leaves without saving. The board is cleaned while the item is still current, since the temporary
// photo is found through it.
void CreationUI::Leave() {
    for (GameObject* dialog : {confimPopUP.Get(), importRewardPopUp.Get()})
        if (dialog) dialog->SetActive(false);
    if (BoardCamera* camera = world().Provided<BoardCamera>()) camera->SetUserCanGestures(true);
    CleanPaint(true);
    Hide();
    if (UIController* controller = UIController::Instance()) controller->BackToMenu();
    world().Use<CreationAnalytics>().Back("game");
}

// Each press closes one layer: first an open dialog, then the share panel, then the screen itself.
void CreationUI::BackToMenu() {
    for (GameObject* dialog : {confimPopUP.Get(), importRewardPopUp.Get()})
        if (dialog && dialog->activeSelf()) {
            dialog->SetActive(false);
            return;
        }
    if (Shown() && creation_ShareUI && creation_ShareUI->alpha >= 0.5f) {
        OnClickShareBack();
        return;
    }
    // A stored painting count above zero also leads to the question. If a creation saved with 5
    // sequins has been rubbed out completely, the count is 0 but paintingCount is 5, so the player
    // is asked before leaving.
    const bool nothing = SequinCount() == 0 && currentItemData.hasImport != 1 && !hasImportImage &&
                         currentItemData.paintingCount <= 0;
    if (nothing) {
        Leave();
        return;
    }
    if (GameObject* dialog = confimPopUP.Get()) dialog->SetActive(true);
}

void CreationUI::OnClickConfimButton() {
    const int n = SequinCount();
    currentItemData.hasImport = hasImportImage ? 1 : 0;
    if (!SaveFile()) {
        if (GameObject* dialog = confimPopUP.Get()) dialog->SetActive(false);
        return;  // the old creation stays as it was, and so does the board
    }
    currentItemData.paintingCount = n;
    // Has to run before Leave, whose cleanup deletes the temporary photo.
    CreationFiles(dataFolder).PromoteTemporaryPhoto(currentItemData);
    PlayerPrefs::SetInt("CreationSequinsCount" + currentItemData.name, n);
    PlayerPrefs::Save();
    world().Use<CreationGallery>().AddUserCreationList(currentItemData);
    Leave();
}

void CreationUI::OnClickConfimCancel() {
    // Leaving unsaved also gives up the import that the advert unlocked, so the next import for
    // this item can ask for an advert again.
    PlayerPrefs::DeleteKey("HasWatchedImportADS" + currentItemData.name);
    Leave();
}

void CreationUI::OnClickComplete() {
    const int n = SequinCount();
    if (n == 0 && currentItemData.hasImport != 1) return;
    // Changing hasImport is needed for the save, and this copy takes it back if the save fails,
    // with the player still on the drawing controls.
    const CreationItemData before = currentItemData;
    currentItemData.hasImport = hasImportImage ? 1 : currentItemData.hasImport;
    if (!SaveFile()) {
        currentItemData = before;
        return;
    }
    CreationFiles(dataFolder).PromoteTemporaryPhoto(currentItemData);
    PlayerPrefs::SetInt("CreationSequinsCount" + currentItemData.name, n);
    PlayerPrefs::Save();
    HideGroup(creation_GameUI.Get());
    ShowGroup(creation_ShareUI.Get());
    CreationGallery& gallery = world().Use<CreationGallery>();
    CreationAnalytics& analytics = world().Use<CreationAnalytics>();
    analytics.Step("canvas_finish");
    analytics.Complete(currentItemData,
                       PlayerPrefs::GetInt("CreationReward" + currentItemData.name) == 1,
                       gallery.IsNew());
    // Whether the item is listed must be asked before it is added. An item already in the list
    // needs the gallery refreshed to show its new state.
    if (gallery.Lists(currentItemData.name)) {
        gallery.AddUserCreationList(currentItemData);
        gallery.RefreshCreationGallery();
    } else {
        gallery.AddUserCreationList(currentItemData);
    }
}

void CreationUI::CreatNew() {
    world().Use<CreationAnalytics>().Step("canvas_bg");
    const bool watched = PlayerPrefs::GetInt("HasWatchedImportADS" + currentItemData.name) == 1;
    GameObject* dialog = importRewardPopUp.Get();
    // The import starts directly when adverts are off, when this item's advert was already
    // watched, or when there is no dialog to offer one.
    if (!world().Use<CreationAdverts>().ShouldShowADS() || watched || !dialog) {
        if (PhotoImportManager* manager = photo.Get()) manager->OnClickNew();
        return;
    }
    dialog->SetActive(true);
}

void CreationUI::OnClickWatchReward() {
    world().Use<RewardEvents>().RewardRequested(kImportPlacement);
    CreationAdverts& adverts = world().Use<CreationAdverts>();
    if (!adverts.IsAvailableRewardVideo()) {
        if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(Localized("ID_AD_LOADING"));
        return;
    }
    // Listening starts before the advert does, so an event raised during the call is not missed.
    // When no video is ready the method has already returned, with the dialog still open for
    // another try.
    ListenForReward();
    adverts.ShowRewarded(CreationAdverts::kImportReward);
    OnClickWatchRewardCancel();
}

void CreationUI::OnClickWatchRewardCancel() {
    if (GameObject* dialog = importRewardPopUp.Get()) dialog->SetActive(false);
}

void CreationUI::OnImportRewarded() {
    CreationAdverts& adverts = world().Use<CreationAdverts>();
    // The completion event can belong to another kind of reward, so the type decides whether this
    // import was paid for.
    if (adverts.RewardType() != CreationAdverts::kImportReward) return;
    StopListeningForReward();
    adverts.SetRewardType(CreationAdverts::kNormalReward);
    world().Use<RewardEvents>().RewardShown(kImportPlacement, "");
    // The unlock is stored before the import opens, so a player who backs out of choosing a photo
    // need not watch again.
    PlayerPrefs::SetInt("HasWatchedImportADS" + currentItemData.name, 1);
    PlayerPrefs::Save();
    if (PhotoImportManager* manager = photo.Get()) manager->OnClickNew();
}

// Exports the thumbnail file on disk, not the live board, so it depends on an earlier successful
// SaveFile. The answer comes back through ReceiveMessage to GetGameFuncName.
void CreationUI::OnClickCreationSave() {
    world().Use<CreationAnalytics>().Step("canvas_save");
    if (Host* host = HostBridge::Current())
        host->SaveToAlbum(kObjectName, "GetGameFuncName",
                          CreationFiles(dataFolder).Thumbnail(currentItemData.name).string(),
                          Host::MediaKind::Picture);
}

void CreationUI::OnClickCreationShare() {
    world().Use<CreationAnalytics>().Step("canvas_share");
    if (Host* host = HostBridge::Current())
        host->ShareNative(kObjectName, "GetGameFuncName",
                          CreationFiles(dataFolder).Thumbnail(currentItemData.name).string(),
                          "Sparvo Sequins");
}

// "0" reports success and "2" failure. Other answers show nothing.
void CreationUI::GetGameFuncName(const std::string& answer) {
    if (answer == "0") Say("ID_SAVED");
    if (answer == "2") Say("ID_SAVE_FAILED");
}

bool CreationUI::ReceiveMessage(std::string_view name, const std::any& arg) {
    if (name != "GetGameFuncName") return false;
    // The pointer form of any_cast gives null for an argument that is not a string, where the
    // reference form would throw.
    const auto* answer = std::any_cast<std::string>(&arg);
    GetGameFuncName(answer ? *answer : std::string{});
    return true;
}

void CreationUI::OnClickShareBack() {
    if (BoardCamera* camera = world().Provided<BoardCamera>()) camera->SetUserCanGestures(true);
    // A temporary photo was already promoted in OnClickComplete, so this cleanup does not cost the
    // saved creation its photo.
    CleanPaint(true);
    Hide();
    if (UIController* controller = UIController::Instance()) controller->BackToMenu();
    world().Use<CreationAnalytics>().Back("share");
}

// Points a cloned screen at the clone's own objects. A new Ref field that the layout fills needs a
// line here, or the clone keeps referring to the original's object.
void CreationUI::RemapReferences(const CloneMap& map) {
    map.Remap(creation_GameUI);
    map.Remap(creation_ShareUI);
    map.Remap(paletteButtonTemplate);
    map.Remap(content);
    map.Remap(remainText);
    map.Remap(canvasGroup);
    map.Remap(thumbnail);
    map.Remap(confimPopUP);
    map.Remap(importRewardPopUp);
    map.Remap(bg);
    map.Remap(finishButton);
    map.Remap(sequin);
    map.Remap(toggleEraser);
    map.Remap(paintPanel);
    map.Remap(photo);
}

}  // namespace sparvo
