/*
 * Assembles the creation page's object tree in code and wires it to two components that sit on the
 * page itself: CreationListManager for the grid and its pop-ups, and PhotoTemplatePanel for making
 * a template from a photo. Build adds a component before it runs the helpers that fill it; these
 * create the widgets, store pointers to them in the component's fields and attach the click
 * handlers. Control later comes back through those handlers, which look the component up through a
 * Ref at the moment of the click. The pop-ups start inactive, and opening them is left to the
 * components.
 */
#include "menus/CreationTabBuilder.h"

#include <functional>
#include <string>

#include "menus/CreationItem.h"
#include "menus/CreationListManager.h"
#include "menus/MenuArt.h"
#include "menus/MenuColors.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuWidgets.h"
#include "menus/PhotoTemplatePanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/MultiLanguage.h"

namespace sparvo {

namespace {

using menu_widgets::Picture;
using menu_widgets::Placed;
using menu_widgets::Role;
using menu_widgets::Words;
using Click = std::function<void()>;

// A cell is 840 + 15 = 855 units tall and centred in its row, so 960 leaves 52.5 units free above
// it and the same below.
constexpr float kRowHeight = 960;
constexpr float kThumbnailHeight = 840;
// Keeps a 1080 by 1920 portrait shape: 840 * 1080 / 1920 = 472.5. The float comes first, so no
// step is an integer division.
constexpr float kThumbnailWidth = kThumbnailHeight * 1080 / 1920;

// The position counts from the parent's centre. The label gets the button's full size as its own
// rectangle, so a later change of the button's size does not reach it.
Button& Pill(World& world, Transform& parent, const std::string& name, const std::string& label,
             Vector2 position, Vector2 size, Role role, Click onClick) {
    GameObject& object = Placed(world, name, parent, {0.5f, 0.5f}, position, size);
    Picture(object, MenuArt::Pill(), role, true);
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    Words(world, object.transform(), label, 44, {0.5f, 0.5f}, {0, 0}, size,
          &MenuColors::buttonText);
    return button;
}

// Turns a manager method into a click handler. The lambda holds a Ref and not the bare reference,
// so a click that comes after the manager is gone finds null and does nothing.
Click On(CreationListManager& manager, void (CreationListManager::*action)()) {
    Ref<CreationListManager> ref(manager);
    return [ref, action] {
        if (CreationListManager* m = ref.Get()) (m->*action)();
    };
}

// A veil over the tab with a box in the middle.
GameObject& PopUpBox(World& world, Transform& parent, const std::string& name, Vector2 size,
                     GameObject*& root) {
    // The caller gets two objects: the box, which takes the contents, and through `root` the veil,
    // which is the one to activate or deactivate for the whole pop-up.
    GameObject& veil = world.CreateObject(name, &parent);
    veil.AddComponent<RectTransform>().Stretch();
    Picture(veil, nullptr, &MenuColors::dim);
    GameObject& box = Placed(world, "Box", veil.transform(), {0.5f, 0.5f}, {0, 0}, size);
    Picture(box, MenuArt::PopUpBox(), &MenuColors::popUp, true);
    // Whatever is added to the box afterwards joins an inactive tree and stays hidden until the
    // veil is activated.
    veil.SetActive(false);
    root = &veil;
    return box;
}

// Slot 0 lies left and any other slot right of the row's centre, 472.5 / 2 + 30 = 266.25 units
// away; with cells 487.5 wide, 45 units stay free between them. The cell holds two faces in the
// same place, one for creating and one for a picture. CreationItem receives both objects, and
// neither is hidden here.
CreationItem& Cell(World& world, Transform& row, int slot) {
    GameObject& cell = Placed(world, "Cell" + std::to_string(slot), row, {0.5f, 0.5f},
                              {(slot == 0 ? -1.0f : 1.0f) * (kThumbnailWidth / 2 + 30), 0},
                              {kThumbnailWidth + 15, kThumbnailHeight + 15});
    Picture(cell, MenuArt::Card(), &MenuColors::card, true);
    CreationItem& item = cell.AddComponent<CreationItem>();
    item.button = &cell.AddComponent<Button>();

    GameObject& create = world.CreateObject("Create", &cell.transform());
    create.AddComponent<RectTransform>().Stretch();
    Image& plus =
        Picture(Placed(world, "Plus", create.transform(), {0.5f, 0.5f}, {0, 60}, {200, 200}),
                MenuArt::TabCreation(), &MenuColors::accent);
    // The plus takes no taps itself, so they land on the cell, where the Button is.
    plus.raycastTarget = false;
    Words(world, create.transform(), "ID_CREATE", 48, {0.5f, 0.5f}, {0, -110}, {420, 80});
    item.creatType = &create;

    GameObject& shown = world.CreateObject("Show", &cell.transform());
    shown.AddComponent<RectTransform>().Stretch();
    GameObject& picture = world.CreateObject("Thumbnail", &shown.transform());
    // The inset leaves 471.5 by 839 units, almost the thumbnail's 472.5 by 840, and the card shows
    // around it as a thin frame.
    picture.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
    RawImage& raw = picture.AddComponent<RawImage>();
    raw.raycastTarget = false;
    item.thumbnail = &raw;
    item.showType = &shown;
    return item;
}

// The row spans its parent's width and has its pivot at the top edge, so its position names the
// top of the row and the 960 units extend downwards.
GameObject& Row(World& world, Transform& parent) {
    GameObject& row = world.CreateObject("CreationListItem", &parent);
    row.AddComponent<RectTransform>().Place({0, 1}, {1, 1}, {0, 0}, {0, kRowHeight}, {0.5f, 1});
    CreationListItem& cells = row.AddComponent<CreationListItem>();
    // Two slots match the manager's mItemCountPerRow, which is also 2, so the two numbers have to
    // change together. Cells are stored from left to right, and an index in creationItems is
    // therefore the column.
    for (int slot = 0; slot < 2; ++slot)
        cells.creationItems.emplace_back(Cell(world, row.transform(), slot));
    return row;
}

ListView& Grid(World& world, Transform& page) {
    GameObject& viewport = world.CreateObject("Viewport", &page);
    viewport.AddComponent<RectTransform>().Stretch(0, 170, 0, 0);  // "From a photo" below
    // Fully transparent, yet still a graphic that can receive a drag starting between two cells.
    viewport.AddComponent<Image>().color = Color(0, 0, 0, 0);
    viewport.AddComponent<RectMask2D>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& content = world.CreateObject("Content", &viewport.transform());
    content.AddComponent<RectTransform>().Place({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    scroll.content = content.GetComponent<RectTransform>();
    ListView& list = viewport.AddComponent<ListView>();
    list.scrollRect = &scroll;
    list.paddingTop = 30;
    // The template is a child of the viewport and not of the content, so it does not belong to
    // what scrolls.
    list.AddTemplate("CreationListItem", Row(world, list.transform()));
    return list;
}

// Must run with the manager already on the page, since the handlers and the widget fields refer to
// it. Of the widgets, the manager keeps the picture and the two roots; the buttons are reached
// through their handlers alone.
void BuildItemPopUp(World& world, Transform& page, CreationListManager& manager) {
    GameObject* root = nullptr;
    GameObject& box = PopUpBox(world, page, "CreationItemClickPopUp", {900, 1400}, root);
    // 562.5 by 1000 units, raised by 120: the picture ends 380 below the centre, and the buttons
    // begin 475 below it.
    GameObject& picture = Placed(world, "Thumbnail", box.transform(), {0.5f, 0.5f}, {0, 120},
                                 {1000.0f * 1080 / 1920, 1000});
    RawImage& raw = picture.AddComponent<RawImage>();
    raw.raycastTarget = false;
    manager.thumbnail = &raw;
    Pill(world, box.transform(), "Delete", "ID_DELETE", {-200, -540}, {360, 130},
         &MenuColors::quiet, On(manager, &CreationListManager::OnClickCreationPopUpDelete));
    Pill(world, box.transform(), "Continue", "ID_CONTINUE", {200, -540}, {360, 130},
         &MenuColors::accent, On(manager, &CreationListManager::OnClickCreationPopUpContinue));
    Pill(world, box.transform(), "Close", "✕", {380, 630}, {110, 110}, &MenuColors::quiet,
         On(manager, &CreationListManager::OnClickCreationPopUpClose));
    manager.creationItemClickPopUp = root;

    // The confirmation hangs under the pop-up's root and not under the page, so it covers the
    // pop-up and cannot be seen while that is inactive. It still has an active flag of its own,
    // which must be switched separately.
    GameObject* confirmRoot = nullptr;
    GameObject& confirm =
        PopUpBox(world, root->transform(), "DeleteConfirm", {820, 560}, confirmRoot);
    Words(world, confirm.transform(), "ID_DELETE_CREATION", 56, {0.5f, 1}, {0, -90}, {760, 90});
    Words(world, confirm.transform(), "ID_CANNOT_RESTORE_DELETE", 38, {0.5f, 0.5f}, {0, 30},
          {760, 160}, &MenuColors::textNormal);
    Pill(world, confirm.transform(), "ConfirmDelete", "ID_CONFIRM_DELETE", {-180, -180}, {320, 120},
         &MenuColors::accent, On(manager, &CreationListManager::OnCLickConfimDelete));
    Pill(world, confirm.transform(), "CancelDelete", "ID_CANCEL", {180, -180}, {320, 120},
         &MenuColors::quiet, On(manager, &CreationListManager::OnClickConfimDeleteCancel));
    manager.deleteConfirm = confirmRoot;
}

// The two buttons sit 185 units either side of the centre and are 340 wide, which leaves 30
// between them.
void BuildAdvertPopUp(World& world, Transform& page, CreationListManager& manager) {
    GameObject* root = nullptr;
    GameObject& box = PopUpBox(world, page, "CreatNewPopUp", {860, 620}, root);
    Words(world, box.transform(), "ID_NEW_CREATION", 54, {0.5f, 1}, {0, -90}, {760, 90});
    Words(world, box.transform(), "ID_NEW_CREATION_ADVERT", 38, {0.5f, 0.5f}, {0, 30}, {760, 180},
          &MenuColors::textNormal);
    Pill(world, box.transform(), "Watch", "ID_WATCH_ADVERT", {-185, -200}, {340, 130},
         &MenuColors::accent, On(manager, &CreationListManager::OnClickCreatNewPopUpWatchReward));
    Pill(world, box.transform(), "Cancel", "ID_CANCEL", {185, -200}, {340, 130}, &MenuColors::quiet,
         On(manager, &CreationListManager::OnClickCreatNewPopUpCancle));
    manager.creatNewPopUp = root;
}

// A labelled slider of whole numbers, with its value shown at its right.
Slider& CountSlider(World& world, Transform& box, const std::string& id, float y, int least,
                    int most, Text*& value) {
    // Three columns around the box's centre: the label from -410 to -190, the slider from -170 to
    // 250, the value from 260 to 400. They fit the 900-unit box, which reaches 450 to each side.
    Words(world, box, id, 40, {0.5f, 0.5f}, {-300, y}, {220, 80});
    GameObject& object = Placed(world, "Slider", box, {0.5f, 0.5f}, {40, y}, {420, 50});
    Picture(object, MenuArt::Pill(), &MenuColors::progressBack, true);
    GameObject& fill = world.CreateObject("Fill", &object.transform());
    fill.AddComponent<RectTransform>().Stretch();
    Image& fillImage = Picture(fill, MenuArt::Pill(), &MenuColors::accent, true);
    // Fill and handle ignore touches, so the track below them, which carries the Slider, gets the
    // drag.
    fillImage.raycastTarget = false;
    GameObject& handle = world.CreateObject("Handle", &object.transform());
    handle.AddComponent<RectTransform>().sizeDelta = {60, 60};
    Picture(handle, MenuArt::Pill(), &MenuColors::buttonText).raycastTarget = false;
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = static_cast<float>(least);
    slider.maxValue = static_cast<float>(most);
    slider.wholeNumbers = true;
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // Starts empty and goes back through `value`; the slider itself never writes to it here, so
    // its owner has to.
    value = &Words(world, box, "", 40, {0.5f, 0.5f}, {330, y}, {140, 80});
    return slider;
}

void BuildPhotoTemplatePopUp(World& world, Transform& page, PhotoTemplatePanel& panel) {
    GameObject* root = nullptr;
    GameObject& box = PopUpBox(world, page, "FromPhotoPopUp", {900, 1180}, root);
    Words(world, box.transform(), "ID_FROM_PHOTO", 54, {0.5f, 1}, {0, -80}, {800, 90});
    GameObject& picture =
        Placed(world, "Preview", box.transform(), {0.5f, 1}, {0, -390}, {520, 520});
    RawImage& raw = picture.AddComponent<RawImage>();
    raw.raycastTarget = false;
    panel.preview = &raw;
    Ref<PhotoTemplatePanel> ref(panel);
    Text* sequinValue = nullptr;
    Slider& sequins =
        CountSlider(world, box.transform(), "ID_SEQUIN_COUNT", -150, 500, 5000, sequinValue);
    Text* colorValue = nullptr;
    Slider& colors = CountSlider(world, box.transform(), "ID_COLOR_COUNT", -260, 5, 24, colorValue);
    // Each slider sends its own new value together with the other count as the panel holds it, so
    // moving one leaves the other alone: sequins moved to 2000 with 12 colours gives
    // SetCounts(2000, 12). The cast loses nothing because the slider steps in whole numbers. Both
    // ranges were set before these listeners existed.
    sequins.onValueChanged.AddListener([ref](float value) {
        if (PhotoTemplatePanel* p = ref.Get()) p->SetCounts(static_cast<int>(value), p->colors);
    });
    colors.onValueChanged.AddListener([ref](float value) {
        if (PhotoTemplatePanel* p = ref.Get()) p->SetCounts(p->sequins, static_cast<int>(value));
    });
    panel.sequinSlider = &sequins;
    panel.colorSlider = &colors;
    panel.sequinText = sequinValue;
    panel.colorText = colorValue;
    Pill(world, box.transform(), "Cancel", "ID_CANCEL", {-200, -450}, {340, 130},
         &MenuColors::quiet, [ref] {
             if (PhotoTemplatePanel* p = ref.Get()) p->OnClickCancel();
         });
    Pill(world, box.transform(), "Make", "ID_PAINT_IT", {200, -450}, {340, 130},
         &MenuColors::accent, [ref] {
             if (PhotoTemplatePanel* p = ref.Get()) p->OnClickMake();
         });
    panel.popUp = root;
}

}  // namespace

CreationListManager& CreationTabBuilder::Build(World& world, CanvasGroup& page,
                                               const std::filesystem::path& dataFolder,
                                               const std::filesystem::path& resourcesFolder) {
    CreationListManager& manager = page.gameObject().AddComponent<CreationListManager>();
    const Resources shipped(resourcesFolder);
    manager.dataFolder = dataFolder;
    // A missing text resource becomes an empty record, not an error.
    manager.defaultCreationItem = shipped.LoadText("DefaultCreationItem").value_or("");
    // Without the shipped picture the default thumbnail stays null, and the tab is still built.
    if (auto picture = shipped.LoadPicture("DefaultCreationThumbnail"))
        manager.defaultTemplateThumbnail = Texture::FromImage(std::move(*picture));
    manager.loopList = &Grid(world, page.transform());
    PhotoTemplatePanel& fromPhoto = page.gameObject().AddComponent<PhotoTemplatePanel>();
    fromPhoto.dataFolder = dataFolder;
    Ref<PhotoTemplatePanel> photo(fromPhoto);
    // Pill centres the button on the page, so Place then moves it to the bottom edge. There it
    // covers 30 to 150 units, inside the 170 that Grid keeps free below the list.
    Pill(world, page.transform(), "FromPhoto", "ID_FROM_PHOTO", {0, 0}, {420, 120},
         &MenuColors::accent,
         [photo] {
             if (PhotoTemplatePanel* p = photo.Get()) p->OnClickFromPhoto();
         })
        .gameObject()
        .GetComponent<RectTransform>()
        ->Place({0.5f, 0}, {0.5f, 0}, {0, 90}, {440, 120});
    // The pop-ups come after the grid and the button so that they are later siblings and lie over
    // them.
    BuildPhotoTemplatePopUp(world, page.transform(), fromPhoto);
    BuildItemPopUp(world, page.transform(), manager);
    BuildAdvertPopUp(world, page.transform(), manager);
    return manager;
}

}  // namespace sparvo
