#pragma once
// The Christmas gift panel of the home menu: opens on Christmas day (the engine's date) until
// claimed. The gift turns on the Christmas hat, the Christmas texture and the sound button in the
// missions ("Christmashat"); once the day has passed the gift is marked as given at every start.
// The panel stays open until it is claimed.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class ChristmasGift final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "ChristmasGift";

    platform::Ref<platform::SceneObject> Christmaspanel;
    platform::Ref<platform::AudioSource> Christmasound; // played on claim

    // The panel's claim button.
    void Claim();

protected:
    void Start() override;

private:
    void StoreGiven();
};

} // namespace kestrel::game
