/*
 * Builds the full-screen service panels in code: a dimmed layer under the given parent, the
 * panel's component on it, then a card with texts, fields and buttons. Every builder takes its
 * look from PanelStyle::For and its words from ServiceText, gives the component pointers to the
 * widgets it has to work with, and returns that component by reference. Buttons that act on a
 * component reach it through a Ref, so a press after the component is gone does nothing.
 * RatingGuide also stores a maker that calls FeedbackForm when asked.
 */
#include "services/ServicePanels.h"

#include <cstdio>

#include "catalog/screens/WarningPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "services/CertificationRequest.h"
#include "services/CertifictionPanel.h"
#include "services/CommentGuide.h"
#include "services/CommentGuideFeedBack.h"
#include "services/CompliancePages.h"
#include "services/ContactPanelUI.h"
#include "services/PageOpener.h"
#include "services/PanelStyle.h"
#include "services/PlayTimeWindow.h"
#include "services/ServiceTexts.h"

namespace sparvo {

namespace {

const Color kGold{1, 0.78f, 0.25f, 1};

// A full-screen layer that takes every tap behind it.
GameObject& Layer(World& world, Transform& parent, const std::string& name, Color dim) {
    return scene_ui::Panel(world, name, parent, dim);
}

// An object with just a stretched rect, used to group widgets so that one pointer covers the whole
// group: the AllWin group and the two faces of the rating card.
GameObject& Stretched(World& world, Transform& parent, const std::string& name) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

// Wraps a method as a button callback. The callback holds a Ref and looks the target up at each
// press, where a captured raw pointer would dangle once the panel is destroyed.
template <typename T>
std::function<void()> Call(T& target, void (T::*method)()) {
    Ref<T> ref(target);
    return [ref, method] {
        if (T* t = ref.Get()) (t->*method)();
    };
}

// A notice over the form: a card with a message and one or two buttons.
GameObject& Notice(World& world, Transform& parent, const PanelStyle& style,
                   const std::string& name, const std::string& message, const std::string& mainText,
                   std::function<void()> main, const std::string& otherText = {},
                   std::function<void()> other = {}) {
    GameObject& layer = Layer(world, parent, name, style.dim);
    // The second callback, not its text, decides the layout: with it the card is 680 high and the
    // message sits at 140, without it 560 and 90. It has to be tested before std::move empties it
    // below.
    GameObject& card = style.Card(world, layer.transform(), "Card", {900, other ? 680.0f : 560.0f});
    style.Body(world, card.transform(), message, 42, {0, other ? 140.0f : 90.0f}, {780, 300});
    if (other) {
        style.MainButton(world, card.transform(), mainText, {0, -110}, {620, 130}, std::move(main));
        style.QuietButton(world, card.transform(), otherText, {0, -260}, {620, 120},
                          std::move(other));
    } else {
        style.MainButton(world, card.transform(), mainText, {0, -160}, {520, 130}, std::move(main));
    }
    // Notices start hidden; the panel that keeps the returned object turns them on.
    layer.SetActive(false);
    return layer;
}

// Puts the cross in the card's top right corner, measured from the card's centre. For a 960 by
// 1160 card that is (410, 510), and as the cross is 100 wide it ends 20 short of the edges.
// cardSize must be the size the card was made with.
Button& CloseCross(World& world, Transform& card, const PanelStyle& style, Vector2 cardSize,
                   std::function<void()> onClick) {
    Button& cross = scene_ui::TextButton(world, card, "×", {0.5f, 0.5f},
                                         {cardSize.x / 2 - 70, cardSize.y / 2 - 70}, {100, 100},
                                         style.box, std::move(onClick));
    if (Text* label = cross.gameObject().GetComponentInChildren<Text>(true)) {
        label->color = style.text;
        label->fontSize = 64;
    }
    return cross;
}

void PopIn(GameObject& card) {
    // The small scale is set before the tween so that the card does not show at full size first.
    // OutBack carries it slightly past 1 before it settles there.
    card.transform().SetLocalScale({0.6f, 0.6f, 1});
    DOScale(card.transform(), Vector3{1, 1, 1}, 0.35f)->SetEase(Ease::OutBack);
}

}  // namespace

// Formats seconds since midnight as hours and minutes. 72000 gives 72000 / 3600 = 20 and 72000 /
// 60 % 60 = 0, so "20:00"; odd seconds are cut off, so 72059 reads the same. An end of 86400 reads
// "24:00".
std::string ServicePanels::WindowText(const PlayTimeWindow& window) {
    // Wide enough for any values: four ints of up to 11 characters, three separators and the
    // closing null make 48.
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", window.beginSecond / 3600,
                  window.beginSecond / 60 % 60, window.endSecond / 3600,
                  window.endSecond / 60 % 60);
    return text;
}

CertifictionPanel& ServicePanels::Certification(World& world, Transform& parent,
                                                const CertificationSettings& settings,
                                                const PlayTimeWindow& window) {
    const PanelStyle style = PanelStyle::For(world);
    // Captures world by reference, which is fine because the lambda is used just while this
    // function runs and is not stored in a callback.
    auto text = [&world](const char* id) { return ServiceText(world, id); };
    GameObject& root = Layer(world, parent, "CertifictionPanel", style.dim);
    CertifictionPanel& panel = root.AddComponent<CertifictionPanel>();
    panel.serviceUrl = settings.serviceUrl;
    panel.signingKey = settings.signingKey;
    panel.packageName = settings.packageName;
    panel.bypassName = settings.bypassName;
    panel.policyUrl = settings.policyUrl;

    // The form, the loading layer and the four notices all hang under this group, so allWinParent
    // reaches them together while the dimmed root stays apart.
    GameObject& all = Stretched(world, root.transform(), "AllWin");
    panel.allWinParent = all.GetComponent<RectTransform>();

    const Vector2 formSize{960, 1240};
    GameObject& form = style.Card(world, all.transform(), "CertifictionWindow", formSize);
    panel.CertifictionWindow = &form;
    Transform& f = form.transform();
    style.Body(world, f, text("ID_CERT_TITLE"), 64, {0, 520}, {860, 100});
    Text& intro = style.Body(world, f, text("ID_CERT_INTRO"), 36, {0, 360}, {860, 200});
    intro.color = Color(style.text.r, style.text.g, style.text.b, 0.8f);
    // Both length limits come from CertificationRequest, so the form's limits follow the request's
    // own constants when those change.
    panel.nameInput = &style.Field(world, f, text("ID_CERT_NAME_HINT"), {0, 170}, {840, 130},
                                   static_cast<int>(CertificationRequest::kNameMost));
    panel.idInput = &style.Field(world, f, text("ID_CERT_NUMBER_HINT"), {0, 10}, {840, 130},
                                 static_cast<int>(CertificationRequest::kCardNoLength));
    Text& tip = style.Body(world, f, "", 36, {0, -100}, {840, 70});
    tip.color = style.link;
    // The tip line starts empty and hidden, and the panel gets it through shortTip.
    tip.gameObject().SetActive(false);
    panel.shortTip = &tip;
    style.MainButton(world, f, text("ID_CERT_SUBMIT"), {0, -230}, {640, 140},
                     Call(panel, &CertifictionPanel::submit));
    style.QuietButton(world, f, text("ID_CERT_LATER"), {0, -390}, {640, 120},
                      Call(panel, &CertifictionPanel::Hide));
    // A plain text link built as a button: the background takes the box colour and the label is
    // restyled below, since TextButton takes no font size or label colour here.
    Button& detail =
        scene_ui::TextButton(world, f, text("ID_CERT_DETAIL"), {0.5f, 0.5f}, {0, -530}, {640, 90},
                             style.box, Call(panel, &CertifictionPanel::OnClickDetailInfo));
    if (Text* label = detail.gameObject().GetComponentInChildren<Text>(true)) {
        label->fontSize = 36;
        label->color = style.link;
    }

    // Being a full-screen layer, this also takes the taps meant for the form while it is active,
    // so the form cannot be submitted again during a check.
    GameObject& loading = Layer(world, all.transform(), "Loading", style.dim);
    style.Body(world, loading.transform(), text("ID_CERT_CHECKING"), 48, {0, 0}, {900, 120}).color =
        Color::White();
    loading.SetActive(false);
    panel.loading = &loading;

    // The notices differ in their message and in the panel method their button calls. Each is made
    // hidden under AllWin, and the panel keeps a pointer to each.
    panel.firstTip = &Notice(world, all.transform(), style, "FirstTip", text("ID_CERT_FIRST_FAIL"),
                             text("ID_OK"), Call(panel, &CertifictionPanel::FirstConfirm));
    panel.SecondTip =
        &Notice(world, all.transform(), style, "SecondTip", text("ID_CERT_NO_ATTEMPTS"),
                text("ID_OK"), Call(panel, &CertifictionPanel::SecondConfirm));
    // The one notice here with two buttons: the main one leads on to certification, the quiet one
    // calls ChildQuit, as the single button of NonAdultTip does.
    panel.NonFinishTip =
        &Notice(world, all.transform(), style, "NonFinishTip", text("ID_CERT_REQUIRED"),
                text("ID_CERT_GO"), Call(panel, &CertifictionPanel::NonFinishTipConfirm),
                text("ID_QUIT_GAME"), Call(panel, &CertifictionPanel::ChildQuit));
    // The allowed hours stand in the middle of the sentence, so it comes as two texts with
    // WindowText between them, for example "20:00-21:00", and a space on each side.
    panel.NonAdultTip = &Notice(
        world, all.transform(), style, "NonAdultTip",
        text("ID_MINOR_NOT_NOW") + " " + WindowText(window) + " " + text("ID_MINOR_NOT_NOW_END"),
        text("ID_QUIT_GAME"), Call(panel, &CertifictionPanel::ChildQuit));
    return panel;
}

WarningPanel& ServicePanels::PlayTimeNotice(World& world, Transform& parent,
                                            const PlayTimeWindow& window) {
    const PanelStyle style = PanelStyle::For(world);
    GameObject& root = Layer(world, parent, "PlayTimeNotice", style.dim);
    WarningPanel& notice = root.AddComponent<WarningPanel>();
    GameObject& card = style.Card(world, root.transform(), "Card", {940, 1000});
    // The card alone is given as movePanel, not the root, so the dimmed layer is not part of what
    // the panel moves.
    notice.movePanel = card.GetComponent<RectTransform>();
    Transform& c = card.transform();
    style.Body(world, c, ServiceText(world, "ID_FCM_RULES_TITLE"), 60, {0, 400}, {840, 100});
    // The rules form one text of three lines. The hours follow the second rule directly, with no
    // space added, so that text must bring its own spacing. Body returns the Text, which lets the
    // alignment be set in the same statement.
    style
        .Body(world, c,
              ServiceText(world, "ID_FCM_RULES_1") + "\n" + ServiceText(world, "ID_FCM_RULES_2") +
                  WindowText(window) + "\n" + ServiceText(world, "ID_FCM_RULES_3"),
              38, {0, 60}, {840, 520})
        .alignment = Text::Anchor::MiddleLeft;
    Ref<WarningPanel> ref(notice);
    style.MainButton(world, c, ServiceText(world, "ID_GOT_IT"), {0, -380}, {560, 130}, [ref] {
        if (WarningPanel* n = ref.Get()) n->HidePanel();
    });
    return notice;
}

CommentGuide& ServicePanels::RatingGuide(World& world, Transform& parent,
                                         const std::string& feedbackUrl) {
    const PanelStyle style = PanelStyle::For(world);
    GameObject& root = Layer(world, parent, "CommentGuide", style.dim);
    const Vector2 size{920, 900};
    GameObject& card = style.Card(world, root.transform(), "Card", size);
    CommentGuide& guide = root.AddComponent<CommentGuide>();
    guide.window = card.GetComponent<RectTransform>();
    // The form is made under the guide's parent and not under the guide, so it does not depend on
    // the guide's own object staying alive.
    Transform* parentOfForm = &parent;
    World* w = &world;
    // Each call builds a new form. World and parent are kept as raw pointers and must outlive the
    // guide, while the address is copied into the lambda.
    guide.feedbackForm = [w, parentOfForm, feedbackUrl] {
        return &FeedbackForm(*w, *parentOfForm, feedbackUrl);
    };
    Ref<CommentGuide> guideRef(guide);

    GameObject& faceA = Stretched(world, card.transform(), "FaceA");
    Transform& a = faceA.transform();
    // The title is 680 wide so that it stops at 340 from the centre, just where the close cross
    // begins: 920 / 2 - 70 - 50 = 340.
    style.Body(world, a, ServiceText(world, "ID_RATE_TITLE"), 54, {0, 320}, {680, 110});
    style.Body(world, a, ServiceText(world, "ID_RATE_ASK"), 38, {0, 220}, {800, 80}).color =
        Color(style.text.r, style.text.g, style.text.b, 0.75f);
    for (int i = 0; i < CommentGuide::kStars; ++i) {
        // Stars stand 150 apart with index 2 in the middle: index 0 lands at -300 and index 4 at
        // 300. The row is therefore centred for five stars, and another kStars needs another
        // offset.
        const Vector2 at{static_cast<float>(i - 2) * 150.0f, 60};
        // The handler carries the star's number, which Call cannot do, so it is written out with
        // guideRef. Index 0 reports 1 star, index 4 reports 5.
        Button& outline = scene_ui::TextButton(world, a, "★", {0.5f, 0.5f}, at, {140, 140},
                                               style.box, [guideRef, i] {
                                                   if (CommentGuide* g = guideRef.Get())
                                                       g->OnTapStarClick(i + 1);
                                               });
        // The button's own label serves as the grey, empty star. It is fetched before the gold one
        // is added beneath the same button, while there is no second label to find.
        Text* empty = outline.gameObject().GetComponentInChildren<Text>(true);
        empty->fontSize = 110;
        empty->color = style.quiet;
        // The gold star is a child of the grey one with the same centre, box and font size, so it
        // covers it exactly where it is shown.
        Text& filled =
            scene_ui::Label(world, outline.transform(), "★", 110, {0.5f, 0.5f}, {0, 0}, {140, 140});
        filled.color = kGold;
        // Stored by index, so the star at i belongs to the tap that reports i + 1.
        guide.stars[static_cast<size_t>(i)] = &filled;
    }
    guide.submitA =
        &style.MainButton(world, a, ServiceText(world, "ID_RATE_SUBMIT"), {0, -150}, {600, 130},
                          Call(guide, &CommentGuide::OnClickGuide_AComment));
    style.QuietButton(world, a, ServiceText(world, "ID_RATE_FEEDBACK"), {0, -310}, {600, 120},
                      Call(guide, &CommentGuide::OnClickFeedback_A));
    guide.faceA = &faceA;

    // Fills the same card as FaceA, so the two lie over each other and the guide needs a pointer
    // to each.
    GameObject& faceB = Stretched(world, card.transform(), "FaceB");
    Transform& b = faceB.transform();
    style.Body(world, b, ServiceText(world, "ID_RATE_B_TITLE"), 56, {0, 300}, {680, 110});
    style.Body(world, b, ServiceText(world, "ID_RATE_B_ASK"), 40, {0, 120}, {800, 240});
    style.MainButton(world, b, ServiceText(world, "ID_RATE_B_STORE"), {0, -120}, {600, 130},
                     Call(guide, &CommentGuide::OnClickGuide_BComment));
    style.QuietButton(world, b, ServiceText(world, "ID_RATE_FEEDBACK"), {0, -280}, {600, 120},
                      Call(guide, &CommentGuide::OnClickFeedback_B));
    guide.faceB = &faceB;
    // The cross hangs on the card and not on a face, so it does not come and go with either of
    // them.
    CloseCross(world, card.transform(), style, size, Call(guide, &CommentGuide::CloseCommentGuide));
    PopIn(card);
    return guide;
}

CommentGuideFeedBack& ServicePanels::FeedbackForm(World& world, Transform& parent,
                                                  const std::string& feedbackUrl) {
    const PanelStyle style = PanelStyle::For(world);
    GameObject& root = Layer(world, parent, "CommentGuideFeedBack", style.dim);
    CommentGuideFeedBack& form = root.AddComponent<CommentGuideFeedBack>();
    form.feedbackUrl = feedbackUrl;
    // The chosen kind stands out in the accent, white words readable on both.
    form.colorNor = "3A4157";
    form.colorHeight = "CC3354";
    const Vector2 size{960, 1160};
    GameObject& card = style.Card(world, root.transform(), "Card", size);
    Transform& c = card.transform();
    style.Body(world, c, ServiceText(world, "ID_FEEDBACK_TITLE"), 60, {0, 490}, {800, 100});
    const char* kinds[] = {"ID_FEEDBACK_IDEA", "ID_FEEDBACK_PROBLEM", "ID_FEEDBACK_OTHER"};
    // Places the kinds at -290, 0 and 290; at 270 wide they leave gaps of 20. The index passed to
    // ClickButtonState is also the position in questionButtons, so the order of kinds must match
    // what the form expects.
    for (int i = 0; i < 3; ++i) {
        Ref<CommentGuideFeedBack> ref(form);
        Button& kind = scene_ui::TextButton(world, c, ServiceText(world, kinds[i]), {0.5f, 0.5f},
                                            {static_cast<float>(i - 1) * 290.0f, 355}, {270, 110},
                                            style.quiet, [ref, i] {
                                                if (CommentGuideFeedBack* f = ref.Get())
                                                    f->ClickButtonState(i);
                                            });
        if (Text* label = kind.gameObject().GetComponentInChildren<Text>(true)) {
            label->fontSize = 40;
            label->color = style.onAccent;
        }
        form.questionButtons.push_back(kind.gameObject().GetComponent<Image>());
    }
    // The limit of 200 is repeated in the counter's starting text below, and the contact field
    // does the same with 50. Each pair has to change together.
    InputField& content =
        style.Field(world, c, ServiceText(world, "ID_FEEDBACK_HINT"), {0, 100}, {840, 300}, 200);
    form.contentField = &content;
    Text& contentCount = style.Body(world, c, "0/200", 32, {330, -70}, {200, 50});
    contentCount.color = Color(style.text.r, style.text.g, style.text.b, 0.6f);
    form.contentCounter = &contentCount;
    InputField& contact =
        style.Field(world, c, ServiceText(world, "ID_FEEDBACK_CONTACT"), {0, -180}, {840, 120}, 50);
    form.contactField = &contact;
    Text& contactCount = style.Body(world, c, "0/50", 32, {330, -270}, {200, 50});
    contactCount.color = contentCount.color;
    form.contactCounter = &contactCount;
    form.submit = &style.MainButton(world, c, ServiceText(world, "ID_FEEDBACK_SEND"), {0, -450},
                                    {640, 140}, Call(form, &CommentGuideFeedBack::OnClickOver));
    CloseCross(world, c, style, size, Call(form, &CommentGuideFeedBack::OnClickClose));
    PopIn(card);
    return form;
}

ContactPanelUI& ServicePanels::ContactForm(World& world, Transform& parent) {
    const PanelStyle style = PanelStyle::For(world);
    GameObject& root = Layer(world, parent, "ContactPanelUI", style.dim);
    ContactPanelUI& panel = root.AddComponent<ContactPanelUI>();
    const Vector2 size{960, 900};
    GameObject& card = style.Card(world, root.transform(), "Card", size);
    Transform& c = card.transform();
    style.Body(world, c, ServiceText(world, "ID_CONTACT_TITLE"), 60, {0, 340}, {800, 100});
    // The length limit comes from ContactPanelUI, but the "0/100" under it is plain text and not
    // made from kLimit, so a new limit needs a change there too.
    panel.messageField = &style.Field(world, c, ServiceText(world, "ID_CONTACT_HINT"), {0, 90},
                                      {840, 280}, ContactPanelUI::kLimit);
    Text& count = style.Body(world, c, "0/100", 32, {330, -90}, {200, 50});
    count.color = Color(style.text.r, style.text.g, style.text.b, 0.6f);
    panel.counter = &count;
    panel.send = &style.MainButton(world, c, ServiceText(world, "ID_CONTACT_SEND"), {0, -260},
                                   {600, 140}, Call(panel, &ContactPanelUI::OnClickOver));
    CloseCross(world, c, style, size, Call(panel, &ContactPanelUI::OnClickClose));
    return panel;
}

WarningPanel& ServicePanels::Compliance(World& world, Transform& parent,
                                        const CompliancePages& pages) {
    const PanelStyle style = PanelStyle::For(world);
    GameObject& root = Layer(world, parent, "CompliancePanel", style.dim);
    WarningPanel& panel = root.AddComponent<WarningPanel>();
    const Vector2 size{940, 1240};
    GameObject& card = style.Card(world, root.transform(), "Card", size);
    panel.movePanel = card.GetComponent<RectTransform>();
    Transform& c = card.transform();
    style.Body(world, c, ServiceText(world, "ID_COMPLIANCE_TITLE"), 60, {0, 520}, {840, 100});
    // The order of the pairs is the order of the rows from top to bottom. Titles and addresses are
    // read once, when the panel is built.
    const std::pair<std::string, std::string> links[] = {
        {ServiceText(world, "ID_PRIVACY_POLICY"), pages.Privacy_policy()},
        {ServiceText(world, "ID_PRIVACY_SUMMARY"), pages.Privacy_policy_summary()},
        {ServiceText(world, "ID_TERMS_OF_USE"), pages.Terms_of_use()},
        {ServiceText(world, "ID_SYSTEM_PERMISSIONS"), pages.system_permissions()},
        {ServiceText(world, "ID_SDK_LIST"), pages.sdk_list()},
        {ServiceText(world, "ID_CHILDREN_PRIVACY"), pages.children_privacy_statement()},
    };
    // Rows are 120 high and 145 apart, so six run from 360 down to 360 - 5 * 145 = -365. The last
    // one ends at -425, within the card's lower edge at -620.
    float y = 360;
    World* w = &world;
    for (const auto& [title, url] : links) {
        // The address is copied into the callback because links is a local array that is gone when
        // a row is pressed. PageOpener is looked up at the press, so it need not exist yet while
        // the panel is built.
        Button& link =
            style.QuietButton(world, c, title + "  ›", {0, y}, {820, 120},
                              [w, address = url] { w->Use<PageOpener>().OpenUrl(address); });
        if (Text* label = link.gameObject().GetComponentInChildren<Text>(true))
            label->fontSize = 42;
        y -= 145;
    }
    Ref<WarningPanel> ref(panel);
    CloseCross(world, c, style, size, [ref] {
        if (WarningPanel* p = ref.Get()) p->HidePanel();
    });
    return panel;
}

}  // namespace sparvo
