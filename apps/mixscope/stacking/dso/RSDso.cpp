/*
 * Recognises a Rohde & Schwarz scope, arms it for one edge-triggered acquisition, polls its status
 * register and reads its channels into scaled samples. The order number in the identification
 * reply selects a row of RsModelTable, and that row's family code then picks command words and
 * status bits. Families 5 and 6 are the RTB and RTM rows, 7 the RTH, 8 and 9 the MXO.
 * Identification therefore comes first, then arming, polling and readWaveforms, which leaves the
 * channel mask, multipliers and offsets that computeChannelExtremes works from.
 */
#include "apps/mixscope/stacking/dso/RSDso.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The words in this driver carry their own newline, so a new command needs its "\n" as well.
const VisaStackDso::Traits kRsTraits = {
    "VISA64.DLL", "*idn?\n", "*idn?\n", "TCPIP::", "::INSTR", false, false, 45000, RsModelTable,
};

// The RTH series has no usable status register: its polls wait this long instead.
constexpr int kRsHandheldWaitMs = 3000;

} // namespace

// name, bandwidth, maximum rate, memory depth, channels, family, reserved, data format,
// reserved, reserved, brand
const DsoModelInfo RsModelTable[kRsModelRows + 1] = {
    {"RTO1002", 600000000, 10000000000, 20000000, 2, 0, 0, 1, 0, 0, 7},
    {"RTO1004", 600000000, 10000000000, 20000000, 4, 0, 0, 1, 0, 0, 7},
    {"RTO1012", 1000000000, 10000000000, 20000000, 2, 0, 0, 1, 0, 0, 7},
    {"RTO1014", 1000000000, 10000000000, 20000000, 4, 0, 0, 1, 0, 0, 7},
    {"RTO1022", 2000000000, 10000000000, 20000000, 2, 0, 0, 1, 0, 0, 7},
    {"RTO1024", 2000000000, 10000000000, 20000000, 4, 0, 0, 1, 0, 0, 7},
    {"RTO1044", 4000000000, 10000000000, 20000000, 4, 0, 0, 1, 0, 0, 7},
    {"RTE1022", 200000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1024", 200000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTE1032", 350000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1034", 350000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTE1052", 500000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1054", 500000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTE1102", 1000000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1104", 1000000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTE1152", 1500000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1154", 1500000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTE1202", 2000000000, 5000000000, 10000000, 2, 1, 0, 1, 0, 0, 7},
    {"RTE1204", 2000000000, 5000000000, 10000000, 4, 1, 0, 1, 0, 0, 7},
    {"RTO2002", 600000000, 10000000000, 2000000000, 2, 2, 0, 1, 0, 0, 7},
    {"RTO2004", 600000000, 10000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTO2012", 1000000000, 10000000000, 2000000000, 2, 2, 0, 1, 0, 0, 7},
    {"RTO2014", 1000000000, 10000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTO2022", 2000000000, 10000000000, 2000000000, 2, 2, 0, 1, 0, 0, 7},
    {"RTO2024", 2000000000, 10000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTO2032", 3000000000, 10000000000, 2000000000, 2, 2, 0, 1, 0, 0, 7},
    {"RTO2034", 3000000000, 10000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTO2044", 4000000000, 20000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTO2064", 6000000000, 20000000000, 2000000000, 4, 2, 0, 1, 0, 0, 7},
    {"RTP044", 4000000000, 40000000000, 2000000000, 4, 3, 0, 1, 0, 0, 7},
    {"RTP064", 6000000000, 40000000000, 2000000000, 4, 3, 0, 1, 0, 0, 7},
    {"RTP084", 8000000000, 40000000000, 2000000000, 4, 3, 0, 1, 0, 0, 7},
    {"RTP134", 8000000000, 40000000000, 2000000000, 4, 3, 0, 1, 0, 0, 7},
    {"RTP164", 8000000000, 40000000000, 2000000000, 4, 3, 0, 1, 0, 0, 7},
    {"RTO64", 6000000000, 20000000000, 2000000000, 4, 4, 0, 1, 0, 0, 7},
    {"RTB2002", 70000000, 2500000000, 20000000, 2, 5, 0, 1, 0, 0, 7},
    {"RTB2004", 70000000, 2500000000, 20000000, 4, 5, 0, 1, 0, 0, 7},
    {"RTM3002", 100000000, 5000000000, 80000000, 2, 6, 0, 4, 0, 0, 7},
    {"RTM3002+RTM-B222", 200000000, 5000000000, 80000000, 2, 6, 0, 4, 0, 0, 7},
    {"RTM3002+RTM-B223", 350000000, 5000000000, 80000000, 2, 6, 0, 4, 0, 0, 7},
    {"RTM3002+RTM-B225", 500000000, 5000000000, 80000000, 2, 6, 0, 4, 0, 0, 7},
    {"RTM3002+RTM-B2210", 1000000000, 5000000000, 80000000, 2, 6, 0, 4, 0, 0, 7},
    {"RTM3004", 100000000, 5000000000, 80000000, 4, 6, 0, 4, 0, 0, 7},
    {"RTM3004+RTM-B242", 200000000, 5000000000, 80000000, 4, 6, 0, 4, 0, 0, 7},
    {"RTM3004+RTM-B243", 350000000, 5000000000, 80000000, 4, 6, 0, 4, 0, 0, 7},
    {"RTM3004+RTM-B245", 500000000, 5000000000, 80000000, 4, 6, 0, 4, 0, 0, 7},
    {"RTM3004+RTM-B2410", 1000000000, 5000000000, 80000000, 4, 6, 0, 4, 0, 0, 7},
    {"RTH1002", 500000000, 5000000000, 2000000, 2, 7, 0, 1, 0, 0, 7},
    {"RTH1004", 500000000, 5000000000, 2000000, 4, 7, 0, 1, 0, 0, 7},
    {"MXO54", 2000000000, 5000000000, 1000000000, 4, 8, 0, 1, 0, 0, 7},
    {"MXO58", 2000000000, 5000000000, 1000000000, 8, 8, 0, 1, 0, 0, 7},
    {"MXO44", 1500000000, 2500000000, 200000000, 4, 9, 0, 1, 0, 0, 7},
    {"End", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Entries are matched as substrings in this order and the first hit wins, so no entry may be
// contained in the number of a different model. Several numbers may lead to one model:
// 1326.2000k22 and 1317.2500k22 both give RTE1022. Each model name has to be spelled exactly as in
// RsModelTable, or the entry finds no row.
const RsOrderNumber RsOrderNumberTable[kRsOrderNumbers] = {
    {"1000k02", "RTO1002"},
    {"1000k04", "RTO1004"},
    {"1000k12", "RTO1012"},
    {"1000k14", "RTO1014"},
    {"1000k22", "RTO1022"},
    {"1000k24", "RTO1024"},
    {"1000k44", "RTO1044"},
    {"1326.2000k22", "RTE1022"},
    {"1317.2500k22", "RTE1022"},
    {"1326.2000k24", "RTE1024"},
    {"1317.2500k24", "RTE1024"},
    {"1326.2000k32", "RTE1032"},
    {"1317.2500k32", "RTE1032"},
    {"1326.2000k34", "RTE1034"},
    {"1317.2500k34", "RTE1034"},
    {"1326.2000k52", "RTE1052"},
    {"1317.2500k52", "RTE1052"},
    {"1326.2000k54", "RTE1054"},
    {"1317.2500k54", "RTE1054"},
    {"1326.2000k62", "RTE1102"},
    {"1317.2500k02", "RTE1102"},
    {"1326.2000k64", "RTE1104"},
    {"1317.2500k04", "RTE1104"},
    {"1326.2000k72", "RTE1152"},
    {"1326.2000k74", "RTE1154"},
    {"1326.2000k82", "RTE1202"},
    {"1326.2000k84", "RTE1204"},
    {"1329.7002k02", "RTO2002"},
    {"1329.7002k04", "RTO2004"},
    {"1329.7002k12", "RTO2012"},
    {"1329.7002k14", "RTO2014"},
    {"1329.7002k22", "RTO2022"},
    {"1329.7002k24", "RTO2024"},
    {"1329.7002k32", "RTO2032"},
    {"1329.7002k34", "RTO2034"},
    {"1329.7002k44", "RTO2044"},
    {"1329.7002k64", "RTO2064"},
    {"1803.7000k04", "RTP044"},
    {"1803.7000k06", "RTP064"},
    {"1803.7000k08", "RTP084"},
    {"1803.7000k13", "RTP134"},
    {"1803.7000k16", "RTP164"},
    {"1802.0001k04", "RTO64"},
    {"1333.1005k02", "RTB2002"},
    {"1333.1005k04", "RTB2004"},
    {"1335.8794k02", "RTM3002"},
    {"1335.8794k22", "RTM3002+RTM-B222"},
    {"1335.8794k32", "RTM3002+RTM-B223"},
    {"1335.8794k52", "RTM3002+RTM-B225"},
    {"1335.8794k62", "RTM3002+RTM-B2210"},
    {"1335.8794k04", "RTM3004"},
    {"1335.8794k24", "RTM3004+RTM-B242"},
    {"1335.8794k34", "RTM3004+RTM-B243"},
    {"1335.8794k54", "RTM3004+RTM-B245"},
    {"1335.8794k64", "RTM3004+RTM-B2410"},
    {"1317.5000k02", "RTH1002"},
    {"1317.5000k04", "RTH1004"},
    {"1802.1008k04", "MXO54"},
    {"1802.1008k08", "MXO58"},
    {"1335.5050k04", "MXO44"},
};

RSDso::RSDso() : HamegFamilyDso(kRsTraits) {}

// Works in two steps: find a known order number anywhere in the reply, then look up the row with
// that model name. A reply containing 1335.8794k32 gives "RTM3002+RTM-B223", the 350 MHz row, so
// the bandwidth option is told apart by the order number alone.
bool RSDso::identifyReply(const char *reply)
{
    // Cleared first, so that a reply without a known number leaves no model selected instead of
    // the previous one.
    m_modelIndex = -1;
    for (const RsOrderNumber &o : RsOrderNumberTable) {
        if (!std::strstr(reply, o.text))
            continue;
        // The "End" row is the one with 0 channels and stops the search; a real model must have a
        // non-zero channel count.
        for (int i = 0; RsModelTable[i].channelCount != 0; ++i)
            if (std::strcmp(RsModelTable[i].name, o.model) == 0) {
                m_modelIndex = i;
                return true;
            }
    }
    return false;
}

// The returned words end in a space so that the position's value can follow directly.
const char *RSDso::triggerPositionPrefix() const
{
    return familyIn({5, 6}) ? ":TIMebase:POSition " : ":TIMebase:HORizontal:POSition ";
}

// Leaves the caller's value untouched when the query fails. A reply of 280 (binary 1 0001 1000) is
// cut to its low 8 bits and gives 24, that is bits 3 and 4 set.
bool RSDso::condition(int *value)
{
    char reply[kStatusReplyBytes] = {};
    if (!query(":STATus:OPERation:CONDition?\n", reply, sizeof reply))
        return false;
    *value = int(IntegerReading(reply) & 0xFF);
    return true;
}

bool RSDso::isAcquisitionDone()
{
    // Family 7 is not asked anything: the calling thread sleeps 3 seconds and the acquisition then
    // counts as done.
    if (family() == 7) {
        WaitMs(kRsHandheldWaitMs);
        return true;
    }
    int v = 0;
    if (!condition(&v))
        return false;
    // Families 8 and 9 are done when bit 4 is clear but some other bit is set: 8 is done, 16 is
    // not, and 0 is not done either.
    if (familyIn({8, 9}))
        return (v & 16) == 0 && v != 0;
    // The other families look at bit 3 alone, so here a register of 0 does count as done.
    return (v & 8) == 0;
}

// Answers 4 for waiting and 0 for not waiting, and a failed query also gives 0. Family 7 sleeps
// the fixed time and then reports waiting, without a query.
int RSDso::acquisitionStatus()
{
    if (family() == 7) {
        WaitMs(kRsHandheldWaitMs);
        return 4;
    }
    char reply[kStatusReplyBytes] = {};
    int v = 0;
    // The event register is read before the condition register and its reply is not evaluated; in
    // SCPI reading it clears the latched events. Only the condition value decides the answer.
    if (!query(":STATus:OPERation:EVENt?\n", reply, sizeof reply) || !condition(&v))
        return 0;
    // The mask is applied before the outer choice: with family 2 a value of 24 has bit 3 set and
    // gives 4, while 16 gives 0.
    return v & (familyIn({8, 9}) ? 16 : 8) ? 4 : 0;
}

bool RSDso::setCoupling(int channel, int ac) { return writeCoupling(channel, ac, "AC"); }

bool RSDso::setBandwidthLimit(int channel, int on)
{
    // The RTP family gets no bandwidth command at all; the caller sees false although nothing was
    // sent.
    if (family() == 3)
        return false;
    return HamegFamilyDso::setBandwidthLimit(channel, on);
}

// Collects the series' commands in a list first and sends them afterwards, so the order of the
// push_back calls is the order on the wire: trigger type, source and level, coupling, slope, mode,
// and the start last. The arm record is not looked at.
bool RSDso::armSingle(StackDsoArmRecord *)
{
    const bool rtb = familyIn({5, 6}), rth = family() == 7, mxo = familyIn({8, 9});
    std::vector<const char *> commands;
    commands.push_back(rtb ? ":TRIGger:A:TYPE EDGE\n" : rth ? ":TRIGger:TYPE EDGE\n" : ":TRIGger1:TYPE EDGE\n");
    if (familyIn({3, 4})) {
        commands.push_back(":TRIGger1:SOURce EXTernanalog\n");
        commands.push_back(":TRIGger1:LEVel5 1.4\n");
    } else if (rtb) {
        commands.push_back(":TRIGger:A:SOURce EXTernanalog\n");
        commands.push_back(":TRIGger:A:LEVel5 1.4\n");
    } else if (rth) {
        commands.push_back(":TRIGger:LEVel1:VALue 1.4\n");
    } else if (mxo) {
        commands.push_back(":TRIGger:EVENt1:SOURce EXTernanalog\n");
        commands.push_back(":TRIGger:ANEDge:LEVel 1.4\n");
    }
    commands.push_back(family() == 3 ? ":TRIGger1:ANEDge:COUPling DC\n"
                       : rtb         ? ":TRIGger:A:COUPling DC\n"
                       : mxo         ? ":TRIGger:ANEDge:COUPling DCLimit\n"
                                     : ":TRIGger1:ANEDge:COUPling DCLimit\n");
    commands.push_back(rtb ? ":TRIGger:A:EDGE:SLOPe POSitive\n"
                       : rth ? ":TRIGger:EDGE:SLOPe POSitive\n"
                             : ":TRIGger1:EDGE:SLOPe POSitive\n");
    commands.push_back(rtb ? ":TRIGger:A:MODE NORMal\n" : rth ? ":TRIGger:MODE SINGle\n" : ":TRIGger1:MODE NORMal\n");
    if (rth) {
        commands.push_back(":TRIGger:MODE SINGle\n");
        commands.push_back("RUN\n");
    } else {
        // The start has to stay the last entry, because the scope may trigger as soon as it runs
        // and the settings must be in place by then.
        commands.push_back(":SINGle\n");
    }
    // The first write that fails ends the sequence, so the scope can be left partly configured and
    // not started.
    for (const char *command : commands)
        if (!write(command))
            return false;
    return true;
}

// Reads in two passes. The first finds the channels that are on and takes their header, timing and
// scale; the buffer is then sized from the points found, and the second pass fetches the samples.
// Fetching in the first pass would write into a buffer that is not yet sized.
bool RSDso::readWaveforms()
{
    dataValidFlag = 1;
    const bool rtb = familyIn({5, 6});
    double value = 0.0;
    if (family() == 4) {
        double range = 0.0, reference = 0.0;
        if (!queryReal(":TIMebase:RANGe?\n", &range) || !queryReal(":TIMebase:REFerence?\n", &reference))
            return false;
        // Family 4 gives its reference point in percent of the screen, so the distance from the
        // middle is computed: with a reference of 20 and a range of 0.01 s the result is -((50 -
        // 20) / 100 * 0.01) = -0.003 s.
        m_triggerPosition = -((50.0 - reference) / 100.0 * range);
    } else {
        if (!queryReal(rtb ? ":TIMebase:POSition?\n" : ":TIMebase:HORizontal:POSition?\n", &value))
            return false;
        // The sign is turned round: an instrument position of 0.002 s is kept as -0.002 s.
        m_triggerPosition = -value;
    }
    char reply[kNumberReplyBytes] = {};
    if (!query(":TIMebase:RANGe?\n", reply, sizeof reply))
        return false;

    m_channelMask = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!query(ChannelCommand(":CHANnel%d:STATe?\n", n + 1).constData(), reply, sizeof reply))
            break;
        // Only a reply starting with "0" means off; anything else counts as on.
        if (reply[0] == '0')
            continue;
        m_channelMask |= 1u << n;
        bool usable = false;
        if (!queryHeader(n, &usable))
            break;
        // A header that arrived but cannot be used fails the whole read at once, while a failed
        // query only leaves the loop.
        if (!usable)
            return false;
        if (rtb) {
            if (!queryReal(":ACQuire:SRATe?\n", &value))
                break;
            // Families 5 and 6 report a rate, from which the period follows: 2500000000 gives
            // 4e-10 s. A rate of 0 gives a period of 0 instead of a division by zero. The other
            // families report the period itself.
            m_sampleRate = WholeReading(value);
            m_samplePeriod = m_sampleRate != 0 ? 1.0 / double(m_sampleRate) : 0.0;
        } else {
            if (!queryReal(":ACQuire:RESolution?\n", &value))
                break;
            m_samplePeriod = value;
        }
        if (!queryReal(ChannelCommand(":CHANnel%d:SCALe?\n", n + 1), &value))
            break;
        // With 0.1 V per division the multiplier is 0.1 * 40000 = 4000.
        m_yMultiplier[n] = value * 40000.0;
        m_yOffset[n] = 0.0;
    }
    if (m_points >= 1)
        sizeBuffer();

    // Format 4, which the table gives to the RTM3 rows, keeps the bytes as they arrive; the other
    // models have 128 subtracted below.
    const bool rawCodes = model() && model()->dataFormat == 4;
    bool failed = false;
    for (int n = 0; n < channels(); ++n) {
        if (!(m_channelMask & (1u << n)))
            continue;
        double scale = 0.0, position = 0.0, offset = 0.0;
        if (!write(rtb ? ":FORMat UINT, 8\n" : ":FORMat INT, 8\n")
            || !queryReal(ChannelCommand(":CHANnel%d:SCALe?\n", n + 1), &scale)
            || !queryReal(ChannelCommand(":CHANnel%d:POSition?\n", n + 1), &position)
            || !queryReal(ChannelCommand(":CHANnel%d:OFFSet?\n", n + 1), &offset)
            || !write(ChannelCommand(":CHANnel%d:DATA?\n", n + 1)))
            break;
        const int64_t count = dataBlockCount();
        if (count < 0)
            break;
        // A block longer than the header promised raises the points of the record and widens the
        // stride before any of it is stored.
        if (count > m_points) {
            m_points = int32_t(count);
            widenStride(m_points);
        }
        if (!readDataBlock(n, count))
            break;
        // Asked for after the possible widening, since a wider stride moves where the later
        // channels start.
        uint8_t *p = channelPlace(n);
        // The subtraction wraps modulo 256 and so flips the top bit: 200 becomes 72 and 0 becomes
        // 128.
        if (!rawCodes)
            for (int k = 0; k < m_points; ++k)
                p[k] = uint8_t(p[k] - 128);
        if (scale == 0.0) {
            // No volts per division: the channel has no offset in codes.
            failed = true;
            m_yOffset[n] = 0.0;
        } else {
            // With a scale of 0.1, a multiplier of 4000, an offset of 0.2 V and a position of 1
            // division this is 24 * 4000 * (2 - 1) = 96000.
            m_yOffset[n] = 24.0 * m_yMultiplier[n] * (offset / scale - position);
        }
    }
    // The loops above leave by break without a verdict of their own, so the last VISA status
    // decides, together with a channel whose scale was 0.
    return m_lastStatus >= 0 && !failed;
}

// Models other than format 4, and a driver without a model, use the base class's conversion. For
// format 4 the offset is added after the multiplication, so it is in scaled units and not in
// codes.
void RSDso::computeChannelExtremes()
{
    if (!model() || model()->dataFormat != 4) {
        VisaStackDso::computeChannelExtremes();
        return;
    }
    keepByteExtremes([this](int n) { return channelSamples(n); },
                     [this](int n, uint8_t code) { return SaturatedSample((int(code) - 512) * m_yMultiplier[n] + m_yOffset[n]); });
}
