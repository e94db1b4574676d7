#pragma once
// KitService: how the AI reaches the kit's process-wide queries (AIUtil, Util, Actors, CoverSearch,
// GrenadeList). The kit answers them from static functions; here each is an interface whose
// implementation the world kit installs when its scene starts, and which tests replace with fakes.
// Until one is installed, Current() answers with the interface's quiet stand-in (finds nothing,
// sees nothing), so the AI never fails for want of a kit. Header-only; main thread only.

namespace kestrel::ai {

template <class I> class KitService {
public:
    // The installed implementation, or I::None() when there is none.
    [[nodiscard]] static I& Current() noexcept { return s_installed != nullptr ? *s_installed : I::None(); }
    // Installs kit (none restores the stand-in). The caller keeps kit alive while installed.
    static void Install(I* kit) noexcept { s_installed = kit; }

    // Installs kit for its own lifetime and then restores what was installed before.
    class Installation {
    public:
        explicit Installation(I& kit) noexcept : m_previous(s_installed) { s_installed = &kit; }
        ~Installation() { s_installed = m_previous; }
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        I* m_previous;
    };

private:
    static inline I* s_installed = nullptr;
};

} // namespace kestrel::ai
