#pragma once
// Gun: a firearm component on a weapon's item object. Holds the ammunition and the firing figures;
// the CharacterMotor that wields it decides when it fires and casts the bullets (Gun::Fire).
// Scene data: "type", "magazineSize", "loadedBullets", "totalBullets", "reloadTime", "fireRate",
// "damage", "spread", "range", "pellets".
// Shots, spent cases and pulls on an empty magazine are told to the GunListeners of its object.
//
// Ammunition: totalBullets counts every bullet the character carries for this gun, those in the
// magazine included, so TotalBulletsLeft() >= LoadedBulletsLeft(). A reload fills the magazine from
// the rest.

#include "platform/core/Component.h"
#include "platform/kit/WeaponType.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::platform {

class SceneObject;

class Gun final : public Component {
public:
    static constexpr std::string_view kTypeName = "Gun";

    WeaponType type = WeaponType::Pistol;
    // [Limit: >= 1]
    int magazineSize = 12;
    // Bullets in the magazine at the start; clamped to the magazine and to totalBullets.
    int loadedBullets = 12;
    int totalBullets = 120;
    // Seconds a reload takes.
    float reloadTime = 1.5f;
    // Shots per second at most.
    float fireRate = 4.0f;
    // Health taken by each bullet that hits.
    float damage = 25.0f;
    // Half-angle of the cone bullets scatter in. [Units: degrees]
    float spread = 1.0f;
    // How far a bullet flies. [Units: m]
    float range = 100.0f;
    // Bullets per shot (a shotgun fires several). [Limit: >= 1]
    int pellets = 1;

    [[nodiscard]] WeaponType Type() const noexcept { return type; }
    [[nodiscard]] int LoadedBulletsLeft() const noexcept { return loadedBullets; }
    [[nodiscard]] int TotalBulletsLeft() const noexcept { return totalBullets; }
    // A reload would add bullets to the magazine.
    [[nodiscard]] bool CanLoad() const noexcept;
    // Widens the scatter cone of shots made this frame by degrees (aiming error of the wielder);
    // called between frames, of the coming frame.
    void AddErrorThisFrame(float degrees) noexcept;
    // The scatter half-angle of a shot made now: spread plus this frame's error. [Units: degrees]
    [[nodiscard]] float CurrentSpread() const noexcept;

    // The magazine is not empty and the fire rate allows a shot at game time now.
    [[nodiscard]] bool CanFire(double now) const noexcept;
    // Fires one shot from origin toward direction on behalf of shooter: takes a bullet, casts
    // `pellets` rays scattered by CurrentSpread() (engine random), damages and notifies what they hit
    // (ignoring the shooter's own colliders), and broadcasts a shot alert. False when it cannot fire.
    bool Fire(SceneObject& shooter, glm::vec3 origin, glm::vec3 direction);
    // Moves bullets from the rest into the magazine (the end of a reload).
    void Load() noexcept;

protected:
    void AtCreation() override;

private:
    // Tells every GunListener of the gun's object.
    template <class Notify> void TellListeners(const Notify& notify);

    float m_errorThisFrame = 0.0f;
    std::uint64_t m_errorFrame = 0;
    double m_lastShot = -1e9;
};

} // namespace kestrel::platform
