#pragma once
// Scenes from readable JSON files: the build list in <assets>/scenes/build.json, each scene in
// <assets>/scenes/<name>.json, shared templates in <assets>/templates/<name>.json. The format is
// described for level designers in assets/scenes/README.md.
//
// A load runs in two passes: first every object and component of the file is created, then the
// fields are read, so a reference may point at any object of the file, before or after it. Any
// error (malformed JSON, an unknown component type or field, a value of the wrong kind, a
// reference that leads nowhere, a missing file) fails the whole load with a message naming the
// file, the object path and the field; the engine then keeps the scene it had.
//
// Ownership: the engine owns the source (Engine::SetSceneSource); the objects it creates belong
// to the scene being loaded.

#include "platform/core/SceneSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform {

class JsonSceneSource final : public SceneSource {
public:
    // How deep "children" may nest in one file (a root object is at depth 1). Far beyond what a
    // level needs; a file nesting deeper is refused with an error naming it, rather than walking
    // a hierarchy whose every step the engine repeats each frame.
    static constexpr int kMaxDepth = 64;

    // Reads the build list of the assets folder; an error naming the file when it is missing or
    // malformed or names a scene that has no file.
    static Result<std::unique_ptr<JsonSceneSource>> Open(const std::filesystem::path& assetsDir);

    [[nodiscard]] const std::vector<std::string>& BuildList() const override { return m_buildList; }
    Status Load(Scene& scene) override;

    [[nodiscard]] const std::filesystem::path& ScenesDir() const noexcept { return m_scenesDir; }
    [[nodiscard]] const std::filesystem::path& TemplatesDir() const noexcept { return m_templatesDir; }

private:
    JsonSceneSource(std::filesystem::path scenesDir, std::filesystem::path templatesDir,
                    std::vector<std::string> buildList);

    std::filesystem::path m_scenesDir;
    std::filesystem::path m_templatesDir;
    std::vector<std::string> m_buildList;
};

} // namespace kestrel::platform
