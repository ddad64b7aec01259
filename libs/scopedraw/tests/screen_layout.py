"""The oscilloscope screen layout computed from its written rules, for comparison with the
renderer's. Reads a JSON list of cases (screen size, font measures, settings) from the file
named by the first argument; prints, per case, four tables of 316 rectangles [l, t, r, b]
(null rectangles as [0, 0, -1, -1])."""
import json
import math
import sys

NULL = [0, 0, -1, -1]
ROLES = 316


def idiv(a, b):
    """Integer division rounding toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def clamp(v, a, b):
    return min(max(v, a), b)


GRID = {1: (2, 1), 2: (1, 2), 3: (2, 2), 4: (3, 1), 5: (1, 3), 6: (4, 1), 7: (1, 4)}


def layout(case):
    W, H = case['W'], case['H']
    f = case['font']
    s = case['settings']
    math_on = s['mathOn']
    tables = [[list(NULL) for _ in range(ROLES)] for _ in range(4)]

    h = f['height']
    marker_h = h + 4
    if marker_h % 2 == 0:
        marker_h += 1
    label_w = idiv(marker_h, 4) + f['M2'] + 4
    half_h = idiv(h, 2)
    columns, rows = GRID.get(s['layout'], (1, 1))
    # The zoom view bar: three lines at the top (1) or the bottom (2), none otherwise.
    zt = 3 * h if s['zoomView'] == 1 else 0
    zb = 3 * h if s['zoomView'] == 2 else 0
    cell_w = idiv(W - 5 * columns - 15, columns)
    cell_h = idiv(H - 5 * rows - zb - zt - 2 * h - 16, rows)

    screen = [0, zt, W - 1, H - zb - 1]
    bt, bb = zt + 5, zt + 2 * h + 10
    top_bar = [10, bt, W - 11, bb]
    icon = [W - 19, H - 19, W - 1, H - 1]
    if s['zoomView'] == 1:
        band = [0, 0, W - 1, zt - 1]
    elif s['zoomView'] == 2:
        band = [0, H - zb - 1, W - 1, H - 2]
    else:
        band = [0, 0, W - 1, -1]
    view = [band[0] + 50, band[1] + 3, band[2] - 50, band[3] - 1] if s['zoomView'] in (1, 2) else list(NULL)
    eighth = idiv(W - 20, 8)
    m = f['m']
    unit = math.trunc(1.5 * m)
    pad = unit + m
    status_w = min(math.trunc(2.5 * eighth), math.trunc(1.5 * f['transfer'] + pad))
    status_box = [W - 11 - status_w, bt, W - 12, bb]
    time_w = min(math.trunc(4.5 * eighth), math.trunc(1.5 * f['ms500'] + pad))
    time_left = W - 11 - status_w - time_w
    time_box = [time_left, bt, time_left + time_w - 1, bb]

    avail = time_left - 10
    box_w = f['mV500'] + unit + m
    n = clamp(s['channelCount'], 0, 256)
    k = 1 if math_on else 0
    while (n + k) * box_w >= avail and k > 0:
        k -= 1
    channel_boxes = [list(NULL) for _ in range(16)]
    math_box = list(NULL)
    if (n + k) * box_w < avail:
        if n + k > 0:
            b = idiv(avail, n + k)
            for i in range(min(n, 16)):
                channel_boxes[i] = [10 + i * b, bt, 10 + i * b + b - 1, bb]
            for j in range(k):
                math_box = [10 + (n + j) * b, bt, 10 + (n + j + 1) * b - 1, bb]
    else:
        i = 0
        while i < n and i < 16 and 10 + (i + 1) * box_w <= time_left:
            channel_boxes[i] = [10 + i * box_w, bt, 10 + (i + 1) * box_w - 1, bb]
            i += 1

    roll = s['roll']
    screen_time = s['timeDiv'] * 10
    for r in range(rows):
        for c in range(columns):
            p = r * columns + c
            t = tables[p]
            cl = c * (cell_w + 5)
            ct = zt + 2 * h + 16 + r * (cell_h + 5)
            cell = [cl, ct, cl + cell_w - 1, ct + cell_h - 1]
            L, T, R, B = cl + label_w + 10, ct, cell[2], cell[3]
            cy = idiv(T + B, 2)
            cx = idiv(L + R, 2)
            plot_w = R - L + 1
            plot_h = B - T + 1
            t[0], t[1], t[2], t[3], t[4], t[5] = screen, cell, [L, T, R, B], top_bar, status_box, time_box
            for i in range(16):
                t[25 - i] = channel_boxes[i]
            t[9] = math_box
            t[313], t[314], t[315] = icon, band, view

            def ground(position):
                y = clamp(math.trunc(cy - plot_h * position * 0.125), T, B)
                return [cl + 9, y - idiv(marker_h, 2), cl + label_w + 8, y - idiv(marker_h, 2) + marker_h - 1]

            for ch in range(n):
                t[310 - ch] = ground(s['position'][ch])
            if math_on:
                t[54] = ground(s['mathPosition'])

            trig = s['trigger']
            if trig is not None and trig['hasLevel']:
                for si, (ch, level) in enumerate(trig['rows'][:4]):
                    if ch < 0 or ch > 255 or s['voltDiv'][ch] == 0:
                        continue
                    y = math.trunc(cy - (level / s['voltDiv'][ch] + s['position'][ch]) * 0.125 * plot_h - half_h)
                    t[45 - si] = [R - h - 1, y, R - 2, y + h - 1]

            for g in range(4):
                src = s['cursorSource'][g]
                ch = s['current'] if src == -1 else src
                if ch < 0 or ch > 255 or not (s['panelMask'][ch] >> p) & 1:
                    continue
                mode = s['cursorFlags'][g] & 0xF
                if mode in (1, 3) and screen_time != 0:
                    for i, time in enumerate((s['vbar1'][g], s['vbar2'][g])):
                        base = float(R) if roll else float(cx + 1)
                        x = clamp((time + s['horzPos']) / screen_time * plot_w + base, float(L), float(R))
                        left = math.trunc(x - half_h)
                        t[26 + 4 * g + 3 - i] = [left, T, left + h - 1, B]
                if mode in (2, 3):
                    for i, level in enumerate((s['hbar1'][g], s['hbar2'][g])):
                        y = clamp(math.trunc(cy - plot_h * level * 0.125), T, B)
                        t[26 + 4 * g + 1 - i] = [L, y - half_h, R, y - half_h + h - 1]

            if not roll and screen_time != 0:
                x = clamp(s['horzPos'] / screen_time * plot_w + cx + 1, float(L), float(R))
                left = math.trunc(x - half_h)
                t[46] = [left, T, left + h - 1, T + half_h - 1]

            div = idiv(plot_h, 8)

            def column(height, top):
                if height > plot_h:
                    height, top = plot_h, T
                return [cl + 4, top, cl + label_w + 8, top + height - 1]

            if s['digitalOn'] and s['digitalPanel'] == p:
                t[312] = column(s['laRows'] * marker_h + 2, math.trunc(cy - div * s['digitalPos']))
            if s['busPanel'] == p:
                t[311] = column(math.trunc(s['busCount'] * s['busHeight'] * div + 2.0),
                                math.trunc(cy - div * s['busPos']))
    return tables


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    json.dump([layout(c) for c in cases], sys.stdout)


if __name__ == '__main__':
    main()
