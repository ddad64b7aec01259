#pragma once
// The math expression: one math list item split into its operand and operator parsed, the twelve
// operators on signed 64-bit values with their status and result width, and the condition test.
// Pure functions over values; CVoMath takes the values from the capture.

#include <cstdint>
#include <string>

namespace MathEval {

// The operators in their index order (the dialog's button cycles through them).
constexpr int kOperatorCount = 12;
extern const char *const kOperators[kOperatorCount];
constexpr int kConditionCount = 5;
extern const char *const kConditions[kConditionCount];

enum class Status : uint32_t { Normal = 0x20000000, DivByZero = 0x40000000, Overflow = 0x10000000, Underflow = 0x08000000 };

// The parsed one pass over the item fills (names at most 31 characters, operators at most 7).
struct Slots {
    std::string l1, r1, opFirst;  // the innermost pair
    std::string l2, r2, opSecond; // a second parenthesised pair right of the outer operator
    std::string t, opThird;       // applied to the running result, on the right
    std::string f, opOuter;       // applied last; left operand when it stood first
    bool fFirst = false;
};

// Parses one item (a trailing line end is not part of it; at most 255 characters are read).
Slots Parse(const std::string &item);

struct Value {
    int64_t value = 0;
    int width = 0; // bits, 0..64
};

struct Result {
    int64_t value = 0;
    int width = 0;
    Status status = Status::Normal;
};

// One operator applied to a (left) and b (right); an operator text it does not know leaves
// `running` as the result with the normal status. shiftMode: 0 arithmetic, 1 logic, 2 rotate,
// 3 rotate through carry (other values shift as logic).
Result Apply(const std::string &op, const Value &a, const Value &b, uint32_t shiftMode, const Value &running);

// The operand names the parsed hold, in the order of their value table.
enum Operand { kL1, kR1, kL2, kR2, kT, kF, kOperands };

// Evaluates the parsed over the operand values (an empty slot's entry is not read).
Result Evaluate(const Slots &parsed, const Value (&values)[kOperands], uint32_t shiftMode);

// The parsed with its operators looked up once, for a walk that evaluates it at every change:
// Evaluate over a plan gives what Evaluate over its parsed gives.
struct Plan {
    uint8_t first = 0, second = 0, third = 0, outer = 0; // the operators, as Apply looks them up
    bool pair1 = false, pair2 = false, t = false, f = false, fFirst = false;
};
Plan PlanOf(const Slots &parsed);
Result Evaluate(const Plan &plan, const Value (&values)[kOperands], uint32_t shiftMode);
// Evaluate's value and status without the result's width (left 0), for a walk that takes the
// width once from the first result: the widths follow from the operands' widths alone.
Result EvaluateValue(const Plan &plan, const Value (&values)[kOperands], uint32_t shiftMode);

// The condition `index` (0 ">", 1 ">=", 2 "=", 3 "<", 4 "<=") of value against constant; other
// indexes never hold.
bool Holds(uint32_t index, int64_t value, int64_t constant);

} // namespace MathEval
