/*
 * Turns brain names into shared brains and keeps them for the life of the process. Find splits on
 * the ".json" ending: file brains are cached by normalised path, failures included, and other
 * names go through the builder table. ReloadChanged compares file times with the cached ones and
 * swaps in brains that load. Each swap raises Generation, which tells hosts to call Find again.
 */
#include "ai/kit/BrainCatalogue.h"

#include "ai/kit/AIClasses.h"
#include "ai/kit/EngineObjects.h"
#include "ai/model/ClassRegistry.h"
#include "ai/storage/BrainFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace kestrel::ai {
namespace {

// Brains still built in code, by name; each entry makes a fresh brain. Every reference brain is a
// file now (assets/brains/README.md says how one is made from a builder here).
using Builder = std::function<std::unique_ptr<ai::Brain>()>;

// The table holds no builders at present, so CodeBuilt gives null for any name. std::less<> lets a
// string_view be looked up without making a string.
std::map<std::string, Builder, std::less<>> MakeBuilders() {
    std::map<std::string, Builder, std::less<>> builders;
    return builders;
}

const std::map<std::string, Builder, std::less<>>& Builders() {
    static const auto builders = MakeBuilders();
    return builders;
}

// One brain file read (or tried): the brain hosts share, and the file's time when it was read.
struct FileEntry {
    std::filesystem::path File;
    std::shared_ptr<const ai::Brain> Brain;
    // Kept so that Find can repeat the failure without reading the file again.
    std::string Error;
    std::filesystem::file_time_type Written{};
};

struct Files {
    std::map<std::string, FileEntry, std::less<>> ByFile;
    std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>> CodeBuilt;
    std::uint64_t Generation = 0;
};

Files& Loaded() {
    static Files files;
    return files;
}

// A brain path stays inside the assets folder.
bool IsInsideAssets(std::string_view name) {
    // Judges the path by its parts: "brains/../x.json" is refused even though it would end up
    // inside, while "a..b.json" passes because no part equals "..".
    const std::filesystem::path path(name);
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so the
    // parts seen below would differ by platform.
    if (path.is_absolute() || name.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::filesystem::file_time_type WrittenAt(const std::filesystem::path& file) {
    // The error_code form does not throw for a missing file. Such a file gets the default time, so
    // its later appearance counts as a change.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type{} : written;
}

platform::Result<std::shared_ptr<const ai::Brain>> Read(platform::Engine& engine, const std::filesystem::path& file,
                                                        std::string_view name) {
    // Whoever reads brains first, every class is known by then (registering again is harmless).
    static const bool registered = (RegisterAIClasses(ClassRegistry::Instance()), true);
    // The variable exists for its initialiser, which runs once, on the first call; the cast avoids
    // an unused-variable warning.
    static_cast<void>(registered);
    EngineObjects objects(engine);
    BrainReadOptions options;
    // Points at a local, so options must not be used after this call returns.
    options.Objects = &objects;
    platform::Result<std::string> text = ReadBrainText(file);
    if (!text) {
        return platform::Status::Error("brain \"" + std::string(name) + "\": " + text.Message());
    }
    options.Source = "brain \"" + std::string(name) + "\" (" + file.string() + ")";
    platform::Result<std::shared_ptr<ai::Brain>> brain = LoadBrain(text.Value(), options);
    if (!brain) {
        return brain.GetStatus();
    }
    return std::shared_ptr<const ai::Brain>(std::move(brain).Value());
}

} // namespace

platform::Result<std::shared_ptr<const ai::Brain>> BrainCatalogue::Find(platform::Engine& engine,
                                                                        std::string_view name) {
    Files& files = Loaded();
    if (!name.ends_with(".json")) {
        if (const auto found = files.CodeBuilt.find(name); found != files.CodeBuilt.end()) {
            return found->second;
        }
        std::unique_ptr<ai::Brain> built = CodeBuilt(name);
        if (built == nullptr) {
            return platform::Status::Error("no brain named \"" + std::string(name) + "\"");
        }
        std::shared_ptr<const ai::Brain> shared(std::move(built));
        files.CodeBuilt.emplace(std::string(name), shared);
        return shared;
    }
    if (!IsInsideAssets(name)) {
        return platform::Status::Error("brain \"" + std::string(name) + "\" leaves the assets folder");
    }
    // Normalised so that "brains/./Sentry.json" and "brains/Sentry.json" share one entry and one
    // brain.
    const std::filesystem::path file = (engine.AssetsDir() / std::string(name)).lexically_normal();
    const std::string key = file.string();
    if (const auto found = files.ByFile.find(key); found != files.ByFile.end()) {
        if (found->second.Brain == nullptr) {
            return platform::Status::Error(found->second.Error);
        }
        return found->second.Brain;
    }
    // The time is taken before the read, so a file written during the read looks changed at the
    // next ReloadChanged.
    FileEntry entry{.File = file, .Brain = nullptr, .Error = {}, .Written = WrittenAt(file)};
    platform::Result<std::shared_ptr<const ai::Brain>> brain = Read(engine, file, name);
    if (brain) {
        entry.Brain = brain.Value();
    } else {
        entry.Error = brain.Message();
    }
    // Failures are stored too, with a null Brain and the message.
    files.ByFile.emplace(key, std::move(entry));
    return brain;
}

void BrainCatalogue::ReloadChanged(platform::Engine& engine) {
    Files& files = Loaded();
    for (auto& [key, entry] : files.ByFile) {
        const auto written = WrittenAt(entry.File);
        // Any difference counts, so restoring an older copy reloads as well.
        if (written == entry.Written) {
            continue;
        }
        // Recorded even if the read then fails, so a bad file logs one error per change and not
        // one per frame.
        entry.Written = written;
        const std::string name = entry.File.lexically_relative(engine.AssetsDir()).generic_string();
        platform::Result<std::shared_ptr<const ai::Brain>> brain = Read(engine, entry.File, name);
        if (!brain) {
            engine.GetLog().Error(brain.Message());
            // An entry that still has a brain goes on serving it, so Find would not use the
            // message.
            if (entry.Brain == nullptr) {
                entry.Error = brain.Message();
            }
            continue;
        }
        // Hosts still holding the old brain keep it alive through their own shared_ptr.
        entry.Brain = brain.Value();
        entry.Error.clear();
        // Raised per file: two files replaced in one pass take the count from 4 to 6. A file that
        // loads after an earlier failure counts too, so hosts can ask again.
        ++files.Generation;
        engine.GetLog().Info("brain \"" + name + "\" reloaded");
    }
}

std::uint64_t BrainCatalogue::Generation() noexcept {
    return Loaded().Generation;
}

std::vector<std::string> BrainCatalogue::CodeBuiltNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) {
        names.push_back(name);
    }
    return names;
}

std::unique_ptr<ai::Brain> BrainCatalogue::CodeBuilt(std::string_view name) {
    const auto found = Builders().find(name);
    return found != Builders().end() ? found->second() : nullptr;
}

} // namespace kestrel::ai
