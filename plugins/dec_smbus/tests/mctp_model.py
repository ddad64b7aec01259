"""A model of MCTP control messages over the SMBus binding, written from the MCTP base
standard and its SMBus transport binding: it builds packets (SMBus command code 0x0F, byte
count, source slave address, transport header, message header, control fields) and names every
field of the same bytes. Output, one packet per block:
    packet 0f 0a 21 ...
    <byte index> <field> <value in hex>
    (blank line)
"""

SOURCE = 0x21  # the requester's slave address with the MCTP bit


def packet(msg_type, body, request, tag=0, seq=0, dest=0x0A, src=0x08, ic=0):
    to = 1 if request else 0
    hdr = [0x01, dest, src, 0x80 | 0x40 | (seq << 4) | (to << 3) | tag, (ic << 7) | msg_type]
    data = [SOURCE] + hdr + body
    return [0x0F, len(data)] + data


def fields_of(pkt):
    """Names the fields of one packet as the standards define them."""
    out = []
    add = lambda i, name, v: out.append((i, name, v))
    add(1, "byte_count", pkt[1])
    add(2, "source_address", pkt[2] >> 1)
    add(2, "mctp_bit", pkt[2] & 1)
    add(3, "header_version", pkt[3] & 0x0F)
    add(4, "destination_eid", pkt[4])
    add(5, "source_eid", pkt[5])
    flags = pkt[6]
    add(6, "som", flags >> 7)
    add(6, "eom", (flags >> 6) & 1)
    add(6, "packet_sequence", (flags >> 4) & 3)
    add(6, "tag_owner", (flags >> 3) & 1)
    add(6, "message_tag", flags & 7)
    add(7, "integrity_check", pkt[7] >> 7)
    msg_type = pkt[7] & 0x7F
    if msg_type != 0:
        return out
    add(7, "message_type", msg_type)
    add(8, "request", pkt[8] >> 7)
    add(8, "datagram", (pkt[8] >> 6) & 1)
    add(8, "instance_id", pkt[8] & 0x1F)
    cmd = pkt[9]
    add(9, "command", cmd)
    request = pkt[8] >> 7
    d = pkt[10:]
    at = lambda k: 10 + k
    if not request:
        add(at(0), "completion_code", d[0])
        if d[0] != 0:
            return out
        d = d[1:]
        at = lambda k: 11 + k
    if cmd == 0x01 and request:
        add(at(0), "operation", d[0] & 3)
        add(at(1), "endpoint_id", d[1])
    elif cmd == 0x01:
        add(at(0), "eid_assignment_status", (d[0] >> 4) & 3)
        add(at(0), "eid_allocation_status", d[0] & 3)
        add(at(1), "eid_setting", d[1])
        add(at(2), "eid_pool_size", d[2])
    elif cmd == 0x02 and not request:
        add(at(0), "endpoint_id", d[0])
        add(at(1), "endpoint_type", (d[1] >> 4) & 3)
        add(at(1), "endpoint_id_type", d[1] & 3)
        add(at(2), "medium_specific", d[2])
    elif cmd == 0x03 and not request:
        u = d[:16]
        add(at(15), "uuid", "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%s" % (*u[:10], "".join("%02X" % b for b in u[10:])))
    elif cmd == 0x04 and request:
        add(at(0), "version_message_type", d[0])
    elif cmd == 0x04:
        add(at(0), "version_entry_count", d[0])
        for e in range(d[0]):
            ent = d[1 + 4 * e:5 + 4 * e]
            parts = []
            for b in ent[:3]:
                if b == 0:
                    break
                parts.append("%d." % (b & 0x0F if b >> 4 == 0xF else b))
            text = "".join(parts) + (chr(ent[3]) if len(parts) == 3 and ent[3] else "")
            add(at(4 + 4 * e), "version", text)
    elif cmd == 0x05 and not request:
        add(at(0), "message_type_count", d[0])
        for k in range(d[0]):
            add(at(1 + k), "supported_message_type", d[1 + k])
    elif cmd == 0x09 and request:
        add(at(0), "update_entry_count", d[0])
        for e in range(d[0]):
            ent = d[1 + 4 * e:5 + 4 * e]
            add(at(1 + 4 * e), "entry_type", ent[0] & 0x0F)
            add(at(2 + 4 * e), "eid_range_size", ent[1])
            add(at(3 + 4 * e), "first_eid", ent[2])
            add(at(4 + 4 * e), "physical_address", ent[3])
    elif cmd == 0x0F and request:
        add(at(0), "target_eid", d[0])
        add(at(1), "hop_message_type", d[1])
    elif cmd == 0x0F:
        add(at(0), "next_bridge_eid", d[0])
        add(at(1), "hop_message_type", d[1])
        add(at(3), "incoming_unit_bytes", (((d[2] << 8) | d[3]) + 4) * 16)
        add(at(5), "outgoing_unit_bytes", (((d[4] << 8) | d[5]) + 4) * 16)
    elif cmd == 0x11 and not request:
        add(at(0), "receive_buffer_size", d[0])
        add(at(23), "transmit_rate_limiting", (d[23] >> 1) & 1)
        add(at(23), "rate_limiting_supported", d[23] & 1)
    elif cmd == 0x14 and not request:
        add(at(0), "interface_count", d[0])
        for k in range(d[0]):
            add(at(1 + 2 * k), "interface_type", d[1 + 2 * k])
            add(at(2 + 2 * k), "interface_eid", d[2 + 2 * k])
    elif 0xF0 <= cmd <= 0xFF and request:
        add(at(0), "transport_binding", d[0])
        add(at(1), "physical_media", d[1])
        for k in range(2, len(d)):
            add(at(k), "vendor_data" if d[0] == 0xFF else "transport_command", d[k])
    return out


def messages():
    ctl = lambda cmd, request, data, **kw: packet(0, [0x80 if request else 0x00, cmd] + data, request, **kw)
    m = [
        ctl(0x02, True, []),
        ctl(0x02, False, [0x00, 0x0A, 0x11, 0x00], tag=1),
        ctl(0x01, True, [0x00, 0x1C], seq=1),
        ctl(0x01, False, [0x00, 0x20, 0x1C, 0x05]),
        ctl(0x03, False, [0x00] + list(range(0xA0, 0xB0))),
        ctl(0x04, True, [0xFF]),
        ctl(0x04, False, [0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2, 0xF0, 0x61]),
        ctl(0x05, False, [0x00, 0x03, 0x00, 0x01, 0x7E]),
        ctl(0x0F, True, [0x30, 0x01]),
        ctl(0x0F, False, [0x00, 0x31, 0x01, 0x00, 0x40, 0x00, 0x10]),
        ctl(0x09, True, [0x02, 0x01, 0x04, 0x40, 0x42, 0x00, 0x01, 0x50, 0x52]),
        ctl(0x11, False, [0x00] + [0x10, 0, 0, 0] + [0] * 19 + [0x03]),
        ctl(0x14, False, [0x00, 0x02, 0x05, 0x0B, 0xF0, 0x0C]),
        ctl(0xF1, True, [0xFF, 0x01, 0xDE, 0xAD, 0xBE, 0xEF]),
        ctl(0xF0, True, [0x01, 0x04, 0x11, 0x22, 0x33]),
        packet(0x01, [0x80, 0x02, 0x03, 0x04], True),  # a PLDM request
    ]
    return m


for pkt in messages():
    print("packet " + " ".join("%02x" % b for b in pkt))
    for i, name, value in fields_of(pkt):
        print("%d %s %s" % (i, name, value if isinstance(value, str) else "%X" % value))
    print()
