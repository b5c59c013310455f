/*
 * Registers the three scenes and builds the game scene. BuildGame works in order, because later
 * steps take the results of earlier ones or find them in the world: the board camera and its
 * brush, the board, the menu and painting screen, then the screens and panels that lean on them.
 * The screens share one canvas and are handed to UIController near the end. Launch options supply
 * the folders and may add an automatic player or a picture opener, which act once the scene runs.
 */
#include "app/GameScenes.h"

#include "app/BuildConsent.h"
#include "app/BuildCreation.h"
#include "app/BuildCreationAdverts.h"
#include "app/BuildServices.h"
#include "app/BuildShare.h"
#include "app/BuildEffects.h"
#include "app/BuildLooks.h"
#include "app/BuildTools.h"
#include "app/BuildSettings.h"
#include "app/LaunchOptions.h"
#include "app/LoadingScene.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "board/painting/AudioManager.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingScreen.h"
#include "board/painting/SoundTest.h"
#include "catalog/SplashDownload.h"
#include "catalog/screens/BaseUI.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/UIController.h"
#include "creation/CreationUI.h"
#include "demo/AutoPlayer.h"
#include "demo/EffectEditorPanel.h"
#include "menus/GalleryBuilder.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "share/ShareCanvas.h"
#include "presentation/MultiLanguage.h"
#include "presentation/Texts.h"
#include "presentation/Utils.h"
#include "view/BronelOrbit.h"
#include "view/CamMovement.h"

namespace sparvo {

namespace {

using namespace scene_ui;

const Color kBackground{0.09f, 0.1f, 0.14f, 1};
const Color kAccent{0.93f, 0.35f, 0.45f, 1};
const Color kQuiet{0.25f, 0.3f, 0.4f, 1};

// Makes the message box over a dimmed full-screen panel. Its text stays empty until a caller shows
// a prompt.
PromptUI& BuildPrompt(World& world, Transform& canvas) {
    GameObject& panel = Panel(world, "PromptUI", canvas, Color(0, 0, 0, 0.55f));
    PromptUI& prompt = panel.AddComponent<PromptUI>();
    prompt.canvasGroup = panel.GetComponent<CanvasGroup>();
    GameObject& box = world.CreateObject("Box", &panel.transform());
    box.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 420});
    box.AddComponent<Image>().color = Color(0.16f, 0.18f, 0.24f, 1);
    prompt.ptompt_Text = &Label(world, box.transform(), "", 50, {0.5f, 0.5f}, {0, 70}, {780, 220});
    // The button's handler keeps the prompt weakly, so it can be clicked harmlessly after the
    // prompt is destroyed.
    Ref<PromptUI> ref(prompt);
    Button& ok = TextButton(world, box.transform(), "", {0.5f, 0.5f}, {0, -120}, {360, 120},
                            kAccent, [ref] {
                                if (PromptUI* p = ref.Get()) p->OnClickOk();
                            });
    MultiLanguage::ShowIn(ok.gameObject(), "ID_OK");
    Animator& animator = box.AddComponent<Animator>();
    // The clip length and its tween both last 0.25 seconds and should be changed together. The box
    // starts at 0.8 of its size, so a repeated show begins from the same point, and OutBack
    // carries it slightly past full size before it settles.
    animator.AddClip("SettingShow", 0.25f, [](GameObject& o) {
        o.transform().SetLocalScale({0.8f, 0.8f, 1});
        return DOScale(o.transform(), Vector3{1, 1, 1}, 0.25f)->SetEase(Ease::OutBack);
    });
    animator.AddClip("SettingHide", 0.2f, [](GameObject& o) {
        return DOScale(o.transform(), Vector3{0.8f, 0.8f, 1}, 0.2f)->SetEase(Ease::InQuad);
    });
    // PromptUI drives the box through the triggers \"Show\" and \"Hide\", so these names tie the
    // two together.
    animator.MapTrigger("Show", "SettingShow");
    animator.MapTrigger("Hide", "SettingHide");
    prompt.prompt_Ani = &animator;
    // Hidden after the canvas group and animator are set, so the scene opens without a message
    // box.
    prompt.Hide();
    ScreenBase::HideGroup(prompt.canvasGroup.Get());
    return prompt;
}

// Opens a built-in picture as soon as the game scene runs (sparvo --open NAME).
class PictureOpener : public Behaviour<PictureOpener> {
public:
    std::string picName;
    std::filesystem::path resources;

    // Reads its two fields here and not in Awake, because BuildGame sets them after the component
    // has been added.
    void Start() override {
        GamingUI* screen = GamingUI::Instance();
        if (!screen) return;
        const Resources shipped(resources);
        // The name is joined to the \"SVG/\" folder, so \"cat\" is looked up as \"SVG/cat\".
        auto text = shipped.LoadText("SVG/" + picName);
        if (!text) {
            // An unknown name is logged and also shown to the player when a prompt exists. The
            // menu stays in front, as it is hidden further down.
            Log::Error("there is no built-in picture named ", picName);
            if (PromptUI* prompt = PromptUI::Instance())
                prompt->ShowPrompt(
                    Utils::Fill(world().Use<Texts>().Localize("ID_NO_PICTURE"), picName));
            return;
        }
        // Set before Show, so the painting screen has the picture's record when it opens it.
        screen->curItemData = CatalogEntry(shipped);
        if (UIController* controller = UIController::Instance())
            if (ScreenBase* menu = UIController::AsScreen(controller->menuUI)) menu->Hide();
        screen->Show(*text, picName);
    }

private:
    // The picture's record in the built-in catalog, or a plain free template of that name.
    ItemData CatalogEntry(const Resources& shipped) const {
        // Starts as a default record with just the name filled in, which is what stays when the
        // list cannot be read or has no such picture.
        ItemData item;
        item.picName = picName;
        if (auto list = SplashDownload::ReadBuiltInList(&shipped))
            if (ItemDataPtr found = FindTemplate(*list, picName)) item = *found;
        return item;
    }
};

// The version and the pictures' credit, from the gallery's header.
void BuildAbout(World& world, MenuUI& menu, PromptUI& prompt) {
    Transform* header = menu.transform().Find("Header");
    if (!header) return;
    // The button belongs to the menu's header, so it does not rely on the prompt still being
    // there.
    Ref<PromptUI> ref(prompt);
    Button& about = TextButton(world, *header, "", {1, 0.5f}, {-100, 0}, {170, 96}, kQuiet, [ref] {
        if (PromptUI* p = ref.Get())
            p->ShowPrompt(Utils::Fill(p->world().Use<Texts>().Localize("ID_ABOUT_TEXT"),
                                      SPARVO_VERSION));
    });
    MultiLanguage::ShowIn(about.gameObject(), "ID_ABOUT");
    MenuThemeTint::HeaderButton(about, "About");
}

// The camera that takes the progress pictures: straight over the board, never on screen.
Camera& BuildCaptureCamera(World& world) {
    GameObject& object = world.CreateObject("CaptureCamera");
    // At the same distance as the board camera's start and with the same field of view, so both
    // begin with the same framing of the board.
    object.transform().SetLocalPosition({0, 0, -20});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 30;
    // Disabled, so it does not draw along with the main camera.
    camera.SetEnabled(false);
    return camera;
}

// The camera over the board on its rig (the root pans, the camera's local z zooms), with the
// gestures and the brush.
Camera& BuildBoardCamera(World& world) {
    GameObject& rig = world.CreateObject("CameraRig");
    // A child of the rig, so panning the rig carries the camera along and leaves its local z free
    // for the zoom.
    GameObject& cameraObject = world.CreateObject("Main Camera", &rig.transform());
    cameraObject.transform().SetLocalPosition({0, 0, -20});
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Lets Camera::Main find it, which BuildShare relies on later.
    camera.isMain = true;
    camera.fieldOfView = 30;  // the whole picture fits the width at the farthest zoom
    camera.backgroundColor = kBackground;
    CamMovement& movement = cameraObject.AddComponent<CamMovement>();

    // The name matters: BuildLooks finds this object as \"Ball\" to give its collider to the
    // sparkle brush.
    GameObject& brush = world.CreateObject("Ball");
    brush.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    SphereCollider& ball = brush.AddComponent<SphereCollider>();
    // With the scale of 0.2 the brush has a radius of 0.5 * 0.2 = 0.1 in the world.
    ball.radius = 0.5f;

    BronelOrbit& orbit = world.CreateObject("BronelOrbit").AddComponent<BronelOrbit>();
    orbit.camMovement = &movement;
    orbit.ball = &ball;
    return camera;
}

// The game's sounds and its melody reader, over the shipped clips and melodies.
void BuildSound(World& world, const Resources& shipped) {
    GameObject& object = world.CreateObject("AudioManager");
    object.AddComponent<AudioManager>().LoadClips(shipped);
    SoundTest& melodies = object.AddComponent<SoundTest>();
    // A missing file gives an empty text, and the loop then adds no melodies.
    const std::string text = shipped.LoadText("sounds/melodies").value_or("");
    // Takes one melody from each line that is not empty. For \"a\\n\\nb\" it adds \"a\", skips the
    // empty line where end equals from, and adds \"b\", whose end is the text's size because no
    // line break follows. The next start is then 5, past the size of 4, and the loop ends.
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size());
        if (end > from) melodies.musicArr.push_back(text.substr(from, end - from));
        from = end + 1;
    }
}

void BuildGame(World& world) {
    // Comes first, so the sorting layers are set up before anything is built that names one, such
    // as the sparkles on \"sequinUp\".
    SequinTemplate::ConfigureSortingLayers();
    BuildBoardCamera(world);

    // The board and its builder, used by the screens that show pictures.
    GameObject& board = world.CreateObject("SequinMove");
    GameObject& sequinTemplate = SequinTemplate::Build(world);
    // The builder gets the template it copies from and the transform of the board object before
    // the screens that use it are made.
    auto& builder =
        world.CreateObject("CameraSequinDotDetect").AddComponent<CameraSequinDotDetect>();
    builder.sequinTemplate = &sequinTemplate;
    builder.sequinMove = &board.transform();

    GameObject& canvas = CanvasObject(world, "Canvas");
    GameObject& controllerObject = world.CreateObject("UIController");
    UIController& controller = controllerObject.AddComponent<UIController>();
    Ref<UIController> ui(controller);

    LaunchOptions* launch = world.FindService<LaunchOptions>();
    // Has to run before the folder is read below. Without launch options the folder is searched
    // for directly.
    if (launch) launch->FindResourcesWhenUnset();
    const std::filesystem::path resources =
        launch ? launch->folders.resources : AppFolders::FindResources();
    // An empty data folder is passed on when there are no launch options.
    MenuUI& menu = GalleryBuilder::BuildGallery(
        world, canvas.transform(),
        {.dataFolder = launch ? launch->folders.data : std::filesystem::path{},
         .resourcesFolder = resources});

    GamingUI& gaming = PaintingScreen::Build(world, canvas.transform());
    BuildTools(world, gaming);
    // Set before BuildShare, which copies this camera into the share screen.
    gaming.captureCamera = &BuildCaptureCamera(world);
    BuildEffects(world, gaming);
    BuildLooks(world, gaming);
    if (launch) gaming.dataFolder = launch->folders.data;
    if (launch && launch->effectEditor) EffectEditorPanel::Build(world, gaming, resources);
    BuildSound(world, Resources(resources));
    BuildCreationAdverts(world);
    CreationUI& creation = BuildCreation(world, canvas.transform(), resources,
                                         launch ? launch->folders.data : std::filesystem::path{});
    Component& setting = BuildSettings(world, canvas.transform(), menu);
    ShareCanvas& share = BuildShare::Build(world, canvas.transform(), gaming, launch);
    // Needs the share screen from the line above, and runs after BuildLooks so that a look switch
    // made there can be found.
    BuildShareLookIcon(world, share);
    // Made after the other screens on this canvas. The about button follows because it takes the
    // prompt.
    PromptUI& prompt = BuildPrompt(world, canvas.transform());
    BuildAbout(world, menu, prompt);
    BuildServicePanels(world);

    // The controller's screens are filled in before the player or opener below is added, since
    // PictureOpener reaches the menu through them.
    controller.menuUI = &menu;
    controller.gamingUI = &gaming;
    controller.creationUI = &creation;
    controller.settingUI = &setting;
    controller.shareUI = &share;
    controller.promptUI = &prompt;

    // Automatic play wins when both options are given, and the picture to open is then ignored.
    if (launch && !launch->autoplay.empty()) {
        auto& player = controllerObject.AddComponent<AutoPlayer>();
        player.picName = launch->autoplay;
        // The video goes beside the data folder and not into it: with the data in \"save/data\"
        // and the picture \"cat\" it becomes \"save/cat.mp4\".
        player.videoOut = launch->folders.data.parent_path() / (launch->autoplay + ".mp4");
        // An unknown picture gives an empty document, and no error is raised at this point.
        player.document = Resources(resources).LoadText("SVG/" + launch->autoplay).value_or("");
    } else if (launch && !launch->openPicture.empty()) {
        auto& opener = controllerObject.AddComponent<PictureOpener>();
        opener.picName = launch->openPicture;
        opener.resources = resources;
    }
}

}  // namespace

// True while the game scene is active and its menu is fully opaque. A menu still fading, at an
// alpha of 0.9 for example, does not count, nor does one that is missing or has no canvas group.
bool GameScenes::MenuInFront(World& world) {
    if (world.activeSceneIndex() != kGame) return false;
    MenuUI* menu = MenuUI::Instance();
    const CanvasGroup* group = menu ? menu->MCanvasGroup() : nullptr;
    return group && group->alpha >= 1;
}

// Stores the builders under their scene numbers, so it has to run before one of these scenes is
// loaded. The numbers are the ones used elsewhere, as in the consent scene's move on to kLoading.
void GameScenes::Register(World& world) {
    world.RegisterScene(kConsent, "Consent", BuildConsentScene);
    world.RegisterScene(kLoading, "Loading", BuildLoadingScene);
    world.RegisterScene(kGame, "Game", BuildGame);
}

}  // namespace sparvo
