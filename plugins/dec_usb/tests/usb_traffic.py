#!/usr/bin/python3
"""USB 1.1 traffic on D+ (channel 0) and D- (channel 1), written from the bus definition.

Reads a JSON script {"rate": samples per second, "speed": "full"|"low", "events": [...]} from
argv[1] (with "se1": samples of SE1 at every K to J change, "k_se1" / "j_se1": samples of SE1 in
every K / J run of a packet, the other line pulsing high, in the middle of the run or "se1_lead"
samples after its start) and prints the capture's changes ("c <sample> <D+> <D->"), one line per packet
("p <SYNC start> <EOP start> <EOP end>") and the last sample ("e <sample>").

Events: ["idle", bits], ["line", "J"|"K"|"SE0", bits], ["reset", microseconds], ["keepalive"], ["sof", frame],
["token", name, address, endpoint], ["data", name, [bytes]], ["handshake", name], ["pre"],
["raw", "0110..." bits after the SYNC, stuff], ["lpm", variable]; a packet event may end with an
options object {"eop": bits, "crc": value to send instead, "stuff": false, "cut": true (the
capture ends one bit into the end of packet)}.
CRC-16 is crcmod's 'crc-16-usb'; CRC-5 is the 5-bit register of the definition.
"""
import json
import sys

import crcmod.predefined

PIDS = {"OUT": 0x1, "IN": 0x9, "SOF": 0x5, "SETUP": 0xD, "DATA0": 0x3, "DATA1": 0xB, "ACK": 0x2,
        "NAK": 0xA, "STALL": 0xE, "PRE": 0xC, "EXT": 0x0}
CRC16 = crcmod.predefined.mkCrcFun('crc-16-usb')


def crc5(value, bits):
    reg = 0x1F
    for i in range(bits):
        if ((reg >> 4) & 1) ^ ((value >> i) & 1):
            reg = ((reg << 1) ^ 0x05) & 0x1F
        else:
            reg = (reg << 1) & 0x1F
    return reg ^ 0x1F


def lsb_bits(value, n):
    return [(value >> i) & 1 for i in range(n)]


def pid_bits(name):
    p = PIDS[name]
    return lsb_bits(p | ((~p & 0xF) << 4), 8)


class EndOfCapture(Exception):
    pass


class Bus:
    def __init__(self, rate, low, se1=0, k_se1=0, j_se1=0, se1_lead=0):
        self.rate = rate
        self.low = low
        # Samples of SE1 at every K to J change: D+ rising before D- falls.
        self.se1 = se1
        # Samples of SE1 in the middle of a packet's K and J runs: a spike of the low line.
        self.spikes = {"K": k_se1, "J": j_se1}
        self.spike_lead = se1_lead
        self.t = 0.0
        self.changes = []
        self.packets = []
        self.pre = False
        self.state = None
        self.put("J", 0)

    def bit(self):
        return self.rate / (1.5e6 if (self.low or self.pre) else 12e6)

    def lines(self, state):
        j = (0, 1) if (self.low and not self.pre) else (1, 0)
        return {"J": j, "K": (j[1], j[0]), "SE0": (0, 0)}[state]

    def put(self, state, bits):
        word = self.lines(state)
        at = int(round(self.t))
        if word != self.state:
            if self.se1 and self.state == self.lines("K") and word == self.lines("J"):
                self.changes.append((at, (1, 1)))
                at += self.se1
            if self.changes and self.changes[-1][0] == at:
                self.changes[-1] = (at, word)
            else:
                self.changes.append((at, word))
            self.state = word
        self.t += bits * self.bit()

    def packet(self, bits, opts, stuff=True, eop_after=True):
        stream = [0, 0, 0, 0, 0, 0, 0, 1] + bits
        out = []
        ones = 0
        for b in stream:
            out.append(b)
            ones = ones + 1 if b else 0
            if stuff and ones == 6:
                out.append(0)
                ones = 0
        start = int(round(self.t))
        level = "J"
        # The runs of the packet's levels, so that a spike stands in the middle of each.
        runs = []
        for b in out:
            if b == 0:
                level = "K" if level == "J" else "J"
            if runs and runs[-1][0] == level:
                runs[-1][1] += 1
            else:
                runs.append([level, 1])
        for level, n in runs:
            t0 = self.t
            for _ in range(n):
                self.put(level, 1)
            spike = self.spikes[level]
            if spike:
                at = int(round(t0)) + self.spike_lead if self.spike_lead else int(round(t0 + n * self.bit() / 2))
                self.changes.append((at, (1, 1)))
                self.changes.append((at + spike, self.lines(level)))
        if not eop_after:
            return
        eop_start = int(round(self.t))
        if opts.get("cut"):
            # The capture ends one bit into the end of packet.
            self.put("SE0", 1)
            self.packets.append((start, eop_start, int(round(self.t))))
            raise EndOfCapture()
        self.put("SE0", opts.get("eop", 2))
        eop_end = int(round(self.t))
        self.put("J", 1)
        self.packets.append((start, eop_start, eop_end))
        self.pre = False


def main():
    script = json.loads(sys.argv[1])
    bus = Bus(script["rate"], script.get("speed", "full") == "low", script.get("se1", 0), script.get("k_se1", 0),
              script.get("j_se1", 0), script.get("se1_lead", 0))
    try:
        play(bus, script["events"])
        bus.put("J", 8)
    except EndOfCapture:
        pass
    for at, (dp, dm) in bus.changes:
        print("c %d %d %d" % (at, dp, dm))
    for p in bus.packets:
        print("p %d %d %d" % p)
    print("e %d" % int(round(bus.t)))


def play(bus, events):
    for ev in events:
        kind = ev[0]
        opts = ev[-1] if isinstance(ev[-1], dict) else {}
        if kind == "idle":
            bus.put("J", ev[1])
        elif kind == "line":
            bus.put(ev[1], ev[2])
        elif kind == "reset":
            bus.put("SE0", ev[1] * 1e-6 * bus.rate / bus.bit())
            bus.put("J", 1)
        elif kind == "keepalive":
            bus.put("SE0", 2)
            bus.put("J", 1)
        elif kind == "sof":
            crc = opts.get("crc", crc5(ev[1], 11))
            bus.packet(pid_bits("SOF") + lsb_bits(ev[1], 11) + lsb_bits(crc, 5)[::-1], opts)
        elif kind == "lpm":
            crc = opts.get("crc", crc5(ev[1], 11))
            bus.packet(pid_bits("DATA0") + lsb_bits(ev[1], 11) + lsb_bits(crc, 5)[::-1], opts)
        elif kind == "token":
            v = ev[2] | ev[3] << 7
            crc = opts.get("crc", crc5(v, 11))
            bus.packet(pid_bits(ev[1]) + lsb_bits(v, 11) + lsb_bits(crc, 5)[::-1], opts)
        elif kind == "data":
            data = bytes(ev[2])
            crc = opts.get("crc", CRC16(data))
            bits = pid_bits(ev[1])
            for b in data:
                bits += lsb_bits(b, 8)
            bus.packet(bits + lsb_bits(crc, 16), opts, stuff=opts.get("stuff", True))
        elif kind == "handshake":
            bus.packet(pid_bits(ev[1]), opts)
        elif kind == "pre":
            # Full-speed SYNC and PRE, four idle bits, then the next packet at low speed.
            bus.packet(pid_bits("PRE"), opts, eop_after=False)
            bus.put("J", 4)
            bus.pre = True
        elif kind == "raw":
            bus.packet([int(c) for c in ev[1]], opts, stuff=ev[2])
        else:
            raise SystemExit("unknown event " + kind)


main()
