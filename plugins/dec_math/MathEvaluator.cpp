/*
 * Turns a math list item into a value. Parse sorts the item's characters into operand and operator
 * slots, PlanOf replaces the operator texts by codes and notes which operands are present, and
 * evaluatePlan applies the steps in a fixed order: first pair, second pair, third operand, outer
 * operand. Each operator goes through applyOp, which yields value and status and, if wanted, the
 * width. Nothing is kept between calls, so one plan can be evaluated again over new operand
 * values.
 */
#include "plugins/dec_math/MathEvaluator.h"

#include <algorithm>

namespace MathEval {

// This order differs from that of Op (XOR comes before OR here, after it there), so an index into
// this table must not be cast to Op; opOf works from the text.
const char *const kOperators[kOperatorCount] = {"+",   "-",   "x",    "/",   "AND", "XOR",
                                                "OR",  "NAND", "NOR", "XNOR", "<<", ">>"};
// The position is the index that Holds takes, so both must change together.
const char *const kConditions[kConditionCount] = {">", ">=", "=", "<", "<="};

namespace {

constexpr size_t kNameRoom = 31, kOperatorRoom = 7, kItemRoom = 255;

void put(std::string &slot, char c, size_t room)
{
    // Characters past the room are dropped without an error: a 40-character name keeps its first
    // 31.
    if (slot.size() < room)
        slot.push_back(c);
}

// 2^w - 1 for w 0..64, in 128 bits so that M(64) + 1 does not wrap.
unsigned __int128 ones(int w)
{
    return (static_cast<unsigned __int128>(1) << std::clamp(w, 0, 64)) - 1;
}

enum class Op { Add, Sub, Mul, Div, And, Or, Xor, Nand, Nor, Xnor, Shl, Shr, Unknown };

// Only the first one or two characters decide, and case counts: "x" multiplies, while "X" needs an
// 'O' or 'N' after it.
Op opOf(const std::string &op)
{
    if (op.empty())
        return Op::Unknown;
    const char c = op[0], d = op.size() > 1 ? op[1] : '\0';
    switch (c) {
    case '+': return Op::Add;
    case '-': return Op::Sub;
    case 'x': return Op::Mul;
    case '/': return Op::Div;
    case 'A': return Op::And;
    case 'O': return Op::Or;
    case 'X': return d == 'O' ? Op::Xor : d == 'N' ? Op::Xnor : Op::Unknown;
    case 'N': return d == 'A' ? Op::Nand : d == 'O' ? Op::Nor : Op::Unknown;
    case '<': return Op::Shl;
    case '>': return Op::Shr;
    default: return Op::Unknown;
    }
}

uint64_t rotl(uint64_t a, uint64_t n)
{
    n %= 64;
    // Zero is split off because shifting a 64-bit value by 64 is undefined.
    return n == 0 ? a : (a << n | a >> (64 - n));
}

uint64_t rotr(uint64_t a, uint64_t n)
{
    n %= 64;
    return n == 0 ? a : (a >> n | a << (64 - n));
}

// A 65-bit rotation (the value and a carry that starts at 0), n steps.
uint64_t rotlCarry(uint64_t a, uint64_t n)
{
    uint64_t carry = 0;
    // The carry makes the cycle 65 steps long. With only the top bit set, one step moves it into
    // the carry and gives 0, and a second step brings it back as 1.
    for (n %= 65; n > 0; --n) {
        const uint64_t top = a >> 63;
        a = a << 1 | carry;
        carry = top;
    }
    return a;
}

uint64_t rotrCarry(uint64_t a, uint64_t n)
{
    uint64_t carry = 0;
    for (n %= 65; n > 0; --n) {
        const uint64_t low = a & 1;
        a = carry << 63 | a >> 1;
        carry = low;
    }
    return a;
}

// The width comes from the operand widths alone, never from their values. Two 8-bit operands give
// 9 bits for an addition and 16 for a product. For shifts the largest count that wb bits can hold
// decides: in mode 0, 8 bits shifted left by a 3-bit count give 11, since 7 is within 64 - 8, but
// a 6-bit count can reach 63 and gives 64.
int widthOf(Op op, int wa, int wb, uint32_t mode)
{
    const int big = std::max(wa, wb);
    int w = 0;
    switch (op) {
    case Op::Add: w = big >= 64 ? 64 : big + 1; break;
    case Op::Sub: w = wa < wb ? 64 : wa; break;
    case Op::Mul: w = wa + wb; break;
    case Op::Div: w = wb == 64 ? 64 : wa; break;
    case Op::And: case Op::Or: case Op::Xor: case Op::Nand: case Op::Nor: case Op::Xnor: w = big; break;
    case Op::Shl:
        if (mode == 3)
            w = ones(wb) + 1 > static_cast<unsigned __int128>(wa) ? 64 : wa + wb;
        else
            w = ones(wb) > static_cast<unsigned __int128>(64 - std::min(wa, 64)) ? 64 : wa + wb;
        break;
    case Op::Shr:
        if (mode == 2)
            w = ones(wb) > static_cast<unsigned __int128>(wa) ? 64 : wa;
        else if (mode == 3)
            w = ones(wb) + 1 > static_cast<unsigned __int128>(wa) ? 64 : wa;
        else
            w = wa;
        break;
    case Op::Unknown: w = 0; break;
    }
    // A 64-bit result has no more than 64 bits to show.
    return std::clamp(w, 0, 64);
}

} // namespace

// Without parentheses the item is read left to right with no precedence: "A + B x C" fills l1, r1
// and t and means (A + B) x C. In "(A + B) x (C - D)" the second group fills l2 and r2, and the x
// goes to opOuter.
Slots Parse(const std::string &whole)
{
    std::string item = whole.substr(0, kItemRoom);
    while (!item.empty() && (item.back() == '\n' || item.back() == '\r'))
        item.pop_back();
    Slots s;
    const size_t n = item.size();
    int depth = 0, blanks = 0;
    bool isOperator = false, noMoreGroups = false;
    bool rightGroup = false, fourthPair = false, innerGroup = false, innerOperator = false;
    const bool startsWithGroup = n > 0 && item[0] == '(';
    auto follows = [&](size_t i, char c) { return item.find(c, i + 1) != std::string::npos; };
    auto pair1 = [&](char c) { put(noMoreGroups ? s.r1 : s.l1, c, kNameRoom); };
    for (size_t i = 0; i < n; ++i) {
        const char c = item[i];
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            // A group has closed at the outer level and another opens later, so what comes next
            // inside parentheses belongs to the second pair.
            if (depth == 0 && follows(i, '('))
                rightGroup = true;
            continue;
        }
        if (c == ' ') {
            // Each blank flips between operand and operator, so tokens must be set apart by
            // exactly one blank; the running count also tells which operand or operator is being
            // read.
            isOperator = !isOperator;
            ++blanks;
            // From here on pair1 fills r1 instead of l1. In "C - (A + B)" this holds off while a
            // '(' is still ahead, so that A lands in l1.
            noMoreGroups = startsWithGroup || !follows(i, '(');
            if (blanks == 6 && rightGroup)
                fourthPair = true;
            continue;
        }
        if (depth >= 2) {
            if (isOperator) {
                put(s.opFirst, c, kOperatorRoom);
                innerOperator = true;
            } else {
                pair1(c);
                innerGroup = true;
            }
        } else if (depth == 1) {
            if (isOperator)
                put(rightGroup ? s.opSecond : innerOperator ? s.opThird : s.opFirst, c, kOperatorRoom);
            else if (rightGroup)
                put(fourthPair ? s.r2 : s.l2, c, kNameRoom);
            else if (innerGroup)
                put(s.t, c, kNameRoom);
            else
                pair1(c);
        } else if (follows(i, ')')) {
            if (isOperator) {
                put(s.opOuter, c, kOperatorRoom);
            } else {
                if (s.f.empty() && i == 0)
                    s.fFirst = true;
                put(s.f, c, kNameRoom);
            }
        } else if (isOperator) {
            if (blanks == 1)
                put(s.opFirst, c, kOperatorRoom);
            else if (blanks == 3)
                put(s.opThird, c, kOperatorRoom);
            else if (blanks == 5)
                put(s.opOuter, c, kOperatorRoom);
        } else {
            if (blanks == 0 || blanks == 2)
                pair1(c);
            else if (blanks == 4)
                put(s.t, c, kNameRoom);
            else if (blanks == 6)
                put(s.f, c, kNameRoom);
        }
    }
    return s;
}

namespace {

// Apply over an operator already looked up; without kWidth the result's width is left 0.
template <bool kWidth = true>
inline Result applyOp(Op op, const Value &va, const Value &vb, uint32_t mode, const Value &running)
{
    const int64_t a = va.value, b = vb.value;
    const uint64_t ua = uint64_t(a), ub = uint64_t(b);
    Result r;
    if (kWidth)
        r.width = widthOf(op, va.width, vb.width, mode);
    int64_t out = 0;
    switch (op) {
    case Op::Add:
        // An addition can only overflow when both signs agree, so the sign of b alone gives the
        // direction.
        if (__builtin_add_overflow(a, b, &out)) {
            r.status = b > 0 ? Status::Overflow : Status::Underflow;
            out = 0;
        }
        break;
    case Op::Sub:
        if (__builtin_sub_overflow(a, b, &out)) {
            r.status = b < 0 ? Status::Overflow : Status::Underflow;
            out = 0;
        }
        break;
    case Op::Mul:
        if (__builtin_mul_overflow(a, b, &out)) {
            r.status = (a < 0) == (b < 0) ? Status::Overflow : Status::Underflow;
            out = 0;
        }
        break;
    case Op::Div:
        // The quotient of INT64_MIN and -1 would be 2^63, which does not fit, and the division
        // itself is undefined.
        if (b == 0)
            r.status = Status::DivByZero;
        else if (a == INT64_MIN && b == -1)
            r.status = Status::Overflow;
        else
            out = a / b;
        break;
    case Op::And: out = int64_t(ua & ub); break;
    case Op::Or: out = int64_t(ua | ub); break;
    case Op::Xor: out = int64_t(ua ^ ub); break;
    case Op::Nand: out = int64_t(~(ua & ub)); break;
    case Op::Nor: out = int64_t(~(ua | ub)); break;
    case Op::Xnor: out = int64_t(~(ua ^ ub)); break;
    case Op::Shl:
        if (mode == 2)
            out = int64_t(rotl(ua, ub));
        else if (mode == 3)
            out = int64_t(rotlCarry(ua, ub));
        else
            out = ub < 64 ? int64_t(ua << ub) : 0;
        break;
    case Op::Shr:
        if (mode == 0)
            out = ub < 64 ? (a >> ub) : (a < 0 ? INT64_MIN : 0);
        else if (mode == 2)
            out = int64_t(rotr(ua, ub));
        else if (mode == 3)
            out = int64_t(rotrCarry(ua, ub));
        else
            out = ub < 64 ? int64_t(ua >> ub) : 0;
        break;
    case Op::Unknown:
        out = running.value;
        if (kWidth)
            r.width = running.width;
        break;
    }
    r.value = out;
    return r;
}

} // namespace

Result Apply(const std::string &opText, const Value &va, const Value &vb, uint32_t mode, const Value &running)
{
    return applyOp(opOf(opText), va, vb, mode, running);
}

Plan PlanOf(const Slots &s)
{
    Plan p;
    // Op is local to this source, so the plan carries its values as plain bytes and evaluatePlan
    // casts them back.
    p.first = uint8_t(opOf(s.opFirst));
    p.second = uint8_t(opOf(s.opSecond));
    p.third = uint8_t(opOf(s.opThird));
    p.outer = uint8_t(opOf(s.opOuter));
    // A pair counts only with both names; one name alone is not applied.
    p.pair1 = !s.l1.empty() && !s.r1.empty();
    p.pair2 = !s.l2.empty() && !s.r2.empty();
    p.t = !s.t.empty();
    p.f = !s.f.empty();
    p.fFirst = s.fFirst;
    return p;
}

namespace {

template <bool kWidth>
Result evaluatePlan(const Plan &p, const Value (&v)[kOperands], uint32_t mode)
{
    Result r;
    Value run; // the running result: 0 until the first pair is applied
    auto step = [&](uint8_t op, const Value &a, const Value &b) {
        // Each step replaces r, so the status returned is that of the last step.
        r = applyOp<kWidth>(Op(op), a, b, mode, run);
        run = Value{r.value, r.width};
    };
    if (p.pair1)
        step(p.first, v[kL1], v[kR1]);
    if (p.pair2) {
        // The second pair is worked out on its own before joining the running result: with 7 + 1
        // on the left and 5 - 2 on the right, an outer x gives 8 x 3 = 24.
        const Result second = applyOp<kWidth>(Op(p.second), v[kL2], v[kR2], mode, Value{});
        step(p.outer, run, Value{second.value, second.width});
    }
    if (p.t)
        step(p.third, run, v[kT]);
    if (p.f) {
        // The side matters for operators such as - and /: "C - (A + B)" with 10, 2 and 3 is 10 - 5
        // = 5, not 5 - 10.
        if (p.fFirst)
            step(p.outer, v[kF], run);
        else
            step(p.outer, run, v[kF]);
    }
    return r;
}

} // namespace

Result Evaluate(const Plan &p, const Value (&v)[kOperands], uint32_t mode)
{
    return evaluatePlan<true>(p, v, mode);
}

Result EvaluateValue(const Plan &p, const Value (&v)[kOperands], uint32_t mode)
{
    // Leaving the widths at 0 cannot change the value, because applyOp uses them for nothing but
    // the result's width.
    return evaluatePlan<false>(p, v, mode);
}

Result Evaluate(const Slots &s, const Value (&v)[kOperands], uint32_t mode)
{
    return Evaluate(PlanOf(s), v, mode);
}

// The comparison is signed. An index of -1, as ConditionIndexOf returns for an unknown text,
// arrives as 4294967295 and gives false.
bool Holds(uint32_t index, int64_t value, int64_t constant)
{
    switch (index) {
    case 0: return value > constant;
    case 1: return value >= constant;
    case 2: return value == constant;
    case 3: return value < constant;
    case 4: return value <= constant;
    default: return false;
    }
}

} // namespace MathEval
