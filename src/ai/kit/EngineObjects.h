#pragma once
// EngineObjects: brain-file object references answered from the engine. "asset:<path>" is the
// audio clip at that resource path; "scene:<name>" the first scene object of that name in the
// scenes loaded when the brain is read (a brain outlives scenes, so such a value reads as none
// once its object is gone). Stored references come back from the same objects.

#include "ai/storage/ObjectResolver.h"

namespace kestrel::platform {
class Engine;
}

namespace kestrel::ai {

class EngineObjects final : public ObjectResolver {
public:
    explicit EngineObjects(platform::Engine& engine) : m_engine(&engine) {}

    [[nodiscard]] std::string ReferenceOf(const platform::Object& object) const override;
    [[nodiscard]] platform::Result<ObjectRef> Resolve(std::string_view reference) override;

private:
    platform::Engine* m_engine;
};

} // namespace kestrel::ai
