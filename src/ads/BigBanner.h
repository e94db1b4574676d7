#pragma once
// Shows the big banner exactly while the panel that carries this component is active.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::ads {

class BigBanner : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "BigBanner";

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kestrel::ads
