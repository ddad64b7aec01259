// The I3C tests' decoding run: the I3C decoder over the change list twice, its packet fields and
// mode changes turned into the packet list, its bus words into the word list with the flags that
// choose the definitions, and (MIPI I3C) the drive of every packet worked out and stamped onto
// the words.
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <limits>

namespace {


// The packet a mode record makes (0: none).
int32_t PacketOfMode(uint32_t mode)
{
    // Other modes make no packet themselves; they only decide what the field records after them
    // mean.
    switch (mode) {
    case 1: return kI3cIdle;
    case 2: return kI3cStart;
    case 3: return kI3cRestart;
    case 4: return kI3cStop;
    default: return 0;
    }
}

// The packet a field record makes under mode `m` (0: none).
int32_t PacketOfField(uint32_t m)
{
    // Mode 13 adds a flag bit to the address state, so states have to be compared through
    // kI3cStateMask. START, RESTART and STOP are missing here because their mode records already
    // make the packet.
    switch (m) {
    case 1: return kI3cIdle;
    case 7: return kI3cRdWr;
    case 8: return kI3cTbit;
    case 10:
    case 11: return kI3cAddress;
    case 12: return kI3cBroadcast;
    case 13: return kI3cAddress | kI3cFlaggedPacket;
    case 14:
    case 15: return kI3cData;
    case 17: return kI3cCommand;
    case 18: case 19: case 20: case 21: return kI3cEntdaaData;
    case 24: return kI3cHdrCmd;
    case 25: case 27: case 28: case 29: case 30: case 31: return kI3cHdrData;
    case 26: return kI3cHdrCrc;
    case 33: case 35: case 36: case 37: case 38: return kI3cHdrDatTspl;
    case 34: return kI3cHdrCmdTspl;
    default: return 0;
    }
}

// These values equal the drive codes in bits 0-1 of a state record, so the word pass can write a
// packet's drive there unchanged.
constexpr int kOpenDrain = 1, kPushPull = 2;

bool InRange(int m, int lo, int hi) { return m >= lo && m <= hi; }

} // namespace

void I3C_EV::SetupDecoders(WFM_LIST *input, CtrlPanelParam *param, const QString &workFolder)
{
    _BUS_DECODE_CFG a{}, b{};
    if (param && param->listBus.size() >= 1)
        a = param->listBus[0];
    if (param && param->listBus.size() >= 2)
        b = param->listBus[1];
    // Both pointers are overwritten without a delete, so ReleasePendingDecoders has to run first.
    // An entry absent from param leaves its configuration value-initialised.
    m_pActiveDecoder = MakeDecodeHandler(a, input, param, workFolder);
    m_pStateDecoder = MakeDecodeHandler(b, input, param, workFolder);
}

bool I3C_EV::Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *, const std::atomic<bool> *)
{
    // The previous analysis's decoders go unless a commit made them the shown ones.
    ReleasePendingDecoders();
    // An input of another type becomes a null list here.
    SetupDecoders(dynamic_cast<EdgeList *>(input), param, workFolder);
    uint32_t stop = 0;
    m_pActiveDecoder->StartDecode(&stop, true);
    m_pStateDecoder->StartDecode(&stop, true);
    // A decoder lacking either array counts as 0 records, which makes both passes below run over
    // nothing.
    const auto records = [](const dso::LaDecodeHandler *h) {
        return h->GetEVPData() && h->GetEVPBoundary() ? int64_t(h->GetEVPSize()) : 0;
    };
    // The word pass writes each word's drive back into the state decoder's own records.
    BuildPacketAndWordLists(m_pActiveDecoder->GetEVPBoundary(), m_pActiveDecoder->GetEVPData(), records(m_pActiveDecoder),
                            m_pStateDecoder->GetEVPBoundary(), const_cast<uint32_t *>(m_pStateDecoder->GetEVPData()),
                            records(m_pStateDecoder));
    return true;
}

// The order matters: the drive pass needs the complete packet list, and the word pass looks up
// each word's packet for its drive and legacy state.
void I3C_EV::BuildPacketAndWordLists(const int64_t *packetPos, const uint32_t *packetCodes, int64_t packetRecords,
                                     const int64_t *wordPos, uint32_t *stateCodes, int64_t wordRecords)
{
    m_lstPacketStart.clear();
    m_lstWordStart.clear();
    m_lstPacketCode.clear();
    m_lstWord.clear();
    m_lstPacketValue.clear();
    m_lstPacketLegacy.clear();
    m_lstPacketMode.clear();
    m_lstPacketDrive.clear();
    const bool mipi = !m_bDdr5;

    // The last record of each decoder closes its list and is not used.
    const int64_t P = packetPos && packetCodes ? packetRecords - 1 : -1;
    // The mode stays in force until the next mode record. Starting at 1 turns a field record ahead
    // of any mode record into an idle packet.
    uint32_t m = 1;
    bool legacy = false;
    // For an I2C transfer, mode 2 appends a START with legacy false. Mode 10 appends nothing, but
    // its field record appends the address, sets legacy and marks the START before it as well.
    for (int64_t i = 0; i < P; ++i) {
        const uint32_t r = packetCodes[i];
        int32_t code = 0;
        if (r & kI3cModeRecord) {
            m = r & kI3cLow24;
            code = PacketOfMode(m);
            // STOP is left out, so the STOP that ends an I2C transfer is still marked as part of
            // it.
            if (m >= 1 && m <= 3)
                legacy = false;
        } else if (r & kI3cFieldRecord) {
            code = PacketOfField(m);
            if (m == 10 && mipi) {
                // The START or RESTART before a legacy address belongs to the I2C transfer.
                legacy = true;
                if (!m_lstPacketCode.isEmpty() &&
                    ((m_lstPacketCode.last() & kI3cStateMask) == kI3cStart ||
                     (m_lstPacketCode.last() & kI3cStateMask) == kI3cRestart))
                    m_lstPacketLegacy.last() = true;
            }
        }
        if (!code)
            continue;
        m_lstPacketStart.append(packetPos[i]);
        m_lstPacketCode.append(code);
        m_lstPacketValue.append(uint8_t(r & 0xFF));
        // The DDR5 test leaves these lists and the drive list empty.
        if (mipi) {
            m_lstPacketLegacy.append(legacy);
            m_lstPacketMode.append(int32_t(m));
        }
    }
    if (mipi)
        DrivePass();

    const int64_t W = wordPos && stateCodes ? wordRecords - 1 : -1;
    // D and F carry over from word to word: drive code 3 and kinds above 9 keep the previous
    // values. Option 5 wins over option 2 when both are set.
    uint32_t D = kI3cOpenDrain;
    uint32_t F = m_bDecodeOpt5 ? kI3cModeDdr : m_bDecodeOpt2 ? kI3cModeLegacy : kI3cModeSdr;
    const uint32_t B = m_bMixedBus ? kI3cMixedBus : kI3cPureBus;
    int j = 0;
    for (int64_t k = 0; k < W; ++k) {
        m_lstWordStart.append(wordPos[k]);
        uint32_t r = stateCodes[k];
        switch (r & 3) {
        case 0: D = 0; break;
        case 1: D = kI3cOpenDrain; break;
        case 2: D = kI3cPushPull; break;
        default: break;
        }
        bool inLegacy = false;
        if (mipi) {
            // Finds the last packet that starts at or before the word. j only moves forward, so
            // both position lists must be in rising order. With packets at 0, 100 and 250, a word
            // at 100 belongs to the second; a word ahead of the first packet uses the first.
            while (j + 1 < m_lstPacketStart.size() && m_lstPacketStart[j + 1] <= wordPos[k])
                ++j;
            inLegacy = j < m_lstPacketLegacy.size() && m_lstPacketLegacy[j];
            const int d = j < m_lstPacketDrive.size() ? m_lstPacketDrive[j] : kOpenDrain;
            // A packet with drive 0 leaves the word with the drive the state decoder gave it.
            if (d == kOpenDrain || d == kPushPull) {
                D = d == kOpenDrain ? kI3cOpenDrain : kI3cPushPull;
                r = (r & ~3u) | uint32_t(d);
                stateCodes[k] = r;
            }
        }
        switch ((r >> 2) & 0x3F) {
        case 0: case 1: F = kI3cModeSdr; break;
        case 2: case 6: case 7: case 8: case 9: F = kI3cModeDdr; break;
        case 3: case 4: F = kI3cModeTernary; break;
        case 5: F = kI3cModeBt; break;
        default: break;
        }
        // Comes after the switch because an I2C transfer overrides whatever mode the record's kind
        // gave.
        if (inLegacy)
            F = kI3cModeLegacy;
        m_lstWord.append(((r & 0x100) ? 1u : 16u) | F | B | D);
    }
}

// Appends one drive per packet, parallel to the mode list. d is the drive of this packet and last
// the one a later packet inherits; they part at idle, which has no drive itself but leaves open
// drain behind. For modes 2, 11, 7, 8, 14, 8, 4 the result is 1, 1, 1, 1, 2, 2, 1.
void I3C_EV::DrivePass()
{
    const int count = m_lstPacketMode.size();
    int last = kOpenDrain;
    bool legacy = false, pending = false; // pending: a dynamic-address assignment is under way
    const auto ownDrive = [&]() { return legacy ? kOpenDrain : kPushPull; };
    for (int k = 0; k < count; ++k) {
        const int m = m_lstPacketMode[k];
        int d = last;
        if (m == 1) {
            d = 0;
            last = kOpenDrain;
            legacy = pending = false;
        } else if (m == 2 || m == 4) {
            d = last = kOpenDrain;
            legacy = pending = false;
        } else if (m == 3 && !pending) {
            // Here legacy survives a repeated START; only idle, START and STOP end it. A RESTART
            // after an I2C address is therefore open drain, and any other one push-pull.
            d = last = ownDrive();
        } else if (m == 3) {
            // A repeated START during the assignment: push-pull when a controller transfer
            // follows, else the SDA rise after it tells (an open-drain rise is slow).
            bool decided = false;
            // Looks ahead for the first packet that settles the question. Command 7, an assignment
            // field or a new bus condition ends the search undecided, and command 7 must be tested
            // before the general mode 17. After modes 3, 12, 17 with another command, 12 is passed
            // over and 17 gives push-pull.
            for (int j = k + 1; j < count && !decided; ++j) {
                const int q = m_lstPacketMode[j];
                if (InRange(q, 18, 21) || InRange(q, 1, 4) || (q == 17 && m_lstPacketValue[j] == 7))
                    break;
                if (q == 17 || q == 10 || q == 11 || InRange(q, 14, 16)) {
                    last = kPushPull;
                    pending = false;
                    decided = true;
                }
            }
            if (decided) {
                d = kPushPull;
            } else {
                // Only rises within the packet right after the RESTART count, from its start up to
                // but not including the next packet's start. The last such rise wins, and with
                // none s stays 0 and open drain is assumed.
                int s = 0;
                if (k + 1 < count && !m_lstSdaRises.isEmpty()) {
                    const int64_t lo = m_lstPacketStart[k + 1];
                    const int64_t hi = k + 2 < count ? m_lstPacketStart[k + 2] : std::numeric_limits<int64_t>::max();
                    for (const EV_SDA_RISE &rise : m_lstSdaRises)
                        if (rise.position >= lo && rise.position < hi)
                            s = rise.slow ? kOpenDrain : kPushPull;
                }
                d = last = s ? s : kOpenDrain;
            }
        } else if (m == 5 || m == 6 || InRange(m, 22, 31) || InRange(m, 33, 38)) {
            d = last = kPushPull;
        } else if (m == 7 || m == 12 || m == 32 || m < 1 || m > 38) {
            d = last;
        } else if (m == 8) {
            // The meaning of mode 8 depends on the packet before it. After data it is push-pull;
            // after the read/write bit or an address it is open drain, as it is throughout an I2C
            // transfer or an address assignment. p is 0 for the first packet, which has no
            // predecessor.
            const int p = k > 0 ? m_lstPacketMode[k - 1] : 0;
            if (p == 0) {
                if (!legacy && !pending)
                    d = 0;
                else
                    d = last = kOpenDrain;
            } else if (!legacy && !pending && p != 7 && !InRange(p, 10, 13)) {
                d = last = kPushPull;
            } else {
                d = last = kOpenDrain;
            }
        } else if (m == 9) {
            d = kOpenDrain;
        } else if (m == 10) {
            // From here data packets are open drain too, through ownDrive.
            d = last = kOpenDrain;
            legacy = true;
            pending = false;
        } else if (m == 11) {
            // Takes over the drive of the condition before it: open drain after a START, push-pull
            // after an ordinary repeated START.
            d = last;
            pending = false;
        } else if (m == 13 || InRange(m, 18, 21)) {
            d = last = kOpenDrain;
        } else if (m == 17 && m_lstPacketValue[k] == 7) {
            d = last = kOpenDrain;
            // Until this is cleared, a repeated START goes through the look-ahead above and mode 8
            // stays open drain.
            pending = true;
        } else { // 14, 15, 16, and 17 with another command
            d = last = ownDrive();
            pending = false;
        }
        m_lstPacketDrive.append(d);
    }
}
