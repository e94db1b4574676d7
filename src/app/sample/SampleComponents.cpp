/*
 * Binds the names a scene can use to the members of the two sample components.
 */
#include "app/sample/SampleComponents.h"

#include "app/sample/SampleCounter.h"
#include "app/sample/SampleIntro.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::app {

void RegisterSampleComponents(platform::ComponentRegistry& registry) {
    // Each string is the outside name of a member; renaming the member alone leaves it unchanged,
    // while Count is bound as a handler, not a field.
    registry.Register<SampleCounter>()
        .Field("key", &SampleCounter::key)
        .Field("echoDelay", &SampleCounter::echoDelay)
        .Handler("Count", &SampleCounter::Count);
    registry.Register<SampleIntro>()
        .Field("panel", &SampleIntro::panel)
        .Field("badge", &SampleIntro::badge)
        .Field("counter", &SampleIntro::counter)
        .Field("delay", &SampleIntro::delay);
}

} // namespace kestrel::app
