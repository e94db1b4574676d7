#pragma once
// ScalarProgram: the compiled form of one expression node whose whole tree is pure arithmetic,
// clamping, logic and comparisons over Float and Boolean constants, variables and built-ins. The
// tree is flattened into a short list of instructions, each writing one number: the leaves load,
// the nodes combine earlier numbers by the rules of their classes. A shared subtree is computed
// once per run.
//
// Interpreted, every node of such a tree costs a lookup, a depth check, a virtual call and an
// 80-byte result record; here a node is one switch case over floats. Each slot's type is known
// when the program is made (the leaves' types are checked as they load), so a slot is only its
// x: that is all a Float or Boolean operand gives any of these classes, and the classes' results
// are values of x alone (the compiler keeps a Divide or a Conditional that would pass a whole
// stored value on from the root). Nothing in the tree has an effect (no saves, no draws, no
// world reads), so computing every slot, where the interpreter skips the branches a Conditional
// or an And does not take, gives the same value.
//
// A run declines (and the node is interpreted) when it cannot give exactly what the interpreter
// gives: a variable's value is not of the type the program was made for, or is itself a
// reference, or the evaluation is so deep that the depth limit would cut the tree.

#include "ai/model/Value.h"
#include "ai/model/ValueType.h"
#include "ai/runtime/CompiledExpressions.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::ai {

// What one instruction does: the two loading leaves, then one code per compiled class.
enum class ScalarCode : std::uint8_t {
    Stored,
    Builtin,
    Add,
    Subtract,
    Multiply,
    Divide,
    Inc,
    Dec,
    Average,
    Min,
    Max,
    Clamp,
    And,
    Or,
    Xor,
    Not,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    Conditional,
    // The same classes over exactly two operands (most nodes have two): no operand loop.
    AddPair,
    SubtractPair,
    MultiplyPair,
    DividePair,
    AveragePair,
    MinPair,
    MaxPair,
    AndPair,
    OrPair,
    XorPair,
    EqualPair,
    NotEqualPair,
    GreaterPair,
    GreaterEqualPair,
    LessPair,
    LessEqualPair,
};

// The two-operand form of code; code itself when it has none.
[[nodiscard]] ScalarCode PairFormOf(ScalarCode code) noexcept;

// One instruction, writing slot Slot. Stored reads the state's value of identifier Id, which
// must be of type Type; Builtin reads the state's built-in Id. The others combine Count operand
// slots: the first three in Near, more from First in the program's operand list. (Add, Subtract,
// Multiply and Average list only their Float operands, the ones they add up; Equal and NotEqual
// compare operands of type Type.) Constants are no instructions: their slots hold them.
struct ScalarInstruction {
    ScalarCode Code = ScalarCode::Stored;
    ValueType Type = ValueType::Float;
    std::uint16_t Slot = 0;
    std::uint16_t Count = 0;
    std::array<std::uint16_t, 3> Near{};
    // Bit k set: Near[k] is the slot of the instruction just before (whose value is at hand).
    std::uint8_t FromLast = 0;
    std::uint32_t First = 0;
    std::int32_t Id = 0;
};

class ScalarProgram final : public CompiledExpression {
public:
    // Slots a program may use; a larger tree is not compiled.
    static constexpr std::size_t kMaxSlots = 128;

    // slots holds every slot, the constants' numbers in theirs; code writes the others in
    // evaluation order (every operand slot before its user). The value is slot root as a fresh
    // value of type; nesting is the number of expression levels below the root.
    ScalarProgram(std::vector<float> slots, std::vector<ScalarInstruction> code, std::vector<std::uint16_t> operands,
                  std::uint16_t root, ValueType type, int nesting);

    bool Run(State& state, int depth, Value& result) const override;

private:
    // Written by every run. A run calls nothing that evaluates an expression (it reads stored
    // values and built-ins only) and the states run on the main thread, so no other run of the
    // program (for this state or another running the same brain) can start while one is going
    // on: the slots need not be made per run, and the constants stay in place.
    mutable std::vector<float> m_slots;
    std::vector<ScalarInstruction> m_code;
    std::vector<std::uint16_t> m_operands;
    std::uint16_t m_root;
    ValueType m_type;
    int m_nesting;
};

} // namespace kestrel::ai
