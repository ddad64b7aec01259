"""A model of the SPDM, secured SPDM, NVMe-MI and CXL CCI message layouts, written from the
public specifications (DSP0274 SPDM 1.0-1.3, DSP0277 with its MCTP binding, the NVMe-MI
message header and command layouts, the CXL CCI message header), that generates messages of
every code the MCTP detail decodes and states the header and fixed fields each must show.

  mctp_security_model.py
      Prints one JSON list. A message entry is
        {"decoder": "spdm"|"nvme"|"secured"|"cxl7"|"cxl8", "body": hex, "S", "H", "M", "ic",
         "checks": [...]}
      with checks, offsets counted from the body's first byte:
        ["bytes", offset, [name per row], value]   consecutive rows, little-endian value
        ["dec", offset, name, value]               the value text starts with the decimal
        ["count", offset, name, size]              a field summing up `size` bytes
        ["text", offset, name, text]               the value text contains `text`
        ["absent", name]                           no field of that name
      An algorithm entry is {"decoder": "algo", "body": hex, "code", "before": [S, H, A, E],
      "after": [S, H, A, E]}.
"""
import json
import random
import struct

rng = random.Random(20260101)

# DSP0274: signature sizes of the BaseAsymAlgo bits and digest sizes of the BaseHashAlgo bits.
ASYM_SIZES = {0: 256, 1: 256, 2: 384, 3: 384, 4: 64, 5: 512, 6: 512, 7: 96, 8: 132, 9: 64, 10: 64, 11: 114}
HASH_SIZES = {0: 32, 1: 48, 2: 64, 3: 32, 4: 48, 5: 64, 6: 32}
# DSP0274's request and response codes by name.
SPDM_CODES = {
    0x01: 'DIGESTS', 0x02: 'CERTIFICATE', 0x03: 'CHALLENGE_AUTH', 0x04: 'VERSION', 0x05: 'CHUNK_SEND_ACK',
    0x06: 'CHUNK_GET_RSP', 0x60: 'MEASUREMENTS', 0x61: 'CAPABILITIES', 0x62: 'SUPPORTED_EVENT_TYPES', 0x63: 'ALGORITHMS',
    0x64: 'KEY_EXCHANGE_RSP', 0x65: 'FINISH_RSP', 0x66: 'PSK_EXCHANGE_RSP', 0x67: 'PSK_FINISH_RSP', 0x68: 'HEARTBEAT_ACK',
    0x69: 'KEY_UPDATE_ACK', 0x6A: 'ENCAP_REQ', 0x6B: 'ENCAP_RSP_ACK', 0x6C: 'END_SESSION_ACK', 0x6D: 'CSR',
    0x6E: 'SET_CERTIFICATE_RSP', 0x7E: 'VENDOR_DEFINED_RESPONSE', 0x7F: 'ERROR', 0x81: 'GET_DIGESTS',
    0x82: 'GET_CERTIFICATE', 0x83: 'CHALLENGE', 0x84: 'GET_VERSION', 0x85: 'CHUNK_SEND', 0x86: 'CHUNK_GET',
    0xE0: 'GET_MEASUREMENTS', 0xE1: 'GET_CAPABILITIES', 0xE2: 'GET_SUPPORTED_EVENT_TYPES', 0xE3: 'NEGOTIATE_ALGORITHMS',
    0xE4: 'KEY_EXCHANGE', 0xE5: 'FINISH', 0xE6: 'PSK_EXCHANGE', 0xE7: 'PSK_FINISH', 0xE8: 'HEARTBEAT', 0xE9: 'KEY_UPDATE',
    0xEA: 'GET_ENCAP_REQ', 0xEB: 'DELIVER_ENCAP_RSP', 0xEC: 'END_SESSION', 0xED: 'GET_CSR', 0xEE: 'SET_CERTIFICATE',
    0xFE: 'VENDOR_DEFINED_REQUEST', 0xFF: 'RESPOND_IF_READY',
}
# The codes whose bodies the analyser sums up as one payload field.
SPDM_PAYLOAD_ONLY = [0x05, 0x06, 0x62, 0x6D, 0x6E, 0x85, 0x86, 0xE2, 0xEB, 0xED, 0xEE]
# The analyser derives sizes from every bit DSP0274 sizes.
DERIVED_ASYM = set(ASYM_SIZES)
DERIVED_HASH = set(HASH_SIZES)


def rand_bytes(n):
    return bytes(rng.randrange(256) for _ in range(n))


class Msg:
    def __init__(self, decoder, **extra):
        self.decoder = decoder
        self.body = b''
        self.checks = []
        self.extra = extra

    def put(self, data):
        at = len(self.body)
        self.body += data
        return at

    def entry(self):
        e = {'decoder': self.decoder, 'body': self.body.hex(), 'checks': self.checks}
        e.update(self.extra)
        return e


# ---- SPDM ----

def split_names(name, count):
    """The rows of a field of up to four bytes: base[hi:lo] and the name's parenthesised suffix."""
    base, suffix = name, ''
    if ' (' in name:
        at = name.index(' (')
        base, suffix = name[:at], name[at:]
    if '[' in base:
        base = base[:base.rindex('[')]
    return ['%s[%d:%d]%s' % (base, 8 * i + 7, 8 * i, suffix) for i in range(count)]


class Spdm(Msg):
    def __init__(self, version, code, p1, p2, S, H, M):
        super().__init__('spdm', S=S, H=H, M=M)
        self.put(struct.pack('<BBBB', version, code, p1, p2))
        self.checks += [['dec', 0, 'SPDM major version', version >> 4], ['dec', 0, 'SPDM minor version', version & 15],
                        ['bytes', 1, ['Request Response Code'], code],
                        ['text', 1, 'Request Response Code', '%02Xh %s' % (code, SPDM_CODES[code])]]

    def params(self, name1='Param1', name2='Param2'):
        self.checks += [['bytes', 2, [name1], self.body[2]], ['bytes', 3, [name2], self.body[3]]]

    def byte(self, name, value=None):
        value = rng.randrange(256) if value is None else value
        self.checks.append(['bytes', self.put(bytes([value])), [name], value])
        return value

    def field(self, name, data):
        """A field the decoder shows with its bytes writer."""
        at = self.put(data)
        if len(data) <= 4:
            self.checks.append(['bytes', at, split_names(name, len(data)), int.from_bytes(data, 'little')])
        elif data:
            self.checks.append(['count', at, name, len(data)])

    def le(self, name, value, size=2):
        self.field(name, value.to_bytes(size, 'little'))
        return value

    def rest(self, name, size=None):
        self.field(name, rand_bytes(rng.randrange(5, 40) if size is None else size))


def spdm_messages():
    out = []
    versions = [0x10, 0x11, 0x12, 0x13]
    for round_ in range(3):
        S = [96, 256, 384][round_]
        H = [32, 48, 64][round_]
        M = round_ % 2
        v = versions[round_ + 1]

        m = Spdm(v, 0x01, 0, 0x0B, S, H, M)
        m.params()
        for slot in range(8):
            if 0x0B & (1 << slot):
                m.field('Digest[slot %d] (H=%d)' % (slot, H), rand_bytes(H))
        out.append(m)

        m = Spdm(v, 0x02, 0, 0, S, H, M)
        m.params()
        portion = rng.randrange(20, 200)
        m.le('PortionLength[15:0] (LE)', portion)
        m.le('RemainderLength[15:0] (LE)', rng.randrange(65536))
        m.field('CertChain (DER)', rand_bytes(portion))
        out.append(m)

        m = Spdm(v, 0x03, 0, 0x01, S, H, M)
        m.params()
        m.field('CertChainHash (H=%d)' % H, rand_bytes(H))
        m.field('Nonce[32]', rand_bytes(32))
        if M:
            m.field('MeasurementSummaryHash (H=%d)' % H, rand_bytes(H))
        else:
            m.checks.append(['absent', 'MeasurementSummaryHash (H=%d)' % H])
        opaque = rng.randrange(5, 30)
        m.le('OpaqueLength[15:0] (LE)', opaque)
        m.field('OpaqueData', rand_bytes(opaque))
        m.field('Signature (S=%d)' % S, rand_bytes(S))
        out.append(m)

        m = Spdm(0x10, 0x04, 0, 0, S, H, M)
        m.params()
        m.byte('Reserved', 0)
        entries = [0x1000, 0x1100, 0x1200, 0x1300][:round_ + 2]
        m.byte('VersionNumberEntryCount', len(entries))
        for j, entry in enumerate(entries):
            # A VersionNumberEntry is 16-bit little-endian: Major 15:12, Minor 11:8, Update 7:4, Alpha 3:0.
            entry |= rng.randrange(256)
            raw = struct.pack('<H', entry)
            m.checks += [['bytes', len(m.body), ['VersionEntry[%d] Update[7:4]/Rivod[3:0]' % j], entry & 0xFF],
                         ['bytes', len(m.body) + 1, ['VersionEntry[%d] Major[7:4]/Minor[3:0]' % j], entry >> 8]]
            m.put(raw)
        out.append(m)

        m = Spdm(v, 0x60, 0, 0, S, H, M)
        m.params()
        m.byte('NumberOfBlocks')
        record = rng.randrange(5, 60)
        m.le('MeasurementRecordLength[23:0] (LE)', record, 3)
        m.field('MeasurementRecord (L)', rand_bytes(record))
        m.field('Nonce[32]', rand_bytes(32))
        opaque = rng.randrange(5, 30)
        m.le('OpaqueLength[15:0] (LE)', opaque)
        m.field('OpaqueData', rand_bytes(opaque))
        m.field('Signature (S=%d)' % S, rand_bytes(S))
        out.append(m)

        for code in (0x61, 0xE1):
            for version in (0x11, 0x12, 0x13):
                m = Spdm(version, code, 0, 0, S, H, M)
                m.params()
                m.byte('Reserved')
                m.byte('CTExponent')
                m.byte('Reserved')
                m.byte('Reserved')
                m.le('Flags[31:0] (LE)', rng.randrange(1 << 32), 4)
                if version >= 0x12:
                    m.le('DataTransferSize[31:0] (LE)', rng.randrange(1 << 32), 4)
                    m.le('MaxSPDMmsgSize[31:0] (LE)', rng.randrange(1 << 32), 4)
                else:
                    # The two size fields came with 1.2; a 1.1 message never shows them.
                    m.put(rand_bytes(8))
                    m.checks += [['absent', 'DataTransferSize[7:0] (LE)'], ['absent', 'MaxSPDMmsgSize[7:0] (LE)']]
                out.append(m)

        for code, names in ((0x63, ('MeasurementSpecificationSel', 'Reserved', 'MeasurementHashAlgo[31:0] (LE)',
                                    'BaseAsymSel[31:0] (LE)', 'BaseHashSel[31:0] (LE)', 'ExtAsymSelCount', 'ExtHashSelCount',
                                    'ExtAsymSel (A*4)', 'ExtHashSel (E*4)', 'RespAlgStruct tables')),
                            (0xE3, ('MeasurementSpecification', 'Reserved (OtherParamsSupport [1.2+])', None,
                                    'BaseAsymAlgo[31:0] (LE)', 'BaseHashAlgo[31:0] (LE)', 'ExtAsymCount', 'ExtHashCount',
                                    'ExtAsym (A*4)', 'ExtHash (E*4)', 'ReqAlgStruct tables'))):
            m = Spdm(v, code, 2, 0, S, H, M)
            m.params()
            a, e = round_, 2 - round_
            m.le('Length[15:0] (LE)', rng.randrange(32, 128))
            m.byte(names[0])
            m.byte(names[1])
            if names[2]:
                m.le(names[2], rng.randrange(1 << 32), 4)
            m.le(names[3], 1 << rng.randrange(12), 4)
            m.le(names[4], 1 << rng.randrange(7), 4)
            m.field('Reserved[12]', bytes(12))
            m.byte(names[5], a)
            m.byte(names[6], e)
            m.field('Reserved[2]', bytes(2))
            m.field(names[7], rand_bytes(4 * a))
            m.field(names[8], rand_bytes(4 * e))
            m.rest(names[9])
            out.append(m)

        m = Spdm(v, 0x64, 10, 0, S, H, M)
        m.params('Param1 (HeartbeatPeriod)')
        m.le('RspSessionID[15:0] (LE)', rng.randrange(65536))
        m.byte('MutAuthRequested')
        m.byte('SlotIDParam')
        m.field('RandomData[32]', rand_bytes(32))
        m.rest('ExchangeData / MeasSummaryHash / OpaqueData / Signature / VerifyData')
        out.append(m)

        m = Spdm(v, 0x65, 0, 0, S, H, M)
        m.params()
        m.field('ResponderVerifyData (H=%d)' % H, rand_bytes(H))
        m.rest('(trailing bytes)')
        out.append(m)

        for with_hash in (True, False):
            m = Spdm(v, 0x66, 5, 0, S, H, M)
            m.params('Param1 (HeartbeatPeriod)')
            m.le('RspSessionID[15:0] (LE)', rng.randrange(65536))
            m.field('Reserved[2]', bytes(2))
            context, opaque = rng.randrange(5, 40), rng.randrange(5, 20)
            m.le('ResponderContextLength(Q)[15:0] (LE)', context)
            m.le('OpaqueDataLength[15:0] (LE)', opaque)
            if with_hash:
                m.field('MeasurementSummaryHash (H=%d)' % H, rand_bytes(H))
            else:
                m.checks.append(['absent', 'MeasurementSummaryHash (H=%d)' % H])
            m.field('ResponderContext (Q)', rand_bytes(context))
            m.field('OpaqueData', rand_bytes(opaque))
            m.field('ResponderVerifyData (H=%d)' % H, rand_bytes(H))
            out.append(m)

        for code, p1, p2 in ((0x67, 'Param1', 'Param2'), (0x68, 'Param1', 'Param2'), (0x69, 'Param1 (KeyOperation)', 'Param2 (Tag)'),
                             (0x6C, 'Param1', 'Param2'), (0xE8, 'Param1', 'Param2'), (0xE9, 'Param1 (KeyOperation)', 'Param2 (Tag)'),
                             (0xEA, 'Param1', 'Param2'), (0xEC, 'Param1 (EndSessionAttributes)', 'Param2'),
                             (0xFF, 'Param1 (RequestCode)', 'Param2 (Token)')):
            m = Spdm(v, code, rng.randrange(256), rng.randrange(256), S, H, M)
            m.params(p1, p2)
            m.rest('(trailing bytes)')
            out.append(m)

        m = Spdm(v, 0x6A, 1, 0, S, H, M)
        m.params('Param1 (RequestID)')
        m.rest('EncapsulatedRequest (SPDM message)')
        out.append(m)
        for payload_type, name in ((2, 'EncapsulatedRequest (SlotID)'), (1, 'EncapsulatedRequest (SPDM message)')):
            m = Spdm(v, 0x6B, 1, payload_type, S, H, M)
            m.params('Param1 (RequestID)', 'Param2 (PayloadType)')
            m.rest(name)
            out.append(m)

        for code in (0x7E, 0xFE):
            m = Spdm(v, code, 0, 0, S, H, M)
            m.params()
            standard = [3, 4, 0][round_]
            # StandardID is 16-bit little-endian; the decoder shows its two bytes apart.
            at = m.put(struct.pack('<H', standard))
            m.checks += [['bytes', at, ['StandardID[7:0]'], standard & 0xFF], ['bytes', at + 1, ['StandardID[15:8]'], standard >> 8]]
            vendor_len = [2, 4, 1][round_]
            m.byte('Len', vendor_len)
            m.field('VendorID (LE)', rand_bytes(vendor_len))
            payload = rng.randrange(5, 30)
            m.le('ReqLength[15:0] (LE)' if code == 0xFE else 'RespLength[15:0] (LE)', payload)
            m.field('VendorDefinedReqPayload' if code == 0xFE else 'VendorDefinedRespPayload', rand_bytes(payload))
            out.append(m)

        m = Spdm(v, 0x7F, 0x42, 0, S, H, M)
        m.params('Param1 (ErrorCode)', 'Param2 (ErrorData)')
        m.byte('RDTExponent')
        m.byte('RequestCode', 0xE0)
        m.byte('Token')
        m.byte('RDTM')
        out.append(m)
        m = Spdm(v, 0x7F, [0x01, 0x05, 0xFF][round_], 0, S, H, M)
        m.params('Param1 (ErrorCode)', 'Param2 (ErrorData)')
        m.rest('ExtendedErrorData')
        out.append(m)

        for code in (0x81, 0x84):
            m = Spdm(v, code, 0, 0, S, H, M)
            m.params()
            out.append(m)

        m = Spdm(v, 0x82, 0, 0, S, H, M)
        m.params()
        m.le('Offset[15:0] (LE)', rng.randrange(65536))
        m.le('Length[15:0] (LE)', rng.randrange(65536))
        out.append(m)

        m = Spdm(v, 0x83, 0, 1, S, H, M)
        m.params()
        m.field('Nonce[32]', rand_bytes(32))
        out.append(m)

        for signature in (1, 0):
            m = Spdm(v, 0xE0, signature, 0, S, H, M)
            m.params()
            if signature:
                m.field('Nonce[32]', rand_bytes(32))
                m.byte('SlotIDParam')
            else:
                m.checks.append(['absent', 'Nonce[32]'])
            out.append(m)

        m = Spdm(v, 0xE4, 1, 0, S, H, M)
        m.params('Param1 (MeasSummaryHashType)', 'Param2 (SlotID)')
        m.le('ReqSessionID[15:0] (LE)', rng.randrange(65536))
        m.byte('SessionPolicy [1.2+] / Reserved')
        m.byte('Reserved')
        m.field('RandomData[32]', rand_bytes(32))
        m.rest('ExchangeData / OpaqueDataLength / OpaqueData')
        out.append(m)

        for signature in (1, 0):
            m = Spdm(v, 0xE5, signature, 0, S, H, M)
            m.params('Param1 (SigIncluded)', 'Param2 (SlotID)')
            if signature:
                m.field('Signature (S=%d)' % S, rand_bytes(S))
            else:
                m.checks.append(['absent', 'Signature (S=%d)' % S])
            m.field('RequesterVerifyData (H=%d)' % H, rand_bytes(H))
            out.append(m)

        m = Spdm(v, 0xE6, 0, 0, S, H, M)
        m.params('Param1 (MeasSummaryHashType)')
        m.le('ReqSessionID[15:0] (LE)', rng.randrange(65536))
        hint, context, opaque = rng.randrange(5, 20), rng.randrange(5, 40), rng.randrange(1, 20)
        m.le('PSKHintLength(P)[15:0] (LE)', hint)
        m.le('RequesterContextLength(R)[15:0] (LE)', context)
        m.le('OpaqueDataLength[15:0] (LE)', opaque)
        m.field('PSKHint (P)', rand_bytes(hint))
        m.field('RequesterContext (R)', rand_bytes(context))
        m.field('OpaqueData', rand_bytes(opaque))
        out.append(m)

        m = Spdm(v, 0xE7, 0, 0, S, H, M)
        m.params()
        m.field('RequesterVerifyData (H=%d)' % H, rand_bytes(H))
        out.append(m)

        for code in SPDM_PAYLOAD_ONLY:
            m = Spdm(v, code, rng.randrange(256), rng.randrange(256), S, H, M)
            m.params('Param1 (RequestID)' if code == 0xEB else 'Param1')
            size = rng.randrange(1, 40)
            m.put(rand_bytes(size))
            m.checks.append(['dec', 4, 'Payload', size])
            out.append(m)
    return out


def algorithm_entries():
    out = []
    for code, asym_at, hash_at, ext_at in ((0xE3, 8, 12, 28), (0x63, 12, 16, 32)):
        for bit in range(32):
            for which in ('asym', 'hash'):
                body = bytearray(ext_at + 4)
                body[0], body[1] = 0x12, code
                at = asym_at if which == 'asym' else hash_at
                body[at:at + 4] = struct.pack('<I', 1 << bit)
                body[ext_at], body[ext_at + 1] = bit % 3, bit % 5
                before = [7, 9, 5, 6]
                after = [before[0], before[1], bit % 3, bit % 5]
                if which == 'asym' and bit in DERIVED_ASYM:
                    after[0] = ASYM_SIZES[bit]
                if which == 'hash' and bit in DERIVED_HASH:
                    after[1] = HASH_SIZES[bit]
                out.append({'decoder': 'algo', 'body': bytes(body).hex(), 'code': code, 'before': before, 'after': after,
                            'bit': bit, 'which': which, 'dsp0274': (ASYM_SIZES if which == 'asym' else HASH_SIZES).get(bit)})
        # Cut before the counts: the counts stay as they were.
        body = bytearray(ext_at)
        body[1] = code
        body[asym_at] = 0x10
        out.append({'decoder': 'algo', 'body': bytes(body).hex(), 'code': code, 'before': [7, 9, 5, 6], 'after': [64, 9, 5, 6]})
    return out


# ---- Secured messages (DSP0277 record over MCTP: 4-byte session id, 2-byte sequence number) ----

def secured_messages():
    out = []
    for rest in (0, 1, 2, 30, 200):
        m = Msg('secured')
        session, seq = rng.randrange(1 << 32), rng.randrange(65536)
        app_len = rng.randrange(65536)
        length = 2 + rest if rest >= 2 else rest
        m.put(struct.pack('<IHH', session, seq, length))
        m.checks += [['bytes', 0, ['SessionID[7:0]', 'SessionID[15:8]', 'SessionID[23:16]', 'SessionID[31:24]'], session],
                     ['bytes', 4, ['SeqNum[7:0]', 'SeqNum[15:8]'], seq], ['bytes', 6, ['Length[7:0]', 'Length[15:8]'], length]]
        if rest >= 2:
            m.put(struct.pack('<H', app_len) + rand_bytes(rest - 2))
            m.checks.append(['bytes', 8, ['Application Data Length[7:0] (enc-mode, encrypted)',
                                          'Application Data Length[15:8] (enc-mode, encrypted)'], app_len])
            if rest > 2:
                m.checks.append(['text', 10, 'ApplicationData (+RandomData) + MAC', 'Len=%d, %d bytes (encrypted)' % (length, rest - 2)])
        elif rest == 1:
            m.put(rand_bytes(1))
            m.checks.append(['text', 8, 'ApplicationData (+RandomData) + MAC', 'Len=%d, 1 bytes (encrypted)' % length])
        out.append(m)
    return out


# ---- NVMe-MI ----

def nvme_header(m, ror, nmimt, csi, meb, third):
    m.put(bytes([(ror << 7) | (nmimt << 3) | csi, meb, 0, third]))
    m.checks += [['bytes', 0, ['ROR'], ror], ['bytes', 0, ['NMIMT'], nmimt], ['bytes', 0, ['CSI'], csi], ['bytes', 1, ['MEB'], meb],
                 ['bytes', 3, ['Status' if ror else ('CtrlPrim Opcode' if nmimt == 0 else 'Opcode')], third]]


def dword_names(fmt):
    return [fmt % (8 * k + 7, 8 * k) for k in range(4)]


def add_mic(m, ic):
    if ic:
        mic = rng.randrange(1 << 32)
        m.checks.append(['bytes', m.put(struct.pack('<I', mic)), ['MIC[7:0] (CRC32C)', 'MIC[15:8]', 'MIC[23:16]', 'MIC[31:24]'], mic])


def nvme_messages():
    out = []
    for ic in (0, 1):
        for opcode in range(5):
            # Control primitive: opcode, tag, CPSP; its MIC always follows.
            m = Msg('nvme', ic=ic)
            nvme_header(m, 0, 0, rng.randrange(2), 0, opcode)
            tag, cpsp = rng.randrange(256), rng.randrange(65536)
            m.put(struct.pack('<BH', tag, cpsp))
            m.checks += [['bytes', 4, ['Tag'], tag], ['bytes', 5, ['CPSP[7:0]', 'CPSP[15:8]'], cpsp]]
            mic = rng.randrange(1 << 32)
            m.checks.append(['bytes', m.put(struct.pack('<I', mic)), ['MIC[7:0] (CRC32C)', 'MIC[15:8]', 'MIC[23:16]', 'MIC[31:24]'], mic])
            out.append(m)
        for opcode in range(12):
            m = Msg('nvme', ic=ic)
            nvme_header(m, 0, 1, 0, rng.randrange(2), opcode)
            nmd0, nmd1 = rng.randrange(1 << 32), rng.randrange(1 << 32)
            m.put(bytes(3) + struct.pack('<II', nmd0, nmd1))
            m.checks += [['bytes', 7, dword_names('NMD0[%d:%d]'), nmd0], ['bytes', 11, dword_names('NMD1[%d:%d]'), nmd1]]
            data = rng.randrange(5, 30)
            m.checks.append(['dec', 15, 'Request Data', data])
            m.put(rand_bytes(data))
            add_mic(m, ic)
            out.append(m)

            m = Msg('nvme', ic=ic)
            nvme_header(m, 1, 1, 0, 0, 0)
            nmresp = rng.randrange(1 << 24)
            m.put(nmresp.to_bytes(3, 'little'))
            m.checks.append(['bytes', 4, ['NMRESP[7:0]', 'NMRESP[15:8]', 'NMRESP[23:16]'], nmresp])
            add_mic(m, ic)
            out.append(m)
        for opcode in (0x00, 0x01, 0x02, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x10, 0x11, 0x14, 0x15, 0x18, 0x19,
                       0x1A, 0x1C, 0x1D, 0x1E, 0x20, 0x24, 0x7C, 0x80, 0x81, 0x82, 0x84, 0x86):
            # NVMe Admin command: flags, controller id, submission queue entry dwords 1-15, data.
            m = Msg('nvme', ic=ic)
            nvme_header(m, 0, 2, 0, 0, opcode)
            flags, ctrl, dofst, dlen = rng.randrange(256), rng.randrange(65536), rng.randrange(1 << 32), rng.randrange(1 << 32)
            m.put(struct.pack('<BH', flags, ctrl) + rand_bytes(20) + struct.pack('<II', dofst, dlen) + bytes(8) + rand_bytes(24))
            m.checks += [['bytes', 4, ['Command Flags'], flags], ['bytes', 5, ['Controller ID[7:0]', 'Controller ID[15:8]'], ctrl],
                         ['dec', 7, 'SQE Dword 1-5', 20], ['bytes', 27, dword_names('Data Offset (DOFST)[%d:%d]'), dofst],
                         ['bytes', 31, dword_names('Data Length (DLEN)[%d:%d]'), dlen], ['dec', 35, 'Reserved', 8],
                         ['dec', 43, 'SQE Dword 10-15', 24]]
            data = rng.randrange(1, 30)
            m.checks.append(['dec', 67, 'Request Data', data])
            m.put(rand_bytes(data))
            add_mic(m, ic)
            out.append(m)

            m = Msg('nvme', ic=ic)
            nvme_header(m, 1, 2, 0, 0, 0)
            dw0, dw1, dw3 = rng.randrange(1 << 32), rng.randrange(1 << 32), rng.randrange(1 << 32)
            m.put(bytes(3) + struct.pack('<III', dw0, dw1, dw3))
            m.checks += [['bytes', 7, dword_names('CQE Dword 0[%d:%d]'), dw0], ['bytes', 11, dword_names('CQE Dword 1[%d:%d]'), dw1],
                         ['bytes', 15, dword_names('CQE Dword 3[%d:%d]'), dw3]]
            add_mic(m, ic)
            out.append(m)
        for opcode in range(6):
            m = Msg('nvme', ic=ic)
            nvme_header(m, 0, 4, 0, 0, opcode)
            ctrl = rng.randrange(65536)
            words = [rng.randrange(1 << 32) for _ in range(3)]
            m.put(struct.pack('<BH', 0, ctrl) + struct.pack('<III', *words))
            m.checks.append(['bytes', 5, ['Controller ID[7:0]', 'Controller ID[15:8]'], ctrl])
            for d, w in enumerate(words):
                m.checks.append(['bytes', 7 + 4 * d, ['PCIe Request Dword %d[%d:%d]' % (d, 8 * k + 7, 8 * k) for k in range(4)], w])
            data = rng.randrange(1, 30)
            m.checks.append(['dec', 19, 'Request Data (REQD)', data])
            m.put(rand_bytes(data))
            add_mic(m, ic)
            out.append(m)
        for status in (0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
                       0xE0, 0xFF):
            m = Msg('nvme', ic=ic)
            nvme_header(m, 1, rng.choice([0, 1, 2, 4]), 0, 0, status)
            m.put(rand_bytes(3 + rng.randrange(5, 20)))
            add_mic(m, ic)
            out.append(m)
        # Parameter error location: the bit in 2:0 of byte 4, the byte offset in 5-6.
        m = Msg('nvme', ic=ic)
        nvme_header(m, 1, 1, 0, 0, 0x04)
        bit, offset = rng.randrange(8), rng.randrange(65536)
        m.put(struct.pack('<BH', bit, offset))
        m.checks += [['bytes', 4, ['PEL Error Bit'], bit], ['bytes', 5, ['PEL Error Byte[7:0]', 'PEL Error Byte[15:8]'], offset]]
        add_mic(m, ic)
        out.append(m)
    return out


# ---- CXL CCI message: category, tag, reserved, opcode, 21-bit payload length with BO at 23,
# return code, vendor-specific extended status, payload ----

CXL_MEMDEV = [0x0001, 0x0002, 0x0003, 0x0004, 0x0100, 0x0101, 0x0102, 0x0103, 0x0200, 0x0201, 0x0202, 0x0400, 0x0401,
              0x4000, 0x4100, 0x4101, 0x4102, 0x4103, 0x4200]
CXL_FMAPI = [0x0001, 0x0002, 0x0003, 0x0004, 0x5100, 0x5101, 0x5102, 0x5103, 0x5200, 0x5201, 0x5202, 0x5203, 0x5300,
             0x5301, 0x5302, 0x5400, 0x5401, 0x5402]


def cxl_messages():
    out = []
    for decoder, opcodes in (('cxl8', CXL_MEMDEV), ('cxl7', CXL_FMAPI)):
        for opcode in opcodes:
            for response in (0, 1):
                m = Msg(decoder)
                tag = rng.randrange(256)
                payload = rng.randrange(0, 40)
                bo = rng.randrange(2)
                rc = rng.randrange(0x18) if response else 0
                vendor = rng.randrange(65536) if response else 0
                word = payload | (bo << 23)
                m.put(struct.pack('<BBBH', response, tag, 0, opcode) + word.to_bytes(3, 'little') +
                      struct.pack('<HH', rc, vendor) + rand_bytes(payload))
                m.checks += [['bytes', 0, ['Category'], response], ['bytes', 1, ['Msg Tag'], tag],
                             ['bytes', 3, ['Opcode[7:0]', 'Opcode[15:8]'], opcode],
                             ['text', 5, 'Payload Length[7:0]', '(len=%d)' % payload], ['dec', 7, 'BgOp[23]', bo],
                             ['dec', 7, 'Payload Length[20:16]', payload >> 16]]
                if response:
                    m.checks += [['bytes', 8, ['Return Code[7:0]', 'Return Code[15:8]'], rc],
                                 ['bytes', 10, ['Vendor Status[7:0]', 'Vendor Status[15:8]'], vendor]]
                else:
                    m.checks.append(['absent', 'Return Code[7:0]'])
                if payload:
                    m.checks.append(['count', 12, 'Payload', payload])
                out.append(m)
    return out


def main():
    messages = spdm_messages() + secured_messages() + nvme_messages() + cxl_messages()
    print(json.dumps([m.entry() for m in messages] + algorithm_entries()))


if __name__ == '__main__':
    main()
