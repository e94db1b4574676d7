#pragma once
// The error an outside service reports to a completion: a load that failed, a consent step that
// went wrong. The message may be empty.

#include <string>

namespace kestrel::platform {

struct ServiceError {
    std::string Message;
};

} // namespace kestrel::platform
