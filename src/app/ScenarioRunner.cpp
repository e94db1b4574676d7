/*
 * Plays a text script against an engine, one command per line, and stops at the first line that
 * fails. Run cuts the text into lines and words, RunCommand picks the method for the first word,
 * and the resulting Status travels back to Run, which puts the file name and line number in front
 * of an error. Commands act on the game, let frames pass through Step, or compare the game's state
 * with what the script expects. The key and drag commands queue input without stepping, so a
 * script follows them with frames or a wait. File names in commands are resolved against m_folder,
 * which RunFile sets.
 */
#include "app/ScenarioRunner.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Status.h"
#include "platform/core/TextFile.h"
#include "platform/render/Renderer.h"
#include "platform/services/OutsideServices.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>

namespace kestrel::app {

namespace {

using platform::Engine;
using platform::Result;
using platform::SceneObject;
using platform::Status;
using Args = std::span<const std::string>;

// Splits a line into words; "a quoted text" is one word (\" and \\ escape inside quotes). A word
// starting with # ends the line.
Result<std::vector<std::string>> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // The carriage return counts as a space, so a file with Windows line ends gives the same
        // words as one without.
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        // Reached only where a word would start, so a # inside a word, as in a#b, or inside quotes
        // is kept as text.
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
                // A backslash before any other character stays in the word as it is: \n in quotes
                // remains a backslash and an n, and no line break comes out of it.
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
                    word += line[at++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                return Status::Error("a quoted text is not closed");
            }
        } else {
            // A quote that is not at the start of a word has no special meaning here, so a"b is
            // one word with the quote in it. After a closing quote the next character starts a new
            // word even without a space: "a"b gives a and b.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
                word += line[at++];
            }
        }
        // A quoted text with nothing in it arrives here as an empty word and is kept, which lets a
        // command pass an empty value.
        words.push_back(std::move(word));
    }
    return words;
}

// Gives nothing for text that is not a number and for a negative one, so callers have one case to
// report. The number is read as a float and then widened, so it carries float precision.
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
    // visit returns true to go on and false to stop, and a stop ends the walk over both scenes.
    // The callers in this file only look at objects and keep a pointer during the walk; clicks and
    // handler calls, which may change the scene, happen after it.
    for (platform::Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (!object->IsBeingDestroyed() && !visit(*object)) {
                return;
            }
        }
    }
}

// Length of the UTF-8 sequence that starts text, or 0 when it is not a whole, valid one.
std::size_t Utf8Length(std::string_view text) noexcept {
    // The text must not be empty, since its first byte is read without a test; Quoted checks that
    // before each call.
    const auto lead = static_cast<unsigned char>(text[0]);
    // The high bits of the first byte give the length. For E2 82 AC, E2 shifted right by 4 is 0xE,
    // so 3 bytes are expected. A byte such as 0x82 in first place fits no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A sequence cut off by the end of the text is refused here, which also keeps the loop below
    // inside the text.
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Each byte after the first must have 10 as its top two bits, which leaves 0x2 after the
        // shift: 82 and AC both pass.
        if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) {
            return 0;
        }
    }
    return length;
}

// A text of the scenario as a message shows it: in quotes, control characters and bytes that are
// no UTF-8 written as \xNN (so the terminal shows them and is not driven by them), and cut after
// 80 characters (a scenario line may be megabytes long).
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::string shown = "\"";
    std::size_t characters = 0;
    while (!text.empty() && characters < kLongest) {
        const std::size_t length = Utf8Length(text);
        const auto byte = static_cast<unsigned char>(text[0]);
        // One bad byte is written out and skipped by itself, and reading resumes at the next byte,
        // so a single broken byte does not hide the valid text after it. A tab between a and b
        // shows as a\x09b.
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            shown += fmt::format("\\x{:02X}", byte);
            text.remove_prefix(1);
        } else {
            shown += text.substr(0, length);
            text.remove_prefix(length);
        }
        // An escaped byte counts as one character although it prints as four. Each pass removes at
        // least one byte, so the loop ends.
        ++characters;
    }
    // The dots come after the closing quote and only when something was left over, so a text of
    // exactly 80 characters shows no dots.
    shown += text.empty() ? "\"" : "\"...";
    return shown;
}

// The component of type T on an object of that name; of several such objects a shown one speaks
// for them. The error says whether the name or the component is missing.
template <class T> Result<const T*> FindNamedWith(Engine& engine, const std::string& name) {
    bool named = false;
    const T* result = nullptr;
    // An object with the right name but without a T only sets named, and the search goes on. The
    // first one with a T is kept as a fallback, and a shown one replaces it and ends the walk.
    // With hidden A, hidden B and shown C the result is C; without C it is A.
    ForEachLoadedObject(engine, [&](SceneObject& object) {
        if (object.GetName() != name) {
            return true;
        }
        named = true;
        if (const T* found = object.FindComponent<T>()) {
            if (result == nullptr || object.IsShownInHierarchy()) {
                result = found;
            }
            return !object.IsShownInHierarchy();
        }
        return true;
    });
    if (!named) {
        return Status::Error(fmt::format("expected an object {}, but there is none", Quoted(name)));
    }
    if (result == nullptr) {
        return Status::Error(fmt::format("expected {} to have a {}, but it has none", Quoted(name), T::kTypeName));
    }
    // The component still belongs to its object, so the pointer is for use right away, before
    // another frame runs.
    return result;
}

} // namespace

Status ScenarioRunner::RunFile(const std::filesystem::path& file) {
    const Result<std::string> text = platform::ReadTextFile(file);
    if (!text) {
        return text.GetStatus();
    }
    // Set only after the file was read, and before Run, because the screenshot and services
    // commands join their file names to it. Calling Run directly leaves the folder as it was.
    m_folder = file.parent_path();
    return Run(text.Value(), file.string());
}

Status ScenarioRunner::Run(std::string_view text, std::string_view fileName) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before the line is looked at, so empty lines and comments count too and the
        // number in an error matches what an editor shows.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // On a last line without a line break end is npos. substr then takes the rest, and the
        // next statement empties text, which ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        const Result<std::vector<std::string>> words = SplitWords(line);
        // Starts with the result of the splitting, so a line with an unclosed quote skips the
        // command and is reported by the same code as a failed command.
        Status outcome = words.GetStatus();
        if (words) {
            if (words.Value().empty()) {
                continue;
            }
            // An exception from a command becomes an ordinary failure, so it too is reported with
            // the file name and line number and does not leave Run.
            try {
                outcome = RunCommand(words.Value());
            } catch (const std::exception& thrown) {
                outcome = Status::Error(fmt::format("the command threw: {}", thrown.what()));
            }
            // Runs after each command, also after one that failed or threw, and before the outcome
            // is looked at. Lines without words skip it.
            m_engine->Settle();
        }
        if (!outcome) {
            return Status::Error(fmt::format("{}:{}: {}", fileName, lineNumber, outcome.Message()));
        }
    }
    return Status::Ok();
}

Status ScenarioRunner::RunCommand(Args words) {
    // Needs at least one word; Run makes sure of that by skipping empty lines. A new command needs
    // a branch here and its name in the list of the last error message.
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
            return Status::Error("usage: key NAME");
        }
        // The key is only queued; this command runs no frame.
        m_engine->GetInput().QueueKeyDown(args[0]);
        return Status::Ok();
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
            return Status::Error("usage: timescale VALUE (a number >= 0)");
        }
        m_engine->GetTime().SetTimeScale(scale);
        return Status::Ok();
    }
    if (command == "services") {
        return Services(args);
    }
    if (command == "move-to" || command == "aim" || command == "fire" || command == "equip" || command == "drive" ||
        command == "brake") {
        return PlayerOrder(command, args);
    }
    if (command == "aim-at") {
        return AimAtObject(args);
    }
    if (command == "drag") {
        return Drag(args);
    }
    if (command == "screenshot") {
        if (args.size() != 1) {
            return Status::Error("usage: screenshot FILE");
        }
        // Without a screenshot function there is nothing to draw from, and the script line fails
        // instead of passing without a picture.
        if (!m_screenshot) {
            return Status::Error("screenshot needs a window (run with --window)");
        }
        // Joining with / keeps a relative name in the scenario's folder, while an absolute path
        // replaces that folder.
        return m_screenshot(m_folder / args[0]);
    }
    return Status::Error(
        fmt::format("unknown command {} (commands: wait, wait-real, frames, click, call, key, pref, expect, "
                    "service, services, timescale, move-to, aim, aim-at, fire, equip, drive, brake, drag, screenshot)",
                    Quoted(command)));
}

// Wait and Frames advance the game through here, so both fail once the game has asked to quit. The
// check comes before the frame: if frame 5 of "frames 5" requests the quit, that line still
// passes, and the next line that needs a frame fails.
Status ScenarioRunner::Step() {
    if (m_engine->GetApplication().IsQuitRequested()) {
        return Status::Error(
            fmt::format("the game has quit (at frame {}); no more frames run", m_engine->GetTime().FrameCount()));
    }
    m_engine->Step();
    return Status::Ok();
}

Status ScenarioRunner::Wait(Args args, bool realTime) {
    const std::optional<double> seconds = args.size() == 1 ? ParseSeconds(args[0]) : std::nullopt;
    if (!seconds) {
        return Status::Error(realTime ? "usage: wait-real SECONDS (a number >= 0)"
                                      : "usage: wait SECONDS (a number >= 0)");
    }
    const platform::Time& time = m_engine->GetTime();
    // Reads the chosen clock anew at each call, since time refers to the engine's own clock
    // object.
    const auto clock = [&] { return realTime ? time.RealTime() : time.GameTime(); };
    const double until = clock() + *seconds;
    // Real time limits the wait even when game time is awaited. At time scale 0 game time stands
    // still, and "wait 5" would loop forever without this limit; it gives up after 5 s plus
    // kStalledWaitSeconds of real time. A slowed game has the same allowance, so "wait 10" at time
    // scale 0.5 needs 20 s of real time and passes only if the allowance covers the extra 10 s.
    const double giveUp = time.RealTime() + *seconds + kStalledWaitSeconds;
    const std::uint64_t firstFrame = time.FrameCount();
    // The slack accepts a clock that is just short of the target, so rounding in the added frame
    // times does not cost one more frame.
    while (clock() + platform::Time::kWaitSlack < until) {
        if (time.RealTime() >= giveUp) {
            return Status::Error(fmt::format("expected {} s of game time to pass, but in {} frames only {:.3f} s had "
                                             "(time scale {})",
                                             *seconds, time.FrameCount() - firstFrame,
                                             *seconds - (until - time.GameTime()), time.GetTimeScale()));
        }
        if (Status stepped = Step(); !stepped) {
            return stepped;
        }
    }
    return Status::Ok();
}

Status ScenarioRunner::Frames(Args args) {
    int count = 0;
    if (args.size() != 1 || !platform::detail::ParseArg(args[0], count) || count < 0) {
        return Status::Error("usage: frames N (a whole number >= 0)");
    }
    // A count of 0 passes without a step, even after the game has quit.
    for (int i = 0; i < count; ++i) {
        if (Status stepped = Step(); !stepped) {
            return stepped;
        }
    }
    return Status::Ok();
}

Status ScenarioRunner::Click(Args args) {
    if (args.size() != 1) {
        return Status::Error("usage: click OBJECT");
    }
    const std::string& name = args[0];
    platform::Button* button = nullptr;
    bool named = false;
    bool shown = false;
    // Takes the first shown object of that name that has a Button. Hidden ones and shown ones
    // without a Button are passed over, but named and shown remember them, so the error below can
    // say how far the search came.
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
        return Status::Error(!named ? fmt::format("expected an object {} to click, but there is none", Quoted(name))
                             : !shown
                                 ? fmt::format("expected {} to be shown to click it, but it is hidden", Quoted(name))
                                 : fmt::format("expected {} to have a Button, but it has none", Quoted(name)));
    }
    // Checked only on the button that was found; the search does not go on to another of the same
    // name. A player could not press a disabled button, so the script must not either.
    if (!button->IsEnabled()) {
        return Status::Error(fmt::format("expected the button {} to be enabled, but it is disabled", Quoted(name)));
    }
    if (!button->interactable) {
        return Status::Error(fmt::format("expected the button {} to be interactable, but it is not", Quoted(name)));
    }
    if (const Status clicked = button->Click(); !clicked) {
        return Status::Error(fmt::format("clicking {} failed: {}", Quoted(name), clicked.Message()));
    }
    return Status::Ok();
}

Status ScenarioRunner::Call(Args args) {
    // With no arguments dot is npos, and the test below ends at its first part, before args[0] is
    // touched. The first dot splits the name, and both sides must have text: ".Fire" and "Door."
    // are refused.
    const std::size_t dot = args.empty() ? std::string::npos : args[0].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == args[0].size()) {
        return Status::Error("usage: call Type.Operation [ARGS...]");
    }
    const std::string typeName = args[0].substr(0, dot);
    const std::string operation = args[0].substr(dot + 1);
    // The type and its handler are looked up before any object, so a misspelt name is reported as
    // such and not as a missing object.
    const platform::ComponentType* type = m_engine->GetRegistry().Find(typeName);
    if (type == nullptr) {
        return Status::Error(fmt::format("unknown component type {}", Quoted(typeName)));
    }
    const platform::ComponentHandler* handler = type->FindHandler(operation);
    if (handler == nullptr) {
        std::string known;
        for (const platform::ComponentHandler& each : type->Handlers) {
            known += known.empty() ? each.Name : ", " + each.Name;
        }
        return Status::Error(fmt::format("{} has no handler {} (handlers: {})", typeName, Quoted(operation),
                                         known.empty() ? "none" : known));
    }
    platform::Component* target = nullptr;
    // The first shown and enabled component of exactly this type gets the call, with the active
    // scene searched before the persistent one. Others of the type are left alone.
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
        return Status::Error(
            fmt::format("expected an active {} to call {} on, but there is none", typeName, operation));
    }
    if (const Status called = handler->Call(*target, args.subspan(1)); !called) {
        // The handler's message follows straight after the name, so it has to read as the rest of
        // that sentence.
        return Status::Error(fmt::format("{}.{} {}", typeName, operation, called.Message()));
    }
    return Status::Ok();
}

Status ScenarioRunner::PlayerOrder(const std::string& command, Args args) {
    // Each order is the handler of the same meaning on the player's controller (on foot) or on its
    // car's controls, so scenarios and button bindings drive the player alike.
    struct Order {
        const char* Command;
        const char* Handler; // Component.Operation
        std::size_t Arity;
        const char* Usage;
    };
    static constexpr Order kOrders[] = {
        {"move-to", "ThirdPersonController.MoveTo", 3, "usage: move-to X Y Z"},
        {"aim", "ThirdPersonController.AimAt", 3, "usage: aim X Y Z"},
        {"fire", "ThirdPersonController.Fire", 0, "usage: fire"},
        {"equip", "ThirdPersonController.Equip", 1, "usage: equip N (an inventory entry, from 0)"},
        {"drive", "CarUserControl.Drive", 2, "usage: drive THROTTLE STEER (each -1 to 1)"},
        {"brake", "CarUserControl.Brake", 0, "usage: brake"},
    };
    // A new order needs a row in this table and its word in RunCommand's condition; with the row
    // alone RunCommand never gets here.
    for (const Order& order : kOrders) {
        if (command != order.Command) {
            continue;
        }
        // The count is checked here, ahead of Call, so the error shows the usage of the short
        // command and not that of the handler behind it.
        if (args.size() != order.Arity) {
            return Status::Error(order.Usage);
        }
        // Builds the words of a "call" line: "move-to 1 0 2" becomes ThirdPersonController.MoveTo
        // 1 0 2. Call only views these strings, and the vector outlives it.
        std::vector<std::string> call{order.Handler};
        call.insert(call.end(), args.begin(), args.end());
        return Call(call);
    }
    return Status::Error(fmt::format("unknown player order {}", Quoted(command)));
}

const SceneObject* ScenarioRunner::FindNamedObject(const std::string& name) const {
    const SceneObject* found = nullptr;
    // Keeps the first object of the name until a shown one turns up, which ends the search. The
    // result may therefore be hidden, and it is null when no object has the name; callers have to
    // test for both where it matters.
    ForEachLoadedObject(*m_engine, [&](SceneObject& object) {
        if (object.GetName() == name && (found == nullptr || object.IsShownInHierarchy())) {
            found = &object;
            return !object.IsShownInHierarchy();
        }
        return true;
    });
    return found;
}

Status ScenarioRunner::AimAtObject(Args args) {
    // Characters that move (the AI's) are aimed at where they stand now, at a height a crouching character still has,
    // unless told otherwise; the aim stays on that point as `aim` does.
    constexpr const char* kUsage = "usage: aim-at OBJECT [HEIGHT] (metres above the object's position; 0.8)";
    float height = 0.8f;
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !platform::detail::ParseArg(args[1], height))) {
        return Status::Error(kUsage);
    }
    const SceneObject* found = FindNamedObject(args[0]);
    // FindNamedObject falls back to a hidden object, so being shown is tested again here.
    if (found == nullptr || !found->IsShownInHierarchy()) {
        return Status::Error(fmt::format("expected a shown object {} to aim at, but there is none", Quoted(args[0])));
    }
    const glm::vec3 point = found->GetTransform().GetPosition() + glm::vec3(0.0f, height, 0.0f);
    // The point goes through text because PlayerOrder takes script words. fmt writes a float with
    // enough digits to read back as the same value, so nothing is lost. An object at height 1 is
    // aimed at 1.8 by default.
    const std::vector<std::string> coordinates{fmt::format("{}", point.x), fmt::format("{}", point.y),
                                               fmt::format("{}", point.z)};
    return PlayerOrder("aim", coordinates);
}

Status ScenarioRunner::Drag(Args args) {
    float dx = 0.0f;
    float dy = 0.0f;
    if (args.size() != 2 || !platform::detail::ParseArg(args[0], dx) || !platform::detail::ParseArg(args[1], dy)) {
        return Status::Error("usage: drag DX DY (pixels)");
    }
    // One finger moving by (DX, DY) during the next frame, in the middle of the screen.
    platform::Touch touch;
    touch.Phase = platform::TouchPhase::Moved;
    // The position is where the finger ends up, so it includes the movement: "drag 50 -20" gives
    // position (450, 280) and movement (50, -20).
    touch.Position = glm::vec2(400.0f + dx, 300.0f + dy);
    touch.DeltaPosition = glm::vec2(dx, dy);
    m_engine->GetInput().QueueTouch(touch);
    return Status::Ok();
}

Status ScenarioRunner::Pref(Args args) {
    platform::PrefStore& prefs = m_engine->GetPrefs();
    const std::string sub = args.empty() ? std::string() : args[0];
    // Deleting takes one word less than the other forms, so it is handled before the check for
    // three words.
    if (sub == "delete" && args.size() == 2) {
        prefs.DeleteKey(args[1]);
        return Status::Ok();
    }
    // From here on args[1] and args[2] exist. A "delete" with one word too many passes this test,
    // matches none of the forms below and gets the usage at the end.
    if (args.size() != 3) {
        return Status::Error("usage: pref set|set-float|set-string KEY VALUE, or pref delete KEY");
    }
    // Each form writes its own kind of value, and the kind matters later: ExpectPref compares by
    // value only for a stored float. "pref set" therefore refuses 0.5 instead of storing it as
    // something else.
    if (sub == "set") {
        int value = 0;
        if (!platform::detail::ParseArg(args[2], value)) {
            return Status::Error(fmt::format("pref set needs a whole number, got {}", Quoted(args[2])));
        }
        prefs.SetInt(args[1], value);
        return Status::Ok();
    }
    if (sub == "set-float") {
        float value = 0.0f;
        if (!platform::detail::ParseArg(args[2], value)) {
            return Status::Error(fmt::format("pref set-float needs a number, got {}", Quoted(args[2])));
        }
        prefs.SetFloat(args[1], value);
        return Status::Ok();
    }
    if (sub == "set-string") {
        prefs.SetString(args[1], args[2]);
        return Status::Ok();
    }
    return Status::Error("usage: pref set|set-float|set-string KEY VALUE, or pref delete KEY");
}

Status ScenarioRunner::Expect(Args args) {
    const std::string what = args.empty() ? std::string() : args[0];
    const platform::Log& log = m_engine->GetLog();
    // The number of words is part of the condition, so a form with too few or too many words
    // matches no branch and ends at the usage below. The forms with a method of their own check
    // their words there.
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
            return Status::Error(fmt::format("expected the log line {}, but it was not written ({} lines so far{})",
                                             Quoted(args[1]), log.Lines().size(),
                                             similar.empty() ? "" : "; similar: " + Quoted(similar)));
        }
        if (what == "no-log" && present) {
            return Status::Error(fmt::format("expected no log line {}, but it was written", Quoted(args[1])));
        }
        return Status::Ok();
    }
    if (what == "log-count" && args.size() == 3) {
        // How often a line was written: "once per launch" needs more than presence.
        int expected = 0;
        if (!platform::detail::ParseArg(args[2], expected) || expected < 0) {
            return Status::Error(fmt::format("expect log-count needs a whole number >= 0, got {}", Quoted(args[2])));
        }
        const auto& lines = log.Lines();
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&](const platform::LogLine& line) { return line.Text == args[1]; });
        // Only lines equal to the text count; a longer line that contains it does not. A count of
        // 0 is allowed and means the line must not have been written.
        if (count != expected) {
            return Status::Error(fmt::format("expected the log line {} {} time(s), but it was written {} time(s)",
                                             Quoted(args[1]), expected, count));
        }
        return Status::Ok();
    }
    if (what == "pref" || what == "no-pref") {
        return ExpectPref(args);
    }
    if (what == "scene" && args.size() == 2) {
        const std::string& active = m_engine->GetActiveScene().GetName();
        if (active != args[1]) {
            return Status::Error(
                fmt::format("expected the scene {}, but {} is active", Quoted(args[1]), Quoted(active)));
        }
        return Status::Ok();
    }
    if (what == "shown") {
        return ExpectActive(args);
    }
    if (what == "text") {
        return ExpectText(args);
    }
    if (what == "position") {
        return ExpectPosition(args);
    }
    if (what == "texture") {
        return ExpectTexture(args);
    }
    if (what == "timescale" && args.size() == 2) {
        float expected = 0.0f;
        if (!platform::detail::ParseArg(args[1], expected)) {
            return Status::Error(fmt::format("expect timescale needs a number, got {}", Quoted(args[1])));
        }
        const float scale = m_engine->GetTime().GetTimeScale();
        // Written as a negated "within" so that a NaN scale fails instead of passing. The margin
        // absorbs float rounding for common scales; from 16 upwards neighbouring floats lie
        // further apart than 1e-6, so there only the exact value matches.
        if (!(std::fabs(scale - expected) <= 1e-6f)) {
            return Status::Error(fmt::format("expected the time scale {}, but it is {}", expected, scale));
        }
        return Status::Ok();
    }
    return Status::Error("usage: expect log|no-log \"TEXT\", expect log-count \"TEXT\" N, expect pref KEY = VALUE, "
                         "expect no-pref KEY, expect scene NAME, "
                         "expect shown OBJECT true|false, expect timescale VALUE, expect text OBJECT \"TEXT\", "
                         "expect position OBJECT X Y Z [TOLERANCE], expect texture OBJECT PATH");
}

Status ScenarioRunner::ExpectPref(Args args) {
    const platform::PrefStore& prefs = m_engine->GetPrefs();
    // Expect has already seen "pref" or "no-pref" in args[0], so reading it needs no size check.
    if (args[0] == "no-pref") {
        if (args.size() != 2) {
            return Status::Error("usage: expect no-pref KEY");
        }
        const std::optional<std::string> stored = StoredText(prefs, args[1]);
        if (stored) {
            return Status::Error(
                fmt::format("expected no stored {}, but it holds {}", Quoted(args[1]), Quoted(*stored)));
        }
        return Status::Ok();
    }
    // The equals sign must be a word of its own: "coins=5" arrives as one word and gets the usage.
    if (args.size() != 4 || args[2] != "=") {
        return Status::Error("usage: expect pref KEY = VALUE");
    }
    const std::optional<std::string> stored = StoredText(prefs, args[1]);
    if (!stored) {
        return Status::Error(
            fmt::format("expected {} = {}, but the key is not stored", Quoted(args[1]), Quoted(args[3])));
    }
    // The text form is compared first, whatever the kind, so a stored number 5 and a stored text 5
    // both match 5. For a whole number this is the only way to match, so 05 does not find a stored
    // 5.
    if (*stored == args[3]) {
        return Status::Ok();
    }
    // Floats also match by value, so "0.50" finds a stored 0.5.
    float expected = 0.0f;
    // Two different defaults give the same answer only when a float is stored. Without this test
    // the default returned for another kind could equal the expected number and pass by accident.
    if (prefs.GetFloat(args[1], 0.0f) == prefs.GetFloat(args[1], 1.0f) &&
        platform::detail::ParseArg(args[3], expected) && expected == prefs.GetFloat(args[1])) {
        return Status::Ok();
    }
    return Status::Error(
        fmt::format("expected {} = {}, but it holds {}", Quoted(args[1]), Quoted(args[3]), Quoted(*stored)));
}

Status ScenarioRunner::ExpectActive(Args args) {
    bool expected = false;
    if (args.size() != 3 || (args[2] != "true" && args[2] != "false")) {
        return Status::Error("usage: expect shown OBJECT true|false");
    }
    expected = args[2] == "true";
    bool named = false;
    bool active = false;
    // One shown object of the name is enough to count as shown, and it ends the search. "false"
    // therefore holds only when all loaded objects of that name are hidden.
    ForEachLoadedObject(*m_engine, [&](SceneObject& object) {
        if (object.GetName() == args[1]) {
            named = true;
            active = object.IsShownInHierarchy();
        }
        return !active;
    });
    // A missing object fails for "false" as well, so a misspelt name cannot pass as hidden. An
    // object that is being destroyed is skipped by the walk and counts as missing.
    if (!named) {
        return Status::Error(fmt::format("expected an object {}, but there is none", Quoted(args[1])));
    }
    if (active != expected) {
        return Status::Error(fmt::format("expected {} to be {}, but it is {}", Quoted(args[1]),
                                         expected ? "shown" : "hidden", active ? "shown" : "hidden"));
    }
    return Status::Ok();
}

Status ScenarioRunner::ExpectText(Args args) {
    if (args.size() != 3) {
        return Status::Error("usage: expect text OBJECT \"TEXT\"");
    }
    // A shown label is preferred, but a hidden one is read when there is no other, so this check
    // does not prove that the text is visible.
    const Result<const platform::Text*> found = FindNamedWith<platform::Text>(*m_engine, args[1]);
    if (!found) {
        return found.GetStatus();
    }
    const platform::Text* label = found.Value();
    // The whole text must match, including case and spaces.
    if (label->text != args[2]) {
        return Status::Error(fmt::format("expected {} to show {}, but it shows {}", Quoted(args[1]), Quoted(args[2]),
                                         Quoted(label->text)));
    }
    return Status::Ok();
}

Status ScenarioRunner::ExpectPosition(Args args) {
    static constexpr float kDefaultTolerance = 0.05f;
    constexpr const char* kUsage = "usage: expect position OBJECT X Y Z [TOLERANCE] (world position, metres)";
    if (args.size() != 5 && args.size() != 6) {
        return Status::Error(kUsage);
    }
    glm::vec3 expected{0.0f};
    float tolerance = kDefaultTolerance;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The coordinates are words 2 to 4 of the line, after "position" and the object's name.
        if (!platform::detail::ParseArg(args[2 + axis], expected[static_cast<glm::length_t>(axis)])) {
            return Status::Error(kUsage);
        }
    }
    if (args.size() == 6 && (!platform::detail::ParseArg(args[5], tolerance) || tolerance < 0.0f)) {
        return Status::Error(kUsage);
    }
    const SceneObject* found = FindNamedObject(args[1]);
    // A hidden object is accepted here, unlike in aim-at, since its position can still be checked.
    if (found == nullptr) {
        return Status::Error(fmt::format("expected an object {}, but there is none", Quoted(args[1])));
    }
    const glm::vec3 position = found->GetTransform().GetPosition();
    // The tolerance is a straight-line distance, not a limit per axis. Being off by 0.04 on all
    // three axes is about 0.069 away and fails the default of 0.05.
    if (glm::distance(position, expected) > tolerance) {
        return Status::Error(fmt::format("expected {} within {} of ({}, {}, {}), but it is at ({:.3f}, {:.3f}, {:.3f})",
                                         Quoted(args[1]), tolerance, expected.x, expected.y, expected.z, position.x,
                                         position.y, position.z));
    }
    return Status::Ok();
}

Status ScenarioRunner::ExpectTexture(Args args) {
    if (args.size() != 3) {
        return Status::Error("usage: expect texture OBJECT PATH (the resource path of its renderer's main texture)");
    }
    const Result<const platform::Renderer*> found = FindNamedWith<platform::Renderer>(*m_engine, args[1]);
    if (!found) {
        return found.GetStatus();
    }
    const platform::Renderer* renderer = found.Value();
    // The shared slot holds the renderer's own material once it has one, so reading it changes nothing.
    const platform::Material* material = renderer->baseMaterial.Get();
    // A renderer without a material and a material without a texture both end as null, and both
    // are reported as "no texture". That text has no quotes, so it cannot be mistaken for a path.
    const platform::Texture* texture = material == nullptr ? nullptr : material->GetMainTexture().Get();
    const std::string worn = texture == nullptr ? std::string("no texture") : Quoted(texture->GetPath());
    if (texture == nullptr || texture->GetPath() != args[2]) {
        return Status::Error(
            fmt::format("expected {} to wear {}, but it wears {}", Quoted(args[1]), Quoted(args[2]), worn));
    }
    return Status::Ok();
}

Status ScenarioRunner::Service(Args args) {
    if (args.size() != 2) {
        return Status::Error(
            "usage: service KEY VALUE (e.g. service network down, service ads.interstitial.error \"\")");
    }
    // Set gives one answer for an unknown key and for a value it does not take, so the message has
    // to name both.
    if (!platform::OutsideServices::Ensure(*m_engine).Set(args[0], args[1])) {
        // The value stays out of the message: it may be a push token.
        return Status::Error(fmt::format("service {}: not a known setting, or not a value it takes", args[0]));
    }
    return Status::Ok();
}

Status ScenarioRunner::Services(Args args) {
    if (args.size() != 1) {
        return Status::Error("usage: services FILE");
    }
    // Resolved like a screenshot's file name, so a scenario and its service file can be moved
    // together. The error shows the name as the script wrote it, without the folder.
    const std::filesystem::path file = m_folder / args[0];
    if (const Status loaded = platform::OutsideServices::Ensure(*m_engine).LoadFile(file); !loaded) {
        return Status::Error(fmt::format("services {}: {}", Quoted(args[0]), loaded.Message()));
    }
    return Status::Ok();
}

} // namespace kestrel::app
