/*
 * Converts between engine objects and prefixed text. The prefix picks the lookup, and the rest of
 * the text is a path for the asset loader or a name for the engine's object search. Both
 * directions share the two prefix constants, so what one writes the other recognises. Lookups that
 * fail, and text with neither prefix, come back as an error status instead of a reference.
 */
#include "ai/kit/EngineObjects.h"

#include "platform/assets/Asset.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <fmt/format.h>

namespace kestrel::ai {

namespace {

constexpr std::string_view kAsset = "asset:";
constexpr std::string_view kScene = "scene:";

} // namespace

std::string EngineObjects::ReferenceOf(const platform::Object& object) const {
    if (const auto* asset = dynamic_cast<const platform::Asset*>(&object)) {
        return fmt::format("{}{}", kAsset, asset->GetPath());
    }
    if (const auto* sceneObject = dynamic_cast<const platform::SceneObject*>(&object)) {
        return fmt::format("{}{}", kScene, sceneObject->GetName());
    }
    return {};
}

platform::Result<ObjectRef> EngineObjects::Resolve(std::string_view reference) {
    if (reference.starts_with(kAsset)) {
        // The prefix is cut off first, so "asset:a/b" asks the loader for "a/b", and for an audio
        // clip whatever the path looks like.
        platform::Result<platform::Ref<platform::Object>> clip =
            m_engine->GetAssets().Load(reference.substr(kAsset.size()), platform::AssetType::AudioClip);
        if (!clip) {
            return clip.GetStatus();
        }
        return ObjectRef(clip.Value());
    }
    if (reference.starts_with(kScene)) {
        if (platform::SceneObject* found = m_engine->Find(reference.substr(kScene.size()))) {
            return ObjectRef(found);
        }
        return platform::Status::Error(fmt::format("no scene object named \"{}\"", reference.substr(kScene.size())));
    }
    // Formatted rather than concatenated: GCC 12 at -O3 warns of an overlap in the concatenation.
    return platform::Status::Error(
        fmt::format("\"{}\" is neither \"asset:<resource path>\" nor \"scene:<object name>\"", reference));
}

} // namespace kestrel::ai
