"""A small model of the pattern generator's vector command file, written from its description,
to compare the program's file with byte for byte. Usage: dgv_model.py <case.json> <out.DGV>;
prints the result range "first last" (or "refused")."""
import json
import sys


def columns(last_bit, ranges):
    out = ''
    off = 0
    while off < last_bit:
        out += ',Data[%d..%d]' % (off + 7, off)
        if ranges:
            out += ':%d..%d' % (off + 7, off)
        off += 8
    return out


def rate_text(rate):
    units = ['bps', 'Kbps', 'Mbps', 'Gbps']
    u = 0
    while rate >= 1000 and u < 3:
        rate /= 1000.0
        u += 1
    tenths = int(rate * 10 + 0.5)
    if tenths < 1:
        return '< 0.1bps'
    return ('%d' % (tenths // 10) if tenths % 10 == 0 else '%.1f' % (tenths / 10.0)) + units[u]


def main(case_path, out_path):
    c = json.load(open(case_path))
    st = c['settings']
    ts = [s[0] for s in c['samples']]
    vals = [s[1] for s in c['samples']]
    start, end = st['start'], st['end']
    if not ts or ts[-1] < start or st['rate'] == 0 or st['ratio'] <= 0:
        print('refused')
        return
    P = int(1e12 / st['rate'] / st['ratio'])
    if P == 0:
        print('refused')
        return
    s = 0
    for i, t in enumerate(ts):
        if t <= start:
            s = i
    lines = []
    value = None

    def vtext(i):
        return ''.join('\t%02Xh' % b for b in vals[i])

    def line(cmd, par):
        lines.append('\t%s\t%s%s\r\n' % (cmd, par, value))

    head = 'INPUTS DG_CMD:-2,DG_PARA:-1%s;\r\n' % columns(st['bits'] - 1, True)
    head += 'DataRate %s;\r\n' % rate_text(st['rate'])
    head += 'VOLTAGE 2.5,3.3,3.3,3.3,3.3,3.3,3.3,1.6;\r\n'
    head += 'PATTERN\r\n//DG_CMD, DG_PARA, %s;\r\n' % columns(st['bits'] - 1, False)
    pending = max(s - 1, 0)
    value = vtext(pending)
    for _ in range(10):
        line('NP', 0)
    L = 10
    budget = 0.95 * st['budget'] if st['budget'] > 0 else None
    t = start
    k = 0
    last = len(ts) - 1
    cancel_at = c.get('cancel_at')
    for i in range(s, len(ts)):
        if (budget is not None and L >= budget) or (cancel_at is not None and i >= cancel_at):
            if i == s:
                print('refused')
                return
            last = i - 1
            break
        if ts[i] < t:
            pending = i
            continue
        ends = ts[i] > end
        D = (max(end - t, 0) if ends else ts[i] - t)
        if ends:
            last = i - 1
        n = (2 * D + P) // (2 * P)
        value = vtext(pending)
        adv = n
        if st['repeat'] and n > 4:
            left = n - 4
            while left > 0:
                r = min(left, 524288)
                line('RP', r)
                left -= r
                L += 1
        elif st['loop'] >= 0 and D >= st['loop'] * 10 ** 6 and n >= 12:
            m = n - 4
            b = 8 if m < 520000 else m // 65000
            cc, r = m // b, m % b
            line('NP', 0)
            line('LC', cc)
            line('NP', 0)
            line('NP', 0)
            lines.append(':A%d\r\n' % k)
            for _ in range(b - 1):
                line('NP', 0)
            line('LP', 'A%d' % k)
            for _ in range(r):
                line('NP', 0)
            L += b + 5 + r
            k += 1
        else:
            w = n
            if budget is not None and L + n > budget:
                w = int(budget - L) if L < budget else 0
            for _ in range(w):
                line('NP', 0)
            L += w
            adv = w
        t += P * adv
        pending = i
        if ends:
            break
    for _ in range(5):
        line('NP', 0)
    if st['jump']:
        line('JP', 0)
    line('NP', 0)
    line('WE', 0)
    with open(out_path, 'wb') as f:
        f.write((head + ''.join(lines) + ';').encode('latin-1'))
    print(s, last)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
