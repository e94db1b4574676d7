#pragma once
// The app SDK: the dependency check that must pass before its other services are used.

#include "platform/services/DependencyStatus.h"

#include <functional>

namespace kestrel::platform {

class AppSdk {
public:
    virtual ~AppSdk() = default;

    // Completes later, on the main thread between frames, with the status found.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};

} // namespace kestrel::platform
