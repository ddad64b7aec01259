"""A model of the PLDM and SPDM message layouts, written from the DMTF specifications on their
own (PLDM base header DSP0240; SPDM 1.2 DSP0274 with its algorithm sizes) with Python's struct:
each argument is one MCTP message in hexadecimal, its message-type byte first, in the order of
a conversation. For message k the script prints "k.field=value" lines in decimal: the PLDM
header fields, the SPDM version and request-response code, and for CHALLENGE_AUTH the sizes of
its hash, signature and opaque data under the algorithms negotiated before it."""
import struct
import sys

ASYM_SIZES = {0: 256, 1: 256, 2: 384, 3: 384, 4: 64, 5: 512, 6: 512, 7: 96, 8: 132}  # BaseAsymAlgo bit -> bytes
HASH_SIZES = {0: 32, 1: 48, 2: 64, 3: 32, 4: 48, 5: 64}  # BaseHashAlgo bit -> bytes

signature, digest = 256, 32
for k, text in enumerate(sys.argv[1:]):
    msg = bytes.fromhex(text)
    mtype = msg[0] & 0x7F
    body = msg[1:]
    if mtype == 1:
        b0, b1, command = struct.unpack_from('BBB', body)
        fields = {'rq': b0 >> 7, 'd': (b0 >> 6) & 1, 'iid': b0 & 0x1F, 'hdr_ver': b1 >> 6,
                  'pldm_type': b1 & 0x3F, 'command': command}
        if not b0 >> 7:
            fields['completion'] = body[3]
    elif mtype == 5:
        version, code, param1, param2 = struct.unpack_from('BBBB', body)
        fields = {'version': version, 'code': code}
        if code in (0xE3, 0x63):
            # NEGOTIATE_ALGORITHMS offers, ALGORITHMS selects: BaseAsym and BaseHash as 32-bit
            # little-endian masks (at 8 and 12, or 12 and 16 after the measurement hash).
            asym, hashes = struct.unpack_from('<II', body, 8 if code == 0xE3 else 12)
            bits = [b for b in ASYM_SIZES if asym >> b & 1]
            if bits:
                signature = ASYM_SIZES[max(bits) if code == 0xE3 else min(bits)]
            bits = [b for b in HASH_SIZES if hashes >> b & 1]
            if bits:
                digest = HASH_SIZES[max(bits) if code == 0xE3 else min(bits)]
        elif code == 0x03:
            # CHALLENGE_AUTH: CertChainHash, Nonce 32, MeasurementSummaryHash, OpaqueLength,
            # OpaqueData, Signature.
            at = 4 + digest + 32 + digest
            (opaque,) = struct.unpack_from('<H', body, at)
            fields.update({'cert_hash': digest, 'summary_hash': digest, 'opaque': opaque,
                           'signature': len(body) - (at + 2 + opaque)})
            if fields['signature'] != signature:
                fields['signature_mismatch'] = 1
    else:
        fields = {}
    for name, value in fields.items():
        print('%d.%s=%d' % (k, name, value))
