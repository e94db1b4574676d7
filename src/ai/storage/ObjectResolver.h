#pragma once
// ObjectResolver: how a brain file names the engine objects its values hold (Value.Object), and
// how those names become objects again when the file is read.
//
// A reference is a short text: "asset:<resource path>" for an audio clip (or any asset) and
// "scene:<object name>" for a scene object. The game's resolver (ai/kit) answers from the engine;
// tools that only read and write files use KeptReferences, which hands back stand-ins that
// remember their text so a file is written back exactly as it was read.

#include "ai/model/Value.h"
#include "platform/core/Object.h"
#include "platform/core/Status.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ai {

class ObjectResolver {
public:
    ObjectResolver() = default;
    ObjectResolver(const ObjectResolver&) = delete;
    ObjectResolver& operator=(const ObjectResolver&) = delete;
    virtual ~ObjectResolver() = default;

    // The stored reference of object; empty when it has none (it is stored as none).
    [[nodiscard]] virtual std::string ReferenceOf(const platform::Object& object) const = 0;
    // The object a stored reference names; an error naming the reference when nothing has it.
    [[nodiscard]] virtual platform::Result<ObjectRef> Resolve(std::string_view reference) = 0;
};

// Keeps every reference as a stand-in object that remembers its text. The stand-ins live as long
// as the resolver, so it must outlive the brains read through it.
class KeptReferences final : public ObjectResolver {
public:
    KeptReferences();
    ~KeptReferences() override;

    [[nodiscard]] std::string ReferenceOf(const platform::Object& object) const override;
    [[nodiscard]] platform::Result<ObjectRef> Resolve(std::string_view reference) override;

private:
    struct StandIn;
    std::vector<std::unique_ptr<StandIn>> m_standIns;
};

} // namespace kestrel::ai
