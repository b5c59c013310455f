#include "menus/MenuThemeTint.h"

#include "catalog/ResMgr.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

Theme MenuThemeTint::Shown() {
    const ResMgr* resources = ResMgr::Instance();
    return resources ? resources->CurrentTheme().value_or(Theme::Black) : Theme::Black;
}

MenuThemeTint& MenuThemeTint::Tint(Graphic& graphic, Color MenuColors::*role) {
    MenuThemeTint& tint = graphic.gameObject().AddComponent<MenuThemeTint>();
    tint.target = &graphic;
    tint.role = role;
    tint.Apply(Shown());
    return tint;
}

void MenuThemeTint::OnEnable() {
    Apply(Shown());
    if (ResMgr* resources = ResMgr::Instance()) {
        Ref<MenuThemeTint> self(this);
        listener_ = resources->themeChange.Subscribe([self](Theme theme) {
            if (MenuThemeTint* tint = self.Get()) tint->Apply(theme);
        });
    }
}

void MenuThemeTint::OnDisable() {
    if (listener_ < 0) return;
    if (ResMgr* resources = ResMgr::Instance()) resources->themeChange.Unsubscribe(listener_);
    listener_ = -1;
}

void MenuThemeTint::Apply(Theme theme) {
    if (Graphic* graphic = target.Get()) graphic->color = MenuColors::For(theme).*role;
}

void MenuThemeTint::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

}  // namespace sparvo
