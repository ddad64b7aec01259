// The LLC interpretation of a complete SWP frame: the kind of LPDU (SHDLC, CLT, ACT) and its
// fields, and the SHDLC window size an RSET proposes and a UA confirms.
#include "plugins/dec_swp/VoSWP.h"

#include <cinttypes>
#include <cstdio>

// Prints one frame as a series of lines in the given column. Each word of bytes carries the byte
// value in its low 8 bits and the sending side in its tag. The top bits of the first byte select
// the format: 1xx is SHDLC, 010 CLT and 011 ACT; a header starting with 00 prints nothing.
// m_window, m_proposed and m_rsetPending carry over from frame to frame, so frames must be passed
// in capture order.
void VoSWP::InterpretLlcFrame(ReportWriter &w, int count, int column, const uint32_t *bytes)
{
    // A frame made up of nothing but its CRC arrives here with count 0, and the code below reads
    // bytes[0] at once.
    if (count <= 0 || !bytes)
        return;
    auto line = [&](const char *text) {
        w.SetColumnText(column, text);
        w.FlushLine();
    };
    char text[128];
    auto numbered = [&](const char *name, int value) {
        std::snprintf(text, sizeof text, "%s: %d", name, value);
        line(text);
    };
    const bool fromS1 = bytes[0] & kS1Byte;
    auto byte = [&](int k) { return int(bytes[k] & 0xFF); };
    // A new S1 frame ends the wait for a UA; if it is itself an RSET, the flag is set again below.
    if (fromS1)
        m_rsetPending = false;
    const int h = byte(0);
    if (h & 0x80) {
        line("SHDLC LPDU");
        if (!(h & 0x40)) {
            line("I-Frames");
            // Bits 3 to 5 are N(S) and bits 0 to 2 are N(R): header 0x8A gives N(S) 1 and N(R) 2.
            numbered("N(S)", (h >> 3) & 7);
            numbered("N(R)", h & 7);
            // A window of 0 has no groups to show.
            if (m_window > 0) {
                uint64_t v = 0;
                for (int i = 1; i < count; ++i) {
                    v = v * 256 + uint64_t(byte(i));
                    if (i % m_window == m_window - 1) {
                        std::snprintf(text, sizeof text, "%s: 0x%" PRIx64, "HDLC PACKET", v);
                        line(text);
                        v = 0;
                    }
                }
            }
        } else if (!(h & 0x20)) {
            line("S-Frames");
            static const char *const kTypes[4] = {"TYPE: RR (Receiver Ready)", "TYPE: REJ (Reject)",
                                                  "TYPE: RNJ (Receiver Not Ready)", "TYPE: SREJ (Selective Reject)"};
            // Two bits select the type, so the index stays within the four entries. Header 0xC9
            // gives index 1, REJ, with N(R) 1.
            line(kTypes[(h >> 3) & 3]);
            numbered("N(R)", h & 7);
        } else {
            line("U-Frames");
            // The top three bits are known to be set here, so this matches header 0xF9, and the UA
            // test below matches 0xE6.
            if ((h & 0x1F) == 0x19) {
                line("CMD: REST");
                if (count > 1) {
                    // An S1 proposal is also kept in m_proposed, for the UA from S2 to confirm.
                    if (fromS1) {
                        m_rsetPending = true;
                        m_proposed = byte(1);
                    }
                    numbered("Window size", byte(1));
                    m_window = byte(1);
                }
                // The capabilities byte is optional; an RSET of two bytes carries just the window
                // size.
                if (count >= 3) {
                    std::snprintf(text, sizeof text, "%s: %s", "Endpoint capabilities",
                                  byte(2) & 1 ? "Supported SREJ" : "Not supported SREJ");
                    line(text);
                    std::snprintf(text, sizeof text, "%s: 0x%d", "Endpoint capabilities", (byte(2) >> 1) & 0x7F);
                    line(text);
                }
            } else if ((h & 0x1F) == 0x06) {
                // A UA confirms a window if it comes from S2 with an S1 RSET still pending, that
                // is, with no other frame in between. Any other UA leaves m_window as it is.
                if (!fromS1 && m_rsetPending) {
                    m_window = m_proposed;
                    m_proposed = 0;
                }
                line("CMD: UA");
            }
        }
    } else if ((h & 0xE0) == 0x40) {
        line("CLT LPDU");
        line(h & 0x10 ? "CLT payload: Byte aligned" : "CLT payload: Type A aligned");
        // The same four bits mean different commands in each direction: header 0x58 is byte
        // aligned with value 8, which is CL_PROTO_INF(A) from S1 but RFU from S2.
        const int admin = h & 0x0F;
        if (fromS1)
            line(admin == 0   ? "ADMIN_FIELD: No administrative cmd"
                 : admin == 8 ? "ADMIN_FIELD: CL_PROTO_INF(A)"
                 : admin == 9 ? "ADMIN_FIELD: CL_PROTO_INF(F)"
                              : "ADMIN_FIELD: RFU");
        else
            line(admin == 0   ? "ADMIN_FIELD: No administrative cmd"
                 : admin == 1 ? "ADMIN_FIELD: CL_GOTO_INIT"
                 : admin == 2 ? "ADMIN_FIELD: CL_GOTO_HALT"
                              : "ADMIN_FIELD: RFU");
    } else if ((h & 0xE0) == 0x60) {
        line("ACT LPDU");
        // The flag also depends on the sender: bit 4 is FR from S1, bit 3 is INR from S2.
        if (fromS1)
            line(h & 0x10 ? "FR(1): The UICC shall repeat the last ACT frame"
                          : "FR(0): The UICC shall not repeat the last ACT frame");
        else
            line(h & 0x08 ? "INR(1): ACT_INFORMATION field not available" : "INR(0): Contains the ACT_INFORMATION info");
        // The low three bits are the command. Header 0x62 from S1 followed by 0x01 prints FR(0)
        // and then full power.
        switch (h & 7) {
        case 0:
            line("ACT_READY(000) from UICC");
            break;
        case 1:
            if (count > 2) {
                std::snprintf(text, sizeof text, "%s 0x%x%x", "ACT_SYNC(001):", unsigned(byte(1)), unsigned(byte(2)));
                line(text);
            }
            break;
        case 2:
            if (count > 1) {
                if (byte(1) == 0)
                    line("ACT_POWER_MODE(010): Low power(00)");
                else if (byte(1) == 1)
                    line("ACT_POWER_MODE(010): Full power(01)");
            }
            break;
        default:
            break;
        }
        if (!fromS1 && (h & 0x08) && byte(count - 1) <= 3) {
            const int last = byte(count - 1);
            line("ACT_INFORMATION:");
            line(last & 2 ? "\tExtended SWP bit durations up to 0.59us" : "\tNo lower extended SWP bit durations");
            line(last & 1 ? "\tExtended SWP bit durations up to 10us" : "\tNo higher extended SWP bit durations");
        }
    }
    // Whatever S2 sent, it has now answered, so a later UA must not confirm the old proposal.
    if (!fromS1)
        m_rsetPending = false;
}
