#pragma once
// The stand-in implementations behind the service interfaces. They read their behaviour from the
// OutsideServices configuration at the moment of each call, so a setting changed mid-run applies
// to every later call. Not for use outside platform/services.

#include "platform/services/AdsSdk.h"
#include "platform/services/AppSdk.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"

#include <memory>

namespace kestrel::platform {
class OutsideServices;
} // namespace kestrel::platform

namespace kestrel::platform::detail {

std::unique_ptr<AppSdk> MakeStandInAppSdk(OutsideServices& services);
std::unique_ptr<RemoteConfig> MakeStandInRemoteConfig(OutsideServices& services);
std::unique_ptr<AdsSdk> MakeStandInAdsSdk(OutsideServices& services);
std::unique_ptr<ConsentSdk> MakeStandInConsentSdk(OutsideServices& services);

class StandInPushMessaging final : public PushMessaging {
public:
    explicit StandInPushMessaging(OutsideServices& services) : m_services(&services) {}

    void SetTokenReceivedHandler(std::function<void(std::string_view token)> handler) override;
    void SetMessageReceivedHandler(std::function<void(const PushMessage&)> handler) override;

    // Deliver after the configured delay to whatever handler is subscribed then.
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

private:
    OutsideServices* m_services;
    std::function<void(std::string_view)> m_tokenHandler;
    std::function<void(const PushMessage&)> m_messageHandler;
    bool m_startTokenSent = false;
    bool m_startMessageSent = false;
};

} // namespace kestrel::platform::detail
