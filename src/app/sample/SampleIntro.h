#pragma once
// Sample: at start it logs the stored click count, then a routine waits `delay` seconds of game
// time, shows `panel` and puts a copy of the `badge` template on it.

#include "app/sample/SampleCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::app {

class SampleIntro final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SampleIntro";

    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::SceneObject> badge; // a template; copied under the panel
    platform::Ref<SampleCounter> counter;
    float delay = 1.0f;

protected:
    void Start() override;

private:
    platform::Routine ShowPanel();
};

} // namespace kestrel::app
