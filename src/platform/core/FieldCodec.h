#pragma once
// How component fields of each C++ type are read from scene data and re-pointed when an object
// is copied from a template. Overloads of ReadField / RemapField are found by argument-dependent
// lookup, so a game type (a record of a patrol point, say) supports itself by declaring its own
// ReadField next to it.

#include "platform/core/Component.h"
#include "platform/core/FieldSource.h"
#include "platform/core/Object.h"

#include <array>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kestrel::platform {

class Asset;
class SceneObject;

// Source object → its copy, for re-pointing references inside a copied hierarchy.
using RefRemap = std::unordered_map<const Object*, Object*>;

inline bool ReadField(FieldSource& source, bool& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, int& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, float& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, std::string& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, glm::vec2& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, glm::vec3& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, glm::vec4& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, glm::quat& out) {
    return source.Read(out);
}
inline bool ReadField(FieldSource& source, Ref<SceneObject>& out) {
    return source.ReadObject(out);
}

// Enumerations are stored as their numbers.
template <class E>
requires std::is_enum_v<E>
bool ReadField(FieldSource& source, E& out) {
    int number = 0;
    if (!source.Read(number)) {
        return false;
    }
    out = static_cast<E>(number);
    return true;
}

template <class T>
requires std::is_base_of_v<Component, T>
bool ReadField(FieldSource& source, Ref<T>& out) {
    Ref<Component> component;
    const auto accepts = [](const Component& candidate) { return dynamic_cast<const T*>(&candidate) != nullptr; };
    if (!source.ReadComponent(component, accepts, T::kTypeName)) {
        return false;
    }
    out = Ref<T>(static_cast<T*>(component.Get()));
    return true;
}

template <class T>
requires std::is_base_of_v<Asset, T>
bool ReadField(FieldSource& source, Ref<T>& out) {
    Ref<Object> asset;
    if (!source.ReadAsset(asset, T::kAssetType)) {
        return false;
    }
    out = Ref<T>(static_cast<T*>(asset.Get()));
    return true;
}

template <class T> bool ReadField(FieldSource& source, std::vector<T>& out) {
    std::size_t size = 0;
    if (!source.ArraySize(size)) {
        source.Error("expected an array");
        return false;
    }
    std::vector<T> values(size);
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        ok = ReadField(source.Element(i), values[i]) && ok;
    }
    if (ok) {
        out = std::move(values);
    }
    return ok;
}

template <class T> void RemapField(T& /*value*/, const RefRemap& /*remap*/) {}

template <class T> void RemapField(Ref<T>& ref, const RefRemap& remap) {
    if (T* target = ref.Get()) {
        if (auto found = remap.find(static_cast<const Object*>(target)); found != remap.end()) {
            ref = Ref<T>(static_cast<T*>(found->second));
        }
    }
}

template <class T> void RemapField(std::vector<T>& values, const RefRemap& remap) {
    for (T& value : values) {
        RemapField(value, remap);
    }
}

} // namespace kestrel::platform
