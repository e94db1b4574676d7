#pragma once
// NavigationPath: a navigation-mesh path object, made and filled by AIUtil::Path and reused by the
// movement actions (State::Path). Pure interface, header-only; the kit implements it. Owned by the
// state that keeps it.

#include <glm/vec3.hpp>
#include <span>

namespace kestrel::ai {

class NavigationPath {
public:
    virtual ~NavigationPath() = default;

    // The path's corners from start to end.
    [[nodiscard]] virtual std::span<const glm::vec3> Corners() const = 0;
    // A complete path was found.
    [[nodiscard]] virtual bool IsComplete() const = 0;

protected:
    NavigationPath() = default;
    NavigationPath(const NavigationPath&) = default;
    NavigationPath& operator=(const NavigationPath&) = default;
};

} // namespace kestrel::ai
