#pragma once
// The new-year gift panel of the home menu: opens on new year's day (the engine's date) until
// claimed, and pays 5,000 coins; it also takes the Christmas hat off again. Once the day has
// passed the gift is marked as given (and the hat taken off) at every start. The panel stays open
// until it is claimed.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class newyeargift final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "newyeargift";
    static constexpr int kGiftCoins = 5000;

    platform::Ref<platform::SceneObject> newyearpanel;

    // The panel's claim button.
    void cliam();

protected:
    void Start() override;
};

} // namespace kestrel::game
