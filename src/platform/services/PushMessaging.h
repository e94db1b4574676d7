#pragma once
// The push-messaging service: a registration token for this device and messages sent to it.
// Handlers run on the main thread between frames. The token is a secret of the device: nothing
// here logs it or keeps it anywhere but in the handler call.

#include <functional>
#include <string>
#include <string_view>

namespace kestrel::platform {

struct PushMessage {
    std::string From;
    std::string Body;

    // The message's text form, as logged when it arrives.
    [[nodiscard]] std::string ToString() const;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    // Replaces the handler; an empty function unsubscribes.
    virtual void SetTokenReceivedHandler(std::function<void(std::string_view token)> handler) = 0;
    virtual void SetMessageReceivedHandler(std::function<void(const PushMessage&)> handler) = 0;
};

} // namespace kestrel::platform
