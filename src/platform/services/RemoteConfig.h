#pragma once
// The remote-configuration service: fetch the server's values, activate them, read them by key.

#include "platform/services/ConfigValue.h"

#include <functional>
#include <string_view>

namespace kestrel::platform {

enum class FetchOutcome { Succeeded = 0, Failed = 1, Cancelled = 2 };

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Asks the server for its values (a cache younger than maxCacheAgeSeconds may answer instead;
    // 0 always asks). Completes later on the main thread.
    virtual void Fetch(double maxCacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    // Makes the last fetched values the ones reads see; completes later with whether anything changed.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    // The active value of key; the empty value when the active configuration lacks it.
    [[nodiscard]] virtual ConfigValue GetValue(std::string_view key) const = 0;
};

} // namespace kestrel::platform
