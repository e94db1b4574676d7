/*
 * Builds the editor texts of operators and calls, reads the positions of the own character and of
 * scene objects, and folds operand lists into a count or a result type. The text and type helpers
 * work through the ValueNamer and evaluate nothing, while the position and count helpers read a
 * State. A missing character or object gives the origin rather than a failure.
 */
#include "ai/expressions/ExpressionSupport.h"

#include "ai/world/Actors.h"
#include "ai/world/World.h"

namespace kestrel::ai {

std::string OperatorText(std::span<const Value> values, const ValueNamer& brain, const OperatorTexts& texts) {
    switch (values.size()) {
    case 0:
        return std::string(texts.Empty);
    case 1:
        return values[0].GetText(brain);
    case 2:
        return values[0].GetText(brain) + std::string(texts.Separator) + values[1].GetText(brain);
    default:
        return std::string(texts.Ellipsis);
    }
}

std::string CallText(std::string_view name, const Value& value, const ValueNamer& brain) {
    return std::string(name) + "(" + value.GetText(brain) + ")";
}

glm::vec3 OwnPosition(const State& state) {
    const Actor* actor = state.Actor();
    return actor != nullptr ? actor->Position() : glm::vec3(0.0f);
}

const IBaseActor* OwnCharacter(const State& state) {
    return state.Actor();
}

glm::vec3 PositionOfObject(const State& state, const ObjectRef& object) {
    return object ? state.World().Scene->GetPosition(*object) : glm::vec3(0.0f);
}

glm::vec3 TopPositionOfObject(const State& state, const ObjectRef& object, bool standing) {
    if (!object) {
        // Must come before the last line, which dereferences object without a test of its own.
        return glm::vec3(0.0f);
    }
    if (const KitRef<IBaseActor> character = state.World().Registry->Get(object)) {
        return standing ? character->StandingTopPosition() : character->TopPosition();
    }
    return state.World().Scene->GetPosition(*object);
}

Value KeepScratchArray(State& state, std::int32_t id, ArrayRef array, std::int32_t count, ValueType elementType) {
    // Stored by copy before the next line moves array away; in the other order the state would
    // keep a moved-from reference.
    state.Arrays[id] = array;
    return {std::move(array), count, elementType};
}

ValueType ArithmeticReturnType(std::span<const Value> values, const ValueNamer& brain) {
    // Float is the narrowest result, so operands Float, Vector2, Float give Vector2: a later Float
    // does not narrow it again.
    ValueType type = ValueType::Float;
    for (const Value& value : values) {
        type = WidenArithmetic(type, brain.GetValueType(value));
    }
    return type;
}

namespace {

std::int32_t CountAt(State& state, std::span<const Value> values, int depth) {
    std::int32_t count = 0;
    for (const Value& element : values) {
        const Value v = state.Dereference(element);
        if (v.Type == ValueType::Array) {
            // Operands 5, Unknown and an array of two numbers count 1 + 0 + 2 = 3. The depth limit
            // ends the walk of an array that holds itself: with one number beside the
            // self-reference it counts 16, one for each level followed.
            count += depth < detail::kMaxArrayNesting ? CountAt(state, v.Elements(), depth + 1) : 0;
        } else if (v.Type != ValueType::Unknown) {
            ++count;
        }
    }
    return count;
}

} // namespace

std::int32_t CountOperands(State& state, std::span<const Value> values) {
    return CountAt(state, values, 0);
}

} // namespace kestrel::ai
