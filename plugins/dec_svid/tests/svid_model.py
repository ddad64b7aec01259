#!/usr/bin/python3
"""A small model of the SVID frame format for the decoder's tests: reads a raw capture (one byte
a sample: bit 0 SClk, bit 1 SData, bit 2 Alert#) and prints the records of the frames it finds
as "kind value position" lines, the way the format defines them: start 1010 after an idle
gap, fields of 4, 5, 8, 1, 3, 2 bits read at SClk falling, then 2, 8, 1, 2 bits read at SClk
rising, even parities, end pattern 011, an idle gap over 200 ns between frames.

usage: svid_model.py capture.raw rate [alert]"""
import sys

START, ADDR, CMD, MAPL, MAP, END, TURN, ACK, SLPL, SLP, FTURN, FILL, ALERT, IDLE, UNKNOWN = range(15)
FIELD_BITS = [4, 4, 5, 8, 1, 3, 2, 2, 8, 1, 2]


def main():
    data = open(sys.argv[1], 'rb').read()
    rate = int(sys.argv[2])
    use_alert = len(sys.argv) > 3 and sys.argv[3] == 'alert'
    out = [(IDLE, 0, 0)]

    def emit(kind, value, position):
        out.append((kind, value, position))

    clock = data[0] & 1
    alert = (data[0] >> 2) & 1
    previous = 0
    state, synced, edge_rising = 13, False, False
    history, edges = 0, []
    pending = []
    field_value, field_left, field_start = 0, 0, 0
    parity, command, frame_start, period, fill = 0, 0, 0, 0, False
    awaiting = False

    def reset(new_state=0):
        nonlocal state, synced, edge_rising, pending
        state, synced, edge_rising, pending = new_state, False, False, []

    def begin(s):
        nonlocal state, field_value, field_left
        state, field_value, field_left = s, 0, FIELD_BITS[s]

    for i in range(1, len(data)):
        if data[i] == data[i - 1]:
            continue
        word = data[i]
        if (i - previous) * 1000000000 // rate > 200:
            if synced and state == 10:
                turn_start = field_start if field_left < FIELD_BITS[10] else previous
                out.extend(pending)
                emit(IDLE, 0, turn_start)
            reset()
            history = 0
        previous = i
        level_alert = (word >> 2) & 1
        if use_alert and level_alert != alert:
            if alert == 1 and level_alert == 0 and awaiting:
                if not pending:
                    emit(ALERT, 0, i)
                awaiting = False
            alert = level_alert
        level = word & 1
        if level == clock:
            continue
        clock = level
        if (level == 1) != edge_rising:
            continue
        bit = (word >> 1) & 1
        if synced and field_left == FIELD_BITS[state]:
            field_start = i
        field_value = (field_value << 1) | bit
        history = ((history << 1) | bit) & 0xFFFF
        parity ^= bit
        edges = [i] + edges[:9]
        if not synced:
            if history & 0xF != 0b1010:
                continue
            start = edges[2]
            ok = True
            ps = (10000000000 // rate) * 100
            for k in range(3, 9):
                iv = (edges[k] - edges[k + 1]) * ps if k + 1 < len(edges) else 0
                if iv == 0 or iv >= 60000:
                    break
                if iv <= 10000:
                    ok = False
                    break
            was13 = state == 13
            if not ok:
                reset()
                if not was13:
                    emit(UNKNOWN, 0, start)
                    emit(IDLE, 0, i)
                continue
            reset()
            synced, frame_start, parity = True, start, 0
            pending.append((IDLE if was13 else START, 0xA, start))
            begin(1)
            continue
        field_left -= 1
        if field_left:
            continue
        v = field_value & ((1 << FIELD_BITS[state]) - 1)
        at = field_start
        get_reg = command == 7
        if state == 1:
            pending.append((ADDR, v, at)); begin(2)
        elif state == 2:
            period = (i - at) // 4
            if period == 0:
                reset(13); begin(0); state = 13
                continue
            command = v
            pending.append((CMD, v, at)); begin(3)
        elif state == 3:
            pending.append((MAPL, v, at)); pending.append((command, 0, at)); begin(4)
        elif state == 4:
            pending.append((MAP, v | (0x4000 if parity else 0), at)); begin(5)
        elif state == 5:
            pending.append((END, v | (0x8000 if v != 3 else 0), at)); begin(6)
        elif state == 6:
            pending.append((TURN, v, at)); begin(7); edge_rising = True
        elif state == 7:
            fill = get_reg and v in (0, 3)
            if not get_reg:
                fill = True
                awaiting = command in (1, 2)
            parity = 0
            pending.append((ACK, v, at)); begin(8)
        elif state == 8:
            pending.append((FILL if fill else SLPL, v, at)); pending.append((command, 0, at)); begin(9)
        elif state == 9:
            if fill:
                pending[-1] = (FILL, v, pending[-1][2])
            else:
                pending.append((SLP, v | (0x4000 if parity else 0), at))
            begin(10)
        elif state == 10:
            pending.append((FTURN, v, at))
            if (i - frame_start) // period <= 160:
                out.extend(pending)
                emit(IDLE, 0, i)
            else:
                emit(UNKNOWN, 0, frame_start)
                emit(IDLE, 0, frame_start + 40 * period)
            reset()
    if synced and state == 10:
        if (previous - frame_start) // period <= 40:
            out.extend(pending)
            emit(IDLE, 0, previous)
        else:
            emit(UNKNOWN, 0, frame_start)
            emit(IDLE, 0, frame_start + 40 * period)
    for kind, value, position in out:
        print(kind, value, position)


main()
