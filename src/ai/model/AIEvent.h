#pragma once
// AIEvent: the kinds of event an AI state hears, with the payload slots each carries (up to four
// values, named and typed here in slot order). Numbers are stored in brain assets.

#include "ai/model/ValueType.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestrel::ai {

enum class AIEvent : std::int32_t {
    Trigger = 0, // a custom trigger was set off; carries that trigger's values
    GetHit = 1,
    HearEnemySound = 2,
    NewTarget = 3,
    NoTarget = 4,
    NewTargetPosition = 5,
    Investigate = 6,
    Search = 7,
    TargetVisible = 8,
    TargetInvisible = 9,
    TargetTooClose = 10,
    HearFriendTarget = 11,
    Dead = 12,
    SelfDead = 13,
    TargetDead = 14,
    FriendDead = 15,
    EnemyDead = 16,
    Resurrected = 17,
    SelfResurrected = 18,
    FriendResurrected = 19,
    EnemyResurrected = 20,
    Spawned = 21,
    SelfSpawned = 22,
    FriendSpawned = 23,
    EnemySpawned = 24,
};

// The number of AIEvent members (they run from 0 without gaps).
inline constexpr std::int32_t kAIEventCount = 25;
// The most payload slots any event carries.
inline constexpr std::int32_t kMaxEventSlots = 4;

// One payload slot of an event.
struct AIEventSlot {
    std::string_view Name;
    ValueType Type = ValueType::Unknown;
};

namespace detail {
inline constexpr AIEventSlot kPositionSlot{"Position", ValueType::Vector3};
inline constexpr AIEventSlot kObjectSlot{"Object", ValueType::SceneObject};
inline constexpr std::array<AIEventSlot, 3> kGetHitSlots{
    {kPositionSlot, {"Normal", ValueType::Vector3}, {"Attacker", ValueType::SceneObject}}};
inline constexpr std::array<AIEventSlot, 2> kHearEnemySoundSlots{{kPositionSlot, kObjectSlot}};
inline constexpr std::array<AIEventSlot, 1> kPositionSlots{{kPositionSlot}};
inline constexpr std::array<AIEventSlot, 4> kHearFriendTargetSlots{{{"Target", ValueType::SceneObject},
                                                                    kPositionSlot,
                                                                    {"Is Visible", ValueType::Boolean},
                                                                    {"Sender", ValueType::SceneObject}}};
inline constexpr std::array<AIEventSlot, 1> kObjectSlots{{kObjectSlot}};
} // namespace detail

// The payload slots of an event in slot order; empty for events without payload and for numbers
// that are not members.
[[nodiscard]] constexpr std::span<const AIEventSlot> GetEventSlots(AIEvent event) noexcept {
    using namespace detail;
    switch (event) {
    case AIEvent::GetHit:
        return kGetHitSlots;
    case AIEvent::HearEnemySound:
        return kHearEnemySoundSlots;
    case AIEvent::Investigate:
    case AIEvent::Search:
        return kPositionSlots;
    case AIEvent::HearFriendTarget:
        return kHearFriendTargetSlots;
    case AIEvent::Dead:
    case AIEvent::FriendDead:
    case AIEvent::EnemyDead:
    case AIEvent::Resurrected:
    case AIEvent::FriendResurrected:
    case AIEvent::EnemyResurrected:
    case AIEvent::Spawned:
    case AIEvent::SelfSpawned: // raised without payload by the state itself; the slot reads empty
    case AIEvent::FriendSpawned:
    case AIEvent::EnemySpawned:
        return kObjectSlots;
    default:
        return {};
    }
}

// The slot at index of an event's payload, or nullptr when the event has no such slot.
[[nodiscard]] constexpr const AIEventSlot* GetEventSlot(AIEvent event, std::int32_t index) noexcept {
    const std::span<const AIEventSlot> slots = GetEventSlots(event);
    return index >= 0 && static_cast<std::size_t>(index) < slots.size() ? &slots[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

} // namespace kestrel::ai
