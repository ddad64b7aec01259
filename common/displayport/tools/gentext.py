"""What the table generators of both programs share: C string literals, the refusal of a data
file, and writing the generated files only when all of them could be built."""

import sys


class DataError(Exception):
    pass


def c_string(text):
    """A C string literal of text (UTF-8 bytes as octal escapes), or nullptr for None."""
    if text is None:
        return "nullptr"
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        else:
            # Octal escapes: a hexadecimal escape would swallow the digits that follow.
            out.extend("\\%03o" % b for b in ch.encode("utf-8"))
    return '"' + "".join(out) + '"'


def write_outputs(tool, paths, build):
    """Runs build() -> texts, one per path; a refused data file exits with 1 and writes nothing."""
    try:
        texts = build()
    except DataError as e:
        sys.stderr.write("%s: %s\n" % (tool, e))
        return 1
    for path, text in zip(paths, texts):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0
