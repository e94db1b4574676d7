#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/OutsideServices.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"

namespace kestrel::app {

namespace {

using platform::Engine;
using platform::SceneObject;
using Args = std::span<const std::string>;

// Splits a line into words; "a quoted text" is one word (\" and \\ escape inside quotes). A word
// starting with # ends the line.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        if (line[at] == '#') {
            break;
        }
        std::string word;
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
                    word += line[at++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
                word += line[at++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<double> ParseSeconds(const std::string& text) {
    float value = 0.0f;
    if (!platform::detail::ParseArg(text, value) || value < 0.0f) {
        return std::nullopt;
    }
    return static_cast<double>(value);
}

// The stored value of key, of whichever kind, in its text form; nothing when the key is not stored.
std::optional<std::string> StoredText(const platform::PrefStore& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    // A read of another kind gives the default, so two different defaults reveal the kind.
    if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1)) {
        return std::to_string(prefs.GetInt(key));
    }
    if (prefs.GetFloat(key, 0.0f) == prefs.GetFloat(key, 1.0f)) {
        return fmt::format("{}", prefs.GetFloat(key));
    }
    return prefs.GetString(key);
}

// Every object of the active scene, then of the persistent one, that is not being destroyed.
void ForEachLoadedObject(Engine& engine, const std::function<bool(SceneObject&)>& visit) {
    for (platform::Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (!object->IsBeingDestroyed() && !visit(*object)) {
                return;
            }
        }
    }
}

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

} // namespace

bool ScenarioRunner::RunFile(const std::filesystem::path& file, std::string& failure) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failure = fmt::format("{}: cannot be read", file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    m_folder = file.parent_path();
    return Run(text.str(), file.string(), failure);
}

bool ScenarioRunner::Run(std::string_view text, std::string_view fileName, std::string& failure) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        std::vector<std::string> words;
        std::string what;
        if (SplitWords(line, words, what)) {
            if (words.empty()) {
                continue;
            }
            try {
                what = RunCommand(words);
            } catch (const std::exception& thrown) {
                what = fmt::format("the command threw: {}", thrown.what());
            }
            m_engine->Settle();
        }
        if (!what.empty()) {
            failure = fmt::format("{}:{}: {}", fileName, lineNumber, what);
            return false;
        }
    }
    return true;
}

std::string ScenarioRunner::RunCommand(Args words) {
    const std::string& command = words[0];
    const Args args = words.subspan(1);
    if (command == "wait" || command == "wait-real") {
        return Wait(args, command == "wait-real");
    }
    if (command == "frames") {
        return Frames(args);
    }
    if (command == "click") {
        return Click(args);
    }
    if (command == "call") {
        return Call(args);
    }
    if (command == "key") {
        if (args.size() != 1) {
            return "usage: key NAME";
        }
        m_engine->GetInput().QueueKeyDown(args[0]);
        return {};
    }
    if (command == "pref") {
        return Pref(args);
    }
    if (command == "expect") {
        return Expect(args);
    }
    if (command == "service") {
        return Service(args);
    }
    if (command == "timescale") {
        // Freezes or speeds the game as a pause button would, for flows that run on real time.
        float scale = 0.0f;
        if (args.size() != 1 || !platform::detail::ParseArg(args[0], scale) || scale < 0.0f) {
            return "usage: timescale VALUE (a number >= 0)";
        }
        m_engine->GetTime().SetTimeScale(scale);
        return {};
    }
    if (command == "services") {
        return Services(args);
    }
    if (command == "move-to" || command == "aim" || command == "fire" || command == "equip") {
        return PlayerOrder(command, args);
    }
    return fmt::format("unknown command {} (commands: wait, wait-real, frames, click, call, key, pref, expect, "
                       "service, services, timescale, move-to, aim, fire, equip)",
                       Quoted(command));
}

std::string ScenarioRunner::Step() {
    if (m_engine->GetApplication().IsQuitRequested()) {
        return fmt::format("the game has quit (at frame {}); no more frames run", m_engine->GetTime().FrameCount());
    }
    m_engine->Step();
    return {};
}

std::string ScenarioRunner::Wait(Args args, bool realTime) {
    const std::optional<double> seconds = args.size() == 1 ? ParseSeconds(args[0]) : std::nullopt;
    if (!seconds) {
        return realTime ? "usage: wait-real SECONDS (a number >= 0)" : "usage: wait SECONDS (a number >= 0)";
    }
    const platform::Time& time = m_engine->GetTime();
    const auto clock = [&] { return realTime ? time.RealTime() : time.GameTime(); };
    const double until = clock() + *seconds;
    const double giveUp = time.RealTime() + *seconds + kStalledWaitSeconds;
    while (clock() + platform::Time::kWaitSlack < until) {
        if (time.RealTime() >= giveUp) {
            return fmt::format("expected {} s of game time to pass, but after {} s of real time only {:.3f} s had "
                               "(time scale {})",
                               *seconds, *seconds + kStalledWaitSeconds, *seconds - (until - time.GameTime()),
                               time.GetTimeScale());
        }
        if (std::string stopped = Step(); !stopped.empty()) {
            return stopped;
        }
    }
    return {};
}

std::string ScenarioRunner::Frames(Args args) {
    int count = 0;
    if (args.size() != 1 || !platform::detail::ParseArg(args[0], count) || count < 0) {
        return "usage: frames N (a whole number >= 0)";
    }
    for (int i = 0; i < count; ++i) {
        if (std::string stopped = Step(); !stopped.empty()) {
            return stopped;
        }
    }
    return {};
}

std::string ScenarioRunner::Click(Args args) {
    if (args.size() != 1) {
        return "usage: click OBJECT";
    }
    const std::string& name = args[0];
    platform::Button* button = nullptr;
    bool named = false;
    bool shown = false;
    ForEachLoadedObject(*m_engine, [&](SceneObject& object) {
        if (object.GetName() != name) {
            return true;
        }
        named = true;
        if (!object.IsShownInHierarchy()) {
            return true;
        }
        shown = true;
        button = object.FindComponent<platform::Button>();
        return button == nullptr;
    });
    if (button == nullptr) {
        return !named   ? fmt::format("expected an object {} to click, but there is none", Quoted(name))
               : !shown ? fmt::format("expected {} to be shown to click it, but it is hidden", Quoted(name))
                        : fmt::format("expected {} to have a Button, but it has none", Quoted(name));
    }
    if (!button->IsEnabled()) {
        return fmt::format("expected the button {} to be enabled, but it is disabled", Quoted(name));
    }
    if (!button->interactable) {
        return fmt::format("expected the button {} to be interactable, but it is not", Quoted(name));
    }
    std::string error;
    if (!button->Click(error)) {
        return fmt::format("clicking {} failed: {}", Quoted(name), error);
    }
    return {};
}

std::string ScenarioRunner::Call(Args args) {
    const std::size_t dot = args.empty() ? std::string::npos : args[0].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == args[0].size()) {
        return "usage: call Type.Operation [ARGS...]";
    }
    const std::string typeName = args[0].substr(0, dot);
    const std::string operation = args[0].substr(dot + 1);
    const platform::ComponentType* type = m_engine->GetRegistry().Find(typeName);
    if (type == nullptr) {
        return fmt::format("unknown component type {}", Quoted(typeName));
    }
    const platform::ComponentHandler* handler = type->FindHandler(operation);
    if (handler == nullptr) {
        std::string known;
        for (const platform::ComponentHandler& each : type->Handlers) {
            known += known.empty() ? each.Name : ", " + each.Name;
        }
        return fmt::format("{} has no handler {} (handlers: {})", typeName, Quoted(operation),
                           known.empty() ? "none" : known);
    }
    platform::Component* target = nullptr;
    ForEachLoadedObject(*m_engine, [&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->TypeName() == typeName && component->IsShownAndEnabled()) {
                target = component.get();
                return false;
            }
        }
        return true;
    });
    if (target == nullptr) {
        return fmt::format("expected an active {} to call {} on, but there is none", typeName, operation);
    }
    std::string error;
    if (!handler->Call(*target, args.subspan(1), error)) {
        return fmt::format("{}.{} {}", typeName, operation, error);
    }
    return {};
}

std::string ScenarioRunner::PlayerOrder(const std::string& command, Args args) {
    // Each order is the player controller's handler of the same meaning, so scenarios and button
    // bindings drive the player alike.
    struct Order {
        const char* Command;
        const char* Handler;
        std::size_t Arity;
        const char* Usage;
    };
    static constexpr Order kOrders[] = {
        {"move-to", "MoveTo", 3, "usage: move-to X Y Z"},
        {"aim", "AimAt", 3, "usage: aim X Y Z"},
        {"fire", "Fire", 0, "usage: fire"},
        {"equip", "Equip", 1, "usage: equip N (an inventory entry, from 0)"},
    };
    for (const Order& order : kOrders) {
        if (command != order.Command) {
            continue;
        }
        if (args.size() != order.Arity) {
            return order.Usage;
        }
        std::vector<std::string> call{fmt::format("ThirdPersonController.{}", order.Handler)};
        call.insert(call.end(), args.begin(), args.end());
        return Call(call);
    }
    return fmt::format("unknown player order {}", Quoted(command));
}

std::string ScenarioRunner::Pref(Args args) {
    platform::PrefStore& prefs = m_engine->GetPrefs();
    const std::string sub = args.empty() ? std::string() : args[0];
    if (sub == "delete" && args.size() == 2) {
        prefs.DeleteKey(args[1]);
        return {};
    }
    if (args.size() != 3) {
        return "usage: pref set|set-float|set-string KEY VALUE, or pref delete KEY";
    }
    if (sub == "set") {
        int value = 0;
        if (!platform::detail::ParseArg(args[2], value)) {
            return fmt::format("pref set needs a whole number, got {}", Quoted(args[2]));
        }
        prefs.SetInt(args[1], value);
        return {};
    }
    if (sub == "set-float") {
        float value = 0.0f;
        if (!platform::detail::ParseArg(args[2], value)) {
            return fmt::format("pref set-float needs a number, got {}", Quoted(args[2]));
        }
        prefs.SetFloat(args[1], value);
        return {};
    }
    if (sub == "set-string") {
        prefs.SetString(args[1], args[2]);
        return {};
    }
    return "usage: pref set|set-float|set-string KEY VALUE, or pref delete KEY";
}

std::string ScenarioRunner::Expect(Args args) {
    const std::string what = args.empty() ? std::string() : args[0];
    const platform::Log& log = m_engine->GetLog();
    if ((what == "log" || what == "no-log") && args.size() == 2) {
        const bool present = log.Contains(args[1]);
        if (what == "log" && !present) {
            // Lines that contain the text help to spot a near miss.
            std::string similar;
            for (const platform::LogLine& line : log.Lines()) {
                if (line.Text.find(args[1]) != std::string::npos) {
                    similar = line.Text;
                    break;
                }
            }
            return fmt::format("expected the log line {}, but it was not written ({} lines so far{})", Quoted(args[1]),
                               log.Lines().size(), similar.empty() ? "" : "; similar: " + Quoted(similar));
        }
        if (what == "no-log" && present) {
            return fmt::format("expected no log line {}, but it was written", Quoted(args[1]));
        }
        return {};
    }
    if (what == "log-count" && args.size() == 3) {
        // How often a line was written: "once per launch" needs more than presence.
        int expected = 0;
        if (!platform::detail::ParseArg(args[2], expected) || expected < 0) {
            return fmt::format("expect log-count needs a whole number >= 0, got {}", Quoted(args[2]));
        }
        const auto& lines = log.Lines();
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&](const platform::LogLine& line) { return line.Text == args[1]; });
        return count == expected ? std::string()
                                 : fmt::format("expected the log line {} {} time(s), but it was written {} time(s)",
                                               Quoted(args[1]), expected, count);
    }
    if (what == "pref" || what == "no-pref") {
        return ExpectPref(args);
    }
    if (what == "scene" && args.size() == 2) {
        const std::string& active = m_engine->GetActiveScene().GetName();
        return active == args[1] ? std::string()
                                 : fmt::format("expected the scene {}, but {} is active", Quoted(args[1]), Quoted(active));
    }
    if (what == "shown") {
        return ExpectActive(args);
    }
    if (what == "timescale" && args.size() == 2) {
        float expected = 0.0f;
        if (!platform::detail::ParseArg(args[1], expected)) {
            return fmt::format("expect timescale needs a number, got {}", Quoted(args[1]));
        }
        const float scale = m_engine->GetTime().GetTimeScale();
        return std::fabs(scale - expected) <= 1e-6f ? std::string()
                                                    : fmt::format("expected the time scale {}, but it is {}", expected, scale);
    }
    return "usage: expect log|no-log \"TEXT\", expect log-count \"TEXT\" N, expect pref KEY = VALUE, expect no-pref KEY, expect scene NAME, "
           "expect shown OBJECT true|false, expect timescale VALUE";
}

std::string ScenarioRunner::ExpectPref(Args args) {
    const platform::PrefStore& prefs = m_engine->GetPrefs();
    if (args[0] == "no-pref") {
        if (args.size() != 2) {
            return "usage: expect no-pref KEY";
        }
        const std::optional<std::string> stored = StoredText(prefs, args[1]);
        return stored ? fmt::format("expected no stored {}, but it holds {}", Quoted(args[1]), Quoted(*stored))
                      : std::string();
    }
    if (args.size() != 4 || args[2] != "=") {
        return "usage: expect pref KEY = VALUE";
    }
    const std::optional<std::string> stored = StoredText(prefs, args[1]);
    if (!stored) {
        return fmt::format("expected {} = {}, but the key is not stored", Quoted(args[1]), Quoted(args[3]));
    }
    if (*stored == args[3]) {
        return {};
    }
    // Floats also match by value, so "0.50" finds a stored 0.5.
    float expected = 0.0f;
    if (prefs.GetFloat(args[1], 0.0f) == prefs.GetFloat(args[1], 1.0f) && platform::detail::ParseArg(args[3], expected) &&
        expected == prefs.GetFloat(args[1])) {
        return {};
    }
    return fmt::format("expected {} = {}, but it holds {}", Quoted(args[1]), Quoted(args[3]), Quoted(*stored));
}

std::string ScenarioRunner::ExpectActive(Args args) {
    bool expected = false;
    if (args.size() != 3 || (args[2] != "true" && args[2] != "false")) {
        return "usage: expect shown OBJECT true|false";
    }
    expected = args[2] == "true";
    bool named = false;
    bool active = false;
    ForEachLoadedObject(*m_engine, [&](SceneObject& object) {
        if (object.GetName() == args[1]) {
            named = true;
            active = object.IsShownInHierarchy();
        }
        return !active;
    });
    if (!named) {
        return fmt::format("expected an object {}, but there is none", Quoted(args[1]));
    }
    if (active != expected) {
        return fmt::format("expected {} to be {}, but it is {}", Quoted(args[1]), expected ? "shown" : "hidden",
                           active ? "shown" : "hidden");
    }
    return {};
}

std::string ScenarioRunner::Service(Args args) {
    if (args.size() != 2) {
        return "usage: service KEY VALUE (e.g. service network down, service ads.interstitial.error \"\")";
    }
    std::string error;
    if (!platform::OutsideServices::Ensure(*m_engine).Set(args[0], args[1], error)) {
        // The value stays out of the message: it may be a push token.
        return fmt::format("service {}: not a known setting, or not a value it takes", args[0]);
    }
    return {};
}

std::string ScenarioRunner::Services(Args args) {
    if (args.size() != 1) {
        return "usage: services FILE";
    }
    const std::filesystem::path file = m_folder / args[0];
    std::string error;
    if (!platform::OutsideServices::Ensure(*m_engine).LoadFile(file, error)) {
        return fmt::format("services {}: {}", Quoted(args[0]), error);
    }
    return {};
}

} // namespace kestrel::app
