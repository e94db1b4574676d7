#pragma once
// Component types by name: how to create one, which fields scene data may set, which operations
// buttons and the scenario runner may call. Every component type that appears in scene data
// registers itself here, with the name the data uses (its kTypeName):
//
//     registry.Register<LevelSelection>()
//         .Field("loading", &LevelSelection::loading)
//         .Handler("LoadLevel", &LevelSelection::LoadLevel);
//
// Subsystems expose a Register...Components(ComponentRegistry&) function that the program calls
// at start-up; nothing registers itself through static initialisers.

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Status.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel::platform {

struct ComponentField {
    std::string Name;
    std::function<bool(Component&, FieldSource&)> Read;
    std::function<void(Component&, const RefRemap&)> Remap;
};

// Arguments of a handler call, as text (from a button binding or a scenario line).
using HandlerArgs = std::span<const std::string>;

struct ComponentHandler {
    std::string Name;
    std::size_t Arity;
    // Runs the operation; an error saying why when the arguments do not fit.
    std::function<Status(Component&, HandlerArgs)> Call;
};

struct ComponentType {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    // Copies a component for a template copy; empty for types that cannot be copied.
    std::function<std::unique_ptr<Component>(const Component&)> Clone;
    std::vector<ComponentField> Fields;
    std::vector<ComponentHandler> Handlers;

    [[nodiscard]] const ComponentField* FindField(std::string_view name) const noexcept;
    [[nodiscard]] const ComponentHandler* FindHandler(std::string_view name) const noexcept;
};

namespace detail {

bool ParseArg(std::string_view text, int& out);
bool ParseArg(std::string_view text, float& out);
bool ParseArg(std::string_view text, bool& out);
inline bool ParseArg(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

template <class T> using ArgValue = std::remove_cvref_t<T>;

} // namespace detail

// Adds fields and handlers to one registered type.
template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : m_type(&type) {}

    template <class M> ComponentTypeBuilder& Field(std::string name, M T::*member) {
        m_type->Fields.push_back(ComponentField{std::move(name),
                                                [member](Component& component, FieldSource& source) {
                                                    return ReadField(source, static_cast<T&>(component).*member);
                                                },
                                                [member](Component& component, const RefRemap& remap) {
                                                    RemapField(static_cast<T&>(component).*member, remap);
                                                }});
        return *this;
    }

    // Binds an operation; its int, float, bool and text parameters are parsed from the arguments.
    template <class R, class... A> ComponentTypeBuilder& Handler(std::string name, R (T::*operation)(A...)) {
        m_type->Handlers.push_back(ComponentHandler{
            std::move(name), sizeof...(A), [operation](Component& component, HandlerArgs args) {
                return CallLater(static_cast<T&>(component), operation, args, std::index_sequence_for<A...>{});
            }});
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static Status CallLater(T& component, R (T::*operation)(A...), HandlerArgs args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            return Status::Error("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                 std::to_string(args.size()));
        }
        std::tuple<detail::ArgValue<A>...> values;
        const bool parsed = (true && ... && detail::ParseArg(args[I], std::get<I>(values)));
        if (!parsed) {
            return Status::Error("has an argument of the wrong kind");
        }
        (component.*operation)(std::get<I>(values)...);
        return Status::Ok();
    }

    ComponentType* m_type;
};

class ComponentRegistry {
public:
    // Registers T under T::kTypeName (replacing an earlier registration of that name).
    template <class T> ComponentTypeBuilder<T> Register() {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        ComponentType type;
        type.Name = std::string(T::kTypeName);
        type.Create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (std::is_copy_constructible_v<T>) {
            type.Clone = [](const Component& source) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(source)));
            };
        }
        return ComponentTypeBuilder<T>(Add(std::move(type)));
    }

    [[nodiscard]] const ComponentType* Find(std::string_view name) const noexcept;
    [[nodiscard]] const std::vector<std::unique_ptr<ComponentType>>& Types() const noexcept { return m_types; }

private:
    ComponentType& Add(ComponentType type);

    std::vector<std::unique_ptr<ComponentType>> m_types;
};

} // namespace kestrel::platform
