#!/usr/bin/python3
"""An independent model of the math channel: the expression as a tree (names and parenthesised
groups), the operators in Python's unbounded integers brought back to signed 64 bits, and the
change-driven records over a table of operand values.

  math_model.py eval    <cases file>   one case per line: mode|item|name=value:width ...
                                       prints status value width per case
  math_model.py records <walk file>    line 1: mode|invert-unused|condition|constant|item
                                       then: position name=value:width ...   (one line per change)
                                       last line: end <position>
                                       prints position status high low per record, then end
"""
import sys

MIN, MAX = -(1 << 63), (1 << 63) - 1
M64 = (1 << 64) - 1
NORMAL, DIV0, OVER, UNDER = 0x20000000, 0x40000000, 0x10000000, 0x08000000


def s64(v):
    v &= M64
    return v - (1 << 64) if v >> 63 else v


def ones(w):
    return (1 << w) - 1


def width(op, wa, wb, mode):
    if op == '+':
        w = 64 if max(wa, wb) >= 64 else max(wa, wb) + 1
    elif op == '-':
        w = 64 if wa < wb else wa
    elif op == 'x':
        w = wa + wb
    elif op == '/':
        w = 64 if wb == 64 else wa
    elif op in ('AND', 'OR', 'XOR', 'NAND', 'NOR', 'XNOR'):
        w = max(wa, wb)
    elif op == '<<':
        if mode == 3:
            w = 64 if ones(wb) + 1 > wa else wa + wb
        else:
            w = 64 if ones(wb) > 64 - wa else wa + wb
    elif op == '>>':
        if mode == 2:
            w = 64 if ones(wb) > wa else wa
        elif mode == 3:
            w = 64 if ones(wb) + 1 > wa else wa
        else:
            w = wa
    else:
        w = 0
    return min(w, 64)


def rot65(a, n, left):
    # The value and its carry as one 65-bit number, carry above bit 63.
    v = a & M64
    n %= 65
    if left:
        v = ((v << n) | (v >> (65 - n))) & ((1 << 65) - 1) if n else v
    else:
        v = ((v >> n) | (v << (65 - n))) & ((1 << 65) - 1) if n else v
    return s64(v & M64)


def apply(op, a, b, mode):
    """(value, status) of a op b on signed 64-bit values."""
    ua, ub = a & M64, b & M64
    if op in ('+', '-', 'x'):
        exact = a + b if op == '+' else a - b if op == '-' else a * b
        if exact > MAX:
            return 0, OVER
        if exact < MIN:
            return 0, UNDER
        return exact, NORMAL
    if op == '/':
        if b == 0:
            return 0, DIV0
        q = abs(a) // abs(b)
        q = q if (a < 0) == (b < 0) else -q
        if q > MAX:
            return 0, OVER
        return q, NORMAL
    if op == 'AND':
        return s64(ua & ub), NORMAL
    if op == 'OR':
        return s64(ua | ub), NORMAL
    if op == 'XOR':
        return s64(ua ^ ub), NORMAL
    if op == 'NAND':
        return s64(~(ua & ub)), NORMAL
    if op == 'NOR':
        return s64(~(ua | ub)), NORMAL
    if op == 'XNOR':
        return s64(~(ua ^ ub)), NORMAL
    if op == '<<':
        if mode == 2:
            n = ub % 64
            return s64((ua << n) | (ua >> (64 - n))), NORMAL
        if mode == 3:
            return rot65(a, ub, True), NORMAL
        return (s64(ua << ub) if ub < 64 else 0), NORMAL
    if op == '>>':
        if mode == 0:
            return (a >> ub if ub < 64 else (MIN if a < 0 else 0)), NORMAL
        if mode == 2:
            n = ub % 64
            return s64((ua >> n) | (ua << (64 - n))), NORMAL
        if mode == 3:
            return rot65(a, ub, False), NORMAL
        return (s64(ua >> ub) if ub < 64 else 0), NORMAL
    raise ValueError(op)


def tokens(item):
    out = []
    for word in item.split(' '):
        while word.startswith('('):
            out.append('(')
            word = word[1:]
        closes = len(word) - len(word.rstrip(')'))
        if word.rstrip(')'):
            out.append(word.rstrip(')'))
        out.extend(')' * closes)
    return out


def parse(toks):
    """term [op term]; a term is a name or a group."""
    def term(i):
        if toks[i] == '(':
            node, i = expr(i + 1)
            return node, i + 1  # the ')'
        return ('name', toks[i]), i + 1

    def expr(i):
        left, i = term(i)
        if i < len(toks) and toks[i] != ')':
            op = toks[i]
            right, i = term(i + 1)
            return ('op', op, left, right), i
        return left, i
    return expr(0)[0]


def evaluate(node, values, mode):
    """(value, width, status); a lone name is no pair: result 0."""
    if node[0] == 'name':
        v, w = values.get(node[1], (0, 0))
        return v, w, None
    _, op, l, r = node
    a, wa, _ = evaluate(l, values, mode)
    b, wb, _ = evaluate(r, values, mode)
    v, st = apply(op, a, b, mode)
    return v, width(op, wa, wb, mode), st


def result_of(item, values, mode):
    tree = parse(tokens(item))
    if tree[0] == 'name':
        return 0, 0, NORMAL
    return evaluate(tree, values, mode)


def operand_values(fields):
    values = {}
    for f in fields:
        name, rest = f.split('=')
        v, w = rest.split(':')
        values[name] = (int(v), int(w))
    return values


def holds(index, v, c):
    return {0: v > c, 1: v >= c, 2: v == c, 3: v < c, 4: v <= c}.get(index, False)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    lines = open(path).read().splitlines()
    if kind == 'eval':
        for line in lines:
            mode, item, *fields = line.split('|')
            v, w, st = result_of(item, operand_values(fields[0].split()) if fields and fields[0] else {}, int(mode))
            print(st, v, w)
        return
    mode, _, cond, const, item = lines[0].split('|')
    mode, cond, const = int(mode), int(cond), int(const)
    last = None
    run_width = None
    used = set(tokens(item)) - {'(', ')'}
    for line in lines[1:]:
        parts = line.split()
        if parts[0] == 'end':
            print(parts[1], 0x80000000)
            break
        pos, values = int(parts[0]), operand_values(parts[1:])
        # Only the expression's own operands count as a change.
        if {k: v for k, v in values.items() if k in used} == last:
            continue
        last = {k: v for k, v in values.items() if k in used}
        v, w, st = result_of(item, values, mode)
        if run_width is None:
            run_width = w
        if st == NORMAL:
            st = NORMAL | run_width | (0x04000000 if holds(cond, v, const) else 0)
        u = v & M64
        print(pos, st, u >> 32, u & 0xFFFFFFFF)


main()
