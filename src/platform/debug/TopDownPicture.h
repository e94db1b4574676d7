#pragma once
// TopDownPicture: an SVG drawing of a level seen from above, in world coordinates (x to the right,
// z up the page), for level designers to check what the engine built.

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

namespace kestrel::platform {

class TopDownPicture {
public:
    // The world rectangle [minX, maxX] × [minZ, maxZ] drawn widthPixels wide.
    TopDownPicture(float minX, float minZ, float maxX, float maxZ, int widthPixels = 1600);

    // Colours are SVG colour texts ("#4080ff", "none").
    void AddPolygon(std::span<const glm::vec3> corners, std::string_view fill, std::string_view stroke,
                    float opacity = 1.0f);
    void AddCircle(glm::vec3 center, float radius, std::string_view fill, std::string_view stroke,
                   float opacity = 1.0f);
    void AddPolyline(std::span<const glm::vec3> points, std::string_view stroke, float strokePixels = 2.0f);
    void AddLabel(glm::vec3 at, std::string_view text, std::string_view colour = "#000000");

    [[nodiscard]] std::string ToSvg() const;
    // False when the file cannot be written.
    bool Write(const std::string& path) const;

private:
    [[nodiscard]] std::string Point(glm::vec3 world) const;
    void AppendPoints(std::span<const glm::vec3> points);

    float m_minX;
    float m_maxZ;
    float m_scale;
    int m_width;
    int m_height;
    std::string m_body;
};

} // namespace kestrel::platform
