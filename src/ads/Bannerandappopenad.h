#pragma once
// Puts the app-open ad (once per launch) and the banner on a screen that has no code of its own
// for them.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::ads {

class Bannerandappopenad : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "Bannerandappopenad";

protected:
    void Start() override;
};

} // namespace kestrel::ads
