#pragma once
// The privacy-consent SDK: refresh what the user must consent to, load the consent form and
// show it. Completions arrive on the main thread between frames.

#include "platform/services/ServiceError.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings DebugSettings;
};

// A loaded consent form; show it through ConsentSdk::ShowForm.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
};

class ConsentSdk {
public:
    using Done = std::function<void(const ServiceError* error)>;

    virtual ~ConsentSdk() = default;

    // Refreshes the consent information for this user; done gets the error, or null.
    virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
    [[nodiscard]] virtual bool IsConsentFormAvailable() const = 0;
    // done gets the form (error null) or null and the error.
    virtual void LoadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, const ServiceError*)> done) = 0;
    [[nodiscard]] virtual ConsentStatus GetConsentStatus() const = 0;
    // Shows the form; dismissed runs when the user closes it, with the error or null.
    virtual void ShowForm(ConsentForm& form, Done dismissed) = 0;
};

} // namespace kestrel::platform
