#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

namespace sparvo {

// How the renderer draws what uses the material.
enum class Shading {
    Plain,     // the sprite, tinted
    Number,    // the sprite, with its int property "_Number" written on its centre
    Additive,  // the sprite, added onto what is behind it
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// Shading and named properties. Renderers share a material until one asks for its own copy.
class Material {
public:
    explicit Material(Shading shading = Shading::Plain, std::string name = {})
        : shading_(shading), name_(std::move(name)) {}
    // A copy has a version of its own.
    Material(const Material& other)
        : shading_(other.shading_),
          name_(other.name_),
          ints_(other.ints_),
          floats_(other.floats_),
          colors_(other.colors_),
          textures_(other.textures_) {}
    Material& operator=(const Material&) = delete;

    static MaterialPtr Make(Shading shading, std::string name = {}) {
        return std::make_shared<Material>(shading, std::move(name));
    }
    MaterialPtr Copy() const { return std::make_shared<Material>(*this); }

    Shading shading() const { return shading_; }
    const std::string& name() const { return name_; }

    void SetInt(const std::string& key, int v) { Changed(ints_[key]) = v; }
    void SetFloat(const std::string& key, float v) { Changed(floats_[key]) = v; }
    void SetColor(const std::string& key, Color v) { Changed(colors_[key]) = v; }
    void SetTexture(const std::string& key, TexturePtr v) {
        Changed(textures_[key]) = std::move(v);
    }

    // Different for every material and after every change of a property, so that what is worked
    // out from the properties can be kept until they change.
    uint64_t version() const { return version_; }
    int GetInt(const std::string& key, int fallback = 0) const {
        return Lookup(ints_, key, fallback);
    }
    float GetFloat(const std::string& key, float fallback = 0) const {
        return Lookup(floats_, key, fallback);
    }
    Color GetColor(const std::string& key, Color fallback = Color::White()) const {
        return Lookup(colors_, key, fallback);
    }
    TexturePtr GetTexture(const std::string& key) const {
        return Lookup(textures_, key, TexturePtr{});
    }
    bool HasProperty(const std::string& key) const {
        return ints_.contains(key) || floats_.contains(key) || colors_.contains(key) ||
               textures_.contains(key);
    }

private:
    static uint64_t NextVersion() {
        static uint64_t last = 0;
        return ++last;
    }
    template <typename V>
    V& Changed(V& property) {
        version_ = NextVersion();
        return property;
    }
    template <typename M, typename V>
    static V Lookup(const M& map, const std::string& key, V fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }

    Shading shading_;
    std::string name_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
    uint64_t version_ = NextVersion();
};

}  // namespace sparvo
