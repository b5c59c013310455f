#pragma once

namespace sparvo {

class Component;
class MenuUI;
class Transform;
class World;

// The settings panel over `canvas`, its addresses from the settings, the browser for its pages
// and its entry in the menu's header. Gives the panel's screen.
Component& BuildSettings(World& world, Transform& canvas, MenuUI& menu);

}  // namespace sparvo
