#pragma once
// ClassRegistry: every action, expression and extension class by name. Brain loading resolves a
// stored class name to a new object through it, and tools list the classes.
//
// Registration is explicit, so it survives static-library linking (a self-registering object in a
// class's own file would be dropped by the linker when nothing else refers to the file): each
// library keeps one registration function listing its classes, one line per class,
//     registry.Register<SaveValue>();
// The model's own list (ModelClasses.cpp) runs on first use of Instance(); a library built on top
// (the actions) registers its list once at start-up, before any brain is loaded.
//
// Stored names: "Kestrel.AI.<Name>, Kestrel.AI". Any module qualifiers after the first comma are
// ignored and the "Kestrel.AI." prefix is optional, so a stored name always resolves to the same class.

#include "ai/model/ClassDescriptor.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrel::ai {

class ClassRegistry {
public:
    // An empty registry (tests); the game uses Instance().
    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // The process-wide registry, holding the model's own classes from its first use.
    [[nodiscard]] static ClassRegistry& Instance();

    // Adds a class. Registering the same descriptor again is harmless; a second, different class
    // under a taken name is refused (false) and the first one kept.
    bool Register(const ClassDescriptor& descriptor);
    template <class T> bool Register() { return Register(T::StaticClass()); }

    // The class a stored name names, or nullptr.
    [[nodiscard]] const ClassDescriptor* Find(std::string_view storedName) const;
    // A new default object of the named class, or none when no class has that name.
    [[nodiscard]] std::unique_ptr<Attachment> Create(std::string_view storedName) const;
    // Every registered class, in registration order.
    [[nodiscard]] std::span<const ClassDescriptor* const> Classes() const noexcept { return m_classes; }

    // The name stored for a class: "Kestrel.AI.<Name>, Kestrel.AI".
    [[nodiscard]] static std::string QualifiedName(const ClassDescriptor& descriptor);
    // The bare class name inside a stored name ("Kestrel.AI.MoveTo, Kestrel.AI" gives "MoveTo").
    [[nodiscard]] static std::string_view ClassNameOf(std::string_view storedName) noexcept;

private:
    std::vector<const ClassDescriptor*> m_classes;
    std::unordered_map<std::string_view, const ClassDescriptor*> m_byName;
};

namespace detail {
// The model library's own classes; called once by ClassRegistry::Instance().
void RegisterModelClasses(ClassRegistry& registry);
} // namespace detail

} // namespace kestrel::ai
