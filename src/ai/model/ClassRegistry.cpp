/*
 * Resolves stored class names to descriptors and makes objects through their factories.
 * Registration fills a map for lookup and a list that keeps order. Find, and Create through it,
 * first reduce the stored name to its bare form, undoing what QualifiedName adds.
 */
#include "ai/model/ClassRegistry.h"

#include <cassert>

namespace kestrel::ai {

namespace {

constexpr std::string_view kNamespacePrefix = "Kestrel.AI.";
constexpr std::string_view kModuleQualifier = ", Kestrel.AI";

std::string_view Trim(std::string_view text) noexcept {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    // The comma expression lets a void call initialise a static, so the list runs once even with
    // concurrent first callers. It must use the reference passed in: calling Instance() from
    // inside would re-enter this initialisation.
    static const bool registered = (detail::RegisterModelClasses(registry), true);
    (void)registered;
    return registry;
}

bool ClassRegistry::Register(const ClassDescriptor& descriptor) {
    assert(!descriptor.Name.empty() && descriptor.Create != nullptr && "a class needs a name and a factory");
    // The key views the descriptor's own text and both containers keep its address, so descriptors
    // must outlive the registry.
    const auto [it, inserted] = m_byName.try_emplace(descriptor.Name, &descriptor);
    if (!inserted) {
        assert(it->second == &descriptor && "two classes registered under one name");
        return it->second == &descriptor;
    }
    m_classes.push_back(&descriptor);
    return true;
}

const ClassDescriptor* ClassRegistry::Find(std::string_view storedName) const {
    const auto it = m_byName.find(ClassNameOf(storedName));
    return it != m_byName.end() ? it->second : nullptr;
}

std::unique_ptr<Attachment> ClassRegistry::Create(std::string_view storedName) const {
    const ClassDescriptor* descriptor = Find(storedName);
    return descriptor != nullptr ? descriptor->Create() : nullptr;
}

std::string ClassRegistry::QualifiedName(const ClassDescriptor& descriptor) {
    std::string name;
    name.reserve(kNamespacePrefix.size() + descriptor.Name.size() + kModuleQualifier.size());
    name += kNamespacePrefix;
    name += descriptor.Name;
    name += kModuleQualifier;
    return name;
}

std::string_view ClassRegistry::ClassNameOf(std::string_view storedName) noexcept {
    std::string_view name = storedName.substr(0, storedName.find(','));
    // Trimming comes before the prefix test, which a leading space would defeat: "
    // Kestrel.AI.MoveTo , X" becomes "Kestrel.AI.MoveTo", then "MoveTo". The result still points
    // into storedName's characters.
    name = Trim(name);
    if (name.starts_with(kNamespacePrefix)) {
        name.remove_prefix(kNamespacePrefix.size());
    }
    return name;
}

} // namespace kestrel::ai
