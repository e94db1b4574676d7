// Stand-ins of the app SDK, remote configuration, consent SDK and push messaging.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/detail/StandIns.h"

#include <map>

namespace kestrel::platform::detail {

namespace {

class StandInAppSdk final : public AppSdk {
public:
    explicit StandInAppSdk(OutsideServices& services) : m_services(&services) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        const auto& config = m_services->Config();
        // The status is captured when the check starts, unlike the remote configuration below:
        // changing Dependencies during the wait does not affect this answer.
        m_services->After(config.DependencySeconds, 0,
                          [done = std::move(done), status = config.Dependencies] { done(status); });
    }

private:
    OutsideServices* m_services;
};

// Values pass through two stages: Fetch fills m_fetched, Activate copies that to m_active, and
// GetValue reads only m_active. A fetched value therefore stays invisible until an Activate has
// completed.
class StandInRemoteConfig final : public RemoteConfig {
public:
    explicit StandInRemoteConfig(OutsideServices& services) : m_services(&services) {}

    // The server's values are taken when the fetch completes, so a setting changed while it is on
    // its way is what the fetch brings back.
    void Fetch(double /*maxCacheAgeSeconds*/, std::function<void(FetchOutcome)> done) override {
        m_services->After(m_services->Config().FetchSeconds, 0, [this, done = std::move(done)] {
            const auto outcome = m_services->Config().Fetch;
            // Any other outcome leaves the previously fetched values in place, and a later
            // Activate can still apply them.
            if (outcome == FetchOutcome::Succeeded) {
                m_fetched = m_services->Config().RemoteValues;
                m_hasFetched = true;
            }
            done(outcome);
        });
    }

    void Activate(std::function<void(bool)> done) override {
        m_services->After(m_services->Config().ActivateSeconds, 0, [this, done = std::move(done)] {
            // Compared before the copy below, which would make both sides equal. With {a=1}
            // fetched and nothing active the result is true; activating again without a new fetch
            // gives false, as does activating before any fetch has succeeded.
            const bool changed = m_hasFetched && m_fetched != m_active;
            if (m_hasFetched) {
                m_active = m_fetched;
            }
            done(changed);
        });
    }

    [[nodiscard]] ConfigValue GetValue(std::string_view key) const override {
        const auto found = m_active.find(key);
        // An unknown key gives a default-constructed ConfigValue, the same as for every key before
        // the first activation.
        return found != m_active.end() ? ConfigValue(found->second) : ConfigValue();
    }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    OutsideServices* m_services;
    Values m_fetched;
    Values m_active;
    // Tells a fetch that brought back no values, which may clear the active ones, from no
    // successful fetch at all, which must not.
    bool m_hasFetched = false;
};

// Carries no state; ShowForm needs a form to be passed but does not look at it.
class StandInConsentForm final : public ConsentForm {};

// The status starts as Unknown, becomes Required or NotRequired through Update, and Obtained when
// a form closes without an error.
class StandInConsentSdk final : public ConsentSdk {
public:
    explicit StandInConsentSdk(OutsideServices& services) : m_services(&services) {}

    void Update(const ConsentRequestParameters& /*parameters*/, Done done) override {
        m_services->After(m_services->Config().ConsentSeconds, 0, [this, done = std::move(done)] {
            const auto& config = m_services->Config();
            // A failed update keeps the earlier status. The error is a local, so its pointer is
            // valid only while done runs.
            if (config.ConsentUpdateFails) {
                const ServiceError error{config.ConsentUpdateError};
                done(&error);
                return;
            }
            // Consent once obtained is kept: a later Update does not turn it back into Required,
            // even when ConsentRequired is set.
            if (m_status != ConsentStatus::Obtained) {
                m_status = config.ConsentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
            }
            done(nullptr);
        });
    }

    // Answers straight from the configuration, with no need for an Update first.
    [[nodiscard]] bool IsConsentFormAvailable() const override { return m_services->Config().ConsentFormAvailable; }

    void LoadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, const ServiceError*)> done) override {
        // Shares its delay setting with Update. Loading a form leaves the consent status alone.
        m_services->After(m_services->Config().ConsentSeconds, 0, [this, done = std::move(done)] {
            const auto& config = m_services->Config();
            if (config.ConsentLoadFails) {
                const ServiceError error{config.ConsentLoadError};
                done(nullptr, &error);
                return;
            }
            done(std::make_unique<StandInConsentForm>(), nullptr);
        });
    }

    [[nodiscard]] ConsentStatus GetConsentStatus() const override { return m_status; }

    // The user closes the form after a while; closing it without an error records consent.
    void ShowForm(ConsentForm& /*form*/, Done dismissed) override {
        m_services->GetEngine().GetLog().Debug("Consent SDK: showing the consent form");
        m_services->After(m_services->Config().ConsentFormSeconds, 0, [this, dismissed = std::move(dismissed)] {
            const auto& config = m_services->Config();
            m_services->GetEngine().GetLog().Debug("Consent SDK: the user closed the consent form");
            // Closing with an error records nothing, so the status stays what it was before the
            // form was shown.
            if (config.ConsentDismissFails) {
                const ServiceError error{config.ConsentDismissError};
                dismissed(&error);
                return;
            }
            // Set before the callback, so a caller that checks GetConsentStatus inside dismissed
            // sees Obtained.
            m_status = ConsentStatus::Obtained;
            dismissed(nullptr);
        });
    }

private:
    OutsideServices* m_services;
    ConsentStatus m_status = ConsentStatus::Unknown;
};

} // namespace

std::unique_ptr<AppSdk> MakeStandInAppSdk(OutsideServices& services) {
    return std::make_unique<StandInAppSdk>(services);
}

std::unique_ptr<RemoteConfig> MakeStandInRemoteConfig(OutsideServices& services) {
    return std::make_unique<StandInRemoteConfig>(services);
}

std::unique_ptr<ConsentSdk> MakeStandInConsentSdk(OutsideServices& services) {
    return std::make_unique<StandInConsentSdk>(services);
}

// --- Push messaging ----------------------------------------------------------------------------

void StandInPushMessaging::SetTokenReceivedHandler(std::function<void(std::string_view)> handler) {
    m_tokenHandler = std::move(handler);
    // The configured token is sent once, on the first subscription that finds one. Passing an
    // empty handler unsubscribes without using it up, and an empty PushToken leaves the flag
    // clear, so a later subscription can still send it.
    if (m_tokenHandler && !m_startTokenSent && !m_services->Config().PushToken.empty()) {
        m_startTokenSent = true;
        DeliverToken(m_services->Config().PushToken);
    }
}

void StandInPushMessaging::SetMessageReceivedHandler(std::function<void(const PushMessage&)> handler) {
    m_messageHandler = std::move(handler);
    if (m_messageHandler && !m_startMessageSent && !m_services->Config().PushMessage.empty()) {
        m_startMessageSent = true;
        // The sender is fixed; only the body comes from the configuration.
        DeliverMessage(PushMessage{"kestrel-city-server", m_services->Config().PushMessage});
    }
}

void StandInPushMessaging::DeliverToken(std::string token) {
    // Set here as well as in the setter, so a token delivered directly also stands in for the
    // configured one, which is then not sent on a later subscription.
    m_startTokenSent = true;
    // The handler is looked up when the delay ends. One that replaced another during the wait gets
    // the token, and if none is set by then the token is dropped.
    m_services->After(m_services->Config().PushSeconds, 0, [this, token = std::move(token)] {
        // A copy, so a handler that replaces itself does not destroy the function it runs in.
        if (auto handler = m_tokenHandler) {
            handler(token);
        }
    });
}

void StandInPushMessaging::DeliverMessage(PushMessage message) {
    m_startMessageSent = true;
    m_services->After(m_services->Config().PushSeconds, 0, [this, message = std::move(message)] {
        // Copied for the same reason as the token handler: the message handler may replace itself
        // while it runs.
        if (auto handler = m_messageHandler) {
            handler(message);
        }
    });
}

} // namespace kestrel::platform::detail

namespace kestrel::platform {

// From "a" and Body "b" give "From: a, Body: b"; an empty field leaves its label in place.
std::string PushMessage::ToString() const {
    return "From: " + From + ", Body: " + Body;
}

} // namespace kestrel::platform
