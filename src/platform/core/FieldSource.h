#pragma once
// One field's stored value while scene data or a template is read, independent of the file
// format. The scene loader implements it; components never see the file format.
//
// Each Read returns false after reporting, through Error, what was wrong (the loader adds the
// file, the object and the field to the message). A false read leaves the target unchanged.

#include "platform/core/Object.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace kestrel::platform {

class Component;
class SceneObject;

// Kinds of asset a field can name by resource path.
enum class AssetType { AudioClip, Texture, Material };

class FieldSource {
public:
    virtual ~FieldSource() = default;

    virtual bool Read(bool& out) = 0;
    virtual bool Read(int& out) = 0;
    virtual bool Read(float& out) = 0;
    virtual bool Read(std::string& out) = 0;
    virtual bool Read(glm::vec2& out) = 0;
    virtual bool Read(glm::vec3& out) = 0;
    virtual bool Read(glm::vec4& out) = 0; // colours: [r, g, b] or [r, g, b, a]
    virtual bool Read(glm::quat& out) = 0; // Euler angles in degrees, [x, y, z]
    // A reference to an object of the scene being read (null for none).
    virtual bool ReadObject(Ref<SceneObject>& out) = 0;
    // A reference to a component of the scene being read; accepts(component) checks its type.
    virtual bool ReadComponent(Ref<Component>& out, bool (*accepts)(const Component&), std::string_view typeName) = 0;
    // An asset named by its resource path (null for none).
    virtual bool ReadAsset(Ref<Object>& out, AssetType type) = 0;

    // Arrays: false when the stored value is not an array.
    virtual bool ArraySize(std::size_t& size) = 0;
    virtual FieldSource& Element(std::size_t index) = 0;
    // Records: the named member, or nullptr (after an error) when it is missing and required.
    virtual FieldSource* Member(std::string_view name, bool required) = 0;

    virtual void Error(std::string_view message) = 0;
};

} // namespace kestrel::platform
