/*
 * Resolves references without an engine by handing out one remembered object per distinct text.
 */
#include "ai/storage/ObjectResolver.h"

namespace kestrel::ai {

// Only the "scene:" prefix is examined; any other text becomes an audio clip.
struct KeptReferences::StandIn final : platform::Object {
    explicit StandIn(std::string text)
        : Object(text.starts_with("scene:") ? platform::ObjectKind::SceneObject : platform::ObjectKind::AudioClip),
          Text(std::move(text)) {}
    std::string Text;
};

KeptReferences::KeptReferences() = default;
KeptReferences::~KeptReferences() = default;

// Objects of another type yield an empty reference.
std::string KeptReferences::ReferenceOf(const platform::Object& object) const {
    const auto* standIn = dynamic_cast<const StandIn*>(&object);
    return standIn != nullptr ? standIn->Text : std::string();
}

platform::Result<ObjectRef> KeptReferences::Resolve(std::string_view reference) {
    for (const auto& standIn : m_standIns) {
        if (standIn->Text == reference) {
            return ObjectRef(standIn.get());
        }
    }
    m_standIns.push_back(std::make_unique<StandIn>(std::string(reference)));
    return ObjectRef(m_standIns.back().get());
}

} // namespace kestrel::ai
