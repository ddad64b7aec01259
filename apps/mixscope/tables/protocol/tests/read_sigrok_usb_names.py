#!/usr/bin/python3
"""Prints the USB PD message-type names and the USB packet PIDs of sigrok's decoders as JSON.

The decoder modules are read with ast and their constant dictionaries evaluated literally; they
are never imported, so nothing of them runs. Usage: read_sigrok_usb_names.py PD_PY PACKET_PY
"""
import ast
import json
import sys


def constants(path, wanted):
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), filename=path)
    found = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            if node.targets[0].id in wanted:
                found[node.targets[0].id] = ast.literal_eval(node.value)
    missing = [w for w in wanted if w not in found]
    if missing:
        raise SystemExit("%s: no %s" % (path, ", ".join(missing)))
    return found


def main(pd_path, packet_path):
    pd = constants(pd_path, ("CTRL_TYPES", "DATA_TYPES"))
    packet = constants(packet_path, ("pids",))
    out = {
        "ctrl": {str(k): v for k, v in pd["CTRL_TYPES"].items()},
        "data": {str(k): v for k, v in pd["DATA_TYPES"].items()},
        # bit string as the decoder writes it -> first name
        "pids": {bits: names[0] for bits, names in packet["pids"].items()},
    }
    json.dump(out, sys.stdout, sort_keys=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
