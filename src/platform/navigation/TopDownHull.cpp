/*
 * Finds the outline of a small point set in the x/z plane, working in fixed arrays on the stack.
 * The points are sorted by x, then z, and walked forwards and back to form the two chains. The
 * answer is 0 when out is too small or the points enclose no area.
 */
#include "platform/navigation/TopDownHull.h"

#include <algorithm>
#include <array>

namespace kestrel::platform {

std::size_t TopDownHull(std::span<const glm::vec3> points, std::span<glm::vec3> out) {
    constexpr std::size_t kMaxPoints = 16;
    // Points past the sixteenth are ignored.
    const std::size_t n = std::min(points.size(), kMaxPoints);
    if (n < 3 || out.size() < n) {
        return 0;
    }
    std::array<glm::vec3, kMaxPoints> sorted{};
    std::copy_n(points.begin(), n, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
              [](const glm::vec3& a, const glm::vec3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // Positive when b lies left of the line from o to a: (0,0), (1,0), (1,1) in x/z gives 1.
    auto cross = [](const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // Andrew's monotone chain: lower then upper chain, collinear points dropped.
    std::array<glm::vec3, 2 * kMaxPoints> hull{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = sorted[i];
    }
    // Stops the way back from popping corners of the finished lower chain.
    const std::size_t lower = k + 1;
    for (std::size_t i = n - 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = sorted[i];
    }
    const std::size_t count = k - 1; // the last point repeats the first
    // Points on one line leave only their two ends.
    if (count < 3) {
        return 0;
    }
    std::copy_n(hull.begin(), count, out.begin());
    return count;
}

} // namespace kestrel::platform
