/*
 * Swaps the queued lists in at each frame start and clears the old ones, so both buffers keep
 * their storage.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace kestrel::platform {

bool Input::KeyWentDown(std::string_view key) const noexcept {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

void Input::BeginFrame() {
    m_keys.swap(m_queuedKeys);
    m_queuedKeys.clear();
    m_touches.swap(m_queuedTouches);
    m_queuedTouches.clear();
}

} // namespace kestrel::platform
