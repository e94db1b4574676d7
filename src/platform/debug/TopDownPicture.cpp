/*
 * Collects SVG elements as text in m_body and wraps them into a complete document on demand. The
 * constructor fixes one scale, taken from the width, which is used for both axes, so shapes keep
 * their proportions. The Add methods append in call order, and since SVG paints later elements
 * over earlier ones, backgrounds have to be added first. ToSvg leaves m_body as it is, so a
 * picture can be written and then extended.
 */
#include "platform/debug/TopDownPicture.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace kestrel::platform {

TopDownPicture::TopDownPicture(float minX, float minZ, float maxX, float maxZ, int widthPixels)
    : m_minX(minX), m_maxZ(maxZ) {
    // The lower limit keeps the division for m_scale away from zero when the rectangle is empty or
    // its bounds are swapped.
    const float spanX = std::max(maxX - minX, 1e-3f);
    const float spanZ = std::max(maxZ - minZ, 1e-3f);
    m_width = std::max(widthPixels, 16);
    m_scale = static_cast<float>(m_width) / spanX;
    // The height follows from the scale: 100 m by 50 m at 1600 pixels gives 16 pixels per metre
    // and a height of 800.
    m_height = std::max(static_cast<int>(spanZ * m_scale), 16);
}

std::string TopDownPicture::Point(glm::vec3 world) const {
    // SVG's y grows down the page, so z is measured from the top edge m_maxZ. At 16 pixels per
    // metre with m_maxZ 50, z = 40 lands at y = 160.
    return fmt::format("{:.1f},{:.1f}", (world.x - m_minX) * m_scale, (m_maxZ - world.z) * m_scale);
}

void TopDownPicture::AppendPoints(std::span<const glm::vec3> points) {
    for (const glm::vec3& point : points) {
        m_body += Point(point);
        m_body += ' ';
    }
}

void TopDownPicture::AddPolygon(std::span<const glm::vec3> corners, std::string_view fill, std::string_view stroke,
                                float opacity) {
    if (corners.size() < 2) {
        return;
    }
    m_body += "<polygon points=\"";
    AppendPoints(corners);
    m_body += fmt::format("\" fill=\"{}\" stroke=\"{}\" stroke-width=\"0.5\" fill-opacity=\"{:.2f}\"/>\n", fill, stroke,
                          opacity);
}

void TopDownPicture::AddCircle(glm::vec3 center, float radius, std::string_view fill, std::string_view stroke,
                               float opacity) {
    m_body += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"{}\" stroke=\"{}\" "
                          "stroke-width=\"0.5\" fill-opacity=\"{:.2f}\"/>\n",
                          (center.x - m_minX) * m_scale, (m_maxZ - center.z) * m_scale,
                          std::max(radius * m_scale, 0.5f), fill, stroke, opacity);
}

void TopDownPicture::AddPolyline(std::span<const glm::vec3> points, std::string_view stroke, float strokePixels) {
    if (points.size() < 2) {
        return;
    }
    m_body += "<polyline points=\"";
    AppendPoints(points);
    m_body += fmt::format("\" fill=\"none\" stroke=\"{}\" stroke-width=\"{:.1f}\"/>\n", stroke, strokePixels);
}

void TopDownPicture::AddLabel(glm::vec3 at, std::string_view text, std::string_view colour) {
    std::string escaped;
    // The text becomes element content, where these three characters could be read as markup;
    // quotes need no escape there.
    for (char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    m_body += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-family=\"sans-serif\" font-size=\"14\" "
                          "fill=\"{}\">{}</text>\n",
                          (at.x - m_minX) * m_scale, (m_maxZ - at.z) * m_scale, colour, escaped);
}

std::string TopDownPicture::ToSvg() const {
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                       "viewBox=\"0 0 {0} {1}\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n{2}"
                       "</svg>\n",
                       m_width, m_height, m_body);
}

bool TopDownPicture::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::trunc);
    file << ToSvg();
    return static_cast<bool>(file);
}

} // namespace kestrel::platform
