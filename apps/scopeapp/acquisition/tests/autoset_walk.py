"""The auto-set rules walked on their own, for the worker's test: reads the lists and the
channels' signals as JSON (argv[1]) and prints the volt/div of every switched-on channel, the
trigger level and the time/div that the rules pick.

A channel's reading at volt/div u and position pos: the window is -(pos + 4) u .. (4 - pos) u;
the signal's peaks (+a, -a) are clipped to it."""
import json
import sys

cfg = json.loads(sys.argv[1])
vdivs = cfg["voltDiv"]          # largest first, at probe factor 1
tdivs = cfg["timeDiv"]          # ascending, ps
chans = cfg["channels"]

def reading(ch, u):
    upper = (4 - ch["position"]) * u
    lower = -(ch["position"] + 4) * u
    return min(ch["amplitude"], upper), max(-ch["amplitude"], lower), upper, lower

vdiv = {}
accepted = {}
remembered = 0
for k, ch in enumerate(chans):
    if not ch["on"]:
        continue
    p = ch["probe"]
    for step in range(len(vdivs) - 1, -1, -1):
        u = int(vdivs[step] * p)
        vdiv[k] = u
        mx, mn, upper, lower = reading(ch, u)
        threshold = max(u, 4000 * p)
        inside = mx < upper and mn > lower
        if inside and mx - mn > threshold:
            accepted[k] = ((mx + mn) // 2, ch["frequency"])
            if remembered == 0:
                remembered = u
            break
        if inside:
            break
if remembered:
    for k, ch in enumerate(chans):
        if ch["on"] and k not in accepted and int(remembered / ch["probe"]) in vdivs:
            vdiv[k] = remembered

level = None
tdiv = None
for k in sorted(accepted):
    lv, f = accepted[k]
    if f > 0:
        level = lv
        period = 1e12 / f
        tdiv = next((t for t in tdivs if t >= period), tdivs[-1])
        break
if tdiv is None:
    tdiv = 100000000
    if tdivs[0] > 100000001:
        tdiv = tdivs[0]
    elif tdivs[-1] < 99999999:
        tdiv = tdivs[-1]
print(json.dumps({"voltDiv": {str(k): v for k, v in vdiv.items()}, "level": level, "timeDiv": tdiv}))
