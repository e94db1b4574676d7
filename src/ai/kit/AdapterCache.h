#pragma once
// AdapterCache: the adapters that show kit objects (guns, melee weapons, grenades) through the AI's
// interfaces, one per kit object, made on first use and dropped once their object is gone (KitRefs
// to a dropped adapter read as none). Adapter is an engine object constructed from Target& with a
// Target() handle.

#include <algorithm>
#include <memory>
#include <vector>

namespace kestrel::ai::kit {

template <class Adapter, class Target> class AdapterCache {
public:
    // The adapter of target (nullptr for none).
    Adapter* For(Target* target) {
        std::erase_if(m_adapters, [](const std::unique_ptr<Adapter>& adapter) { return adapter->Target().IsNone(); });
        if (target == nullptr) {
            return nullptr;
        }
        for (const auto& adapter : m_adapters) {
            if (adapter->Target().Get() == target) {
                return adapter.get();
            }
        }
        m_adapters.push_back(std::make_unique<Adapter>(*target));
        return m_adapters.back().get();
    }

private:
    std::vector<std::unique_ptr<Adapter>> m_adapters;
};

} // namespace kestrel::ai::kit
