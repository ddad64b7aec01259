/*
 * Controls the oscilloscopes of GwModelTable by command texts over a serial port. openDefault
 * searches the ports and fixes the model row, whose family code then selects the arming commands
 * and one of three block readers. The end of an acquisition is judged by the clock: armSingle
 * stores the instrument's time scale and a start time, which the status methods compare. The
 * readers fill one buffer of 16-bit codes in which each channel has m_points entries in a row, so
 * a change of m_points also moves where the channels begin. In this class m_sampleRate holds ten
 * times the reciprocal of m_samplePeriod.
 */
#include "apps/mixscope/stacking/dso/GwDso.h"

#include "apps/mixscope/stacking/dso/VisaStackDso.h"
#include "core/seams/ProgramClock.h"
#include "platform/serial/SerialLink.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Fixes the values that all rows share: 10000 for reserved60, 2 for the data format and 4 for the
// brand.
constexpr DsoModelInfo GwRow(const char *name, int64_t bandwidth, int64_t rate, int32_t depth, int32_t channels,
                             int32_t family)
{
    return DsoModelRow(name, bandwidth, rate, depth, channels, family, 10000, 2, 4);
}

// The search looks at no more rows than the table and its end hold.
constexpr int kGwSearchRows = 22;

// Tests ASCII letters and digits by range, independent of the locale. A hyphen, comma or space
// therefore ends a word.
bool GwWordCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Joins two bytes, high byte first, as a signed code: FF FE gives -2.
int16_t GwCode(const char *p) { return int16_t(uint16_t(uint8_t(p[0]) << 8 | uint8_t(p[1]))); }

// Builds a 32-bit float from four bytes, high byte first, whatever the byte order of the host: 3F
// 80 00 00 gives 1.0. The bits are copied with memcpy because reading them through a cast pointer
// would break the aliasing rules.
float GwFloat(const char *p)
{
    const uint32_t bits = uint32_t(uint8_t(p[0])) << 24 | uint32_t(uint8_t(p[1])) << 16 | uint32_t(uint8_t(p[2])) << 8
                          | uint32_t(uint8_t(p[3]));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A definite-length block's announced byte count from its "#" on, or -1 while it is not whole.
int64_t GwBlockCount(const QByteArray &bytes, int at, int *dataAt)
{
    // The digit after "#" says how many digits the count has. "#0", which announces no length, is
    // refused, and so is the -1 that a failed search for "#" passes in.
    if (at < 0 || at + 2 > bytes.size() || bytes[at + 1] < '1' || bytes[at + 1] > '9')
        return -1;
    const int digits = bytes[at + 1] - '0';
    if (at + 2 + digits > bytes.size())
        return -1;
    // "#48008" has 4 digits, the count 8008 and its data 6 bytes after the "#". Nine digits at
    // most cannot overflow 64 bits. The data position is set only on success.
    int64_t count = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = bytes[at + 2 + i];
        if (c < '0' || c > '9')
            return -1;
        count = count * 10 + (c - '0');
    }
    *dataAt = at + 2 + digits;
    return count;
}

// The number `key` (16 characters long) is followed by, within the block's text header.
bool GwHeaderNumber(const QByteArray &header, const char *key, double *value)
{
    // A missing key leaves *value as it was. The number is taken from at most 40 characters after
    // the key, so the key must be exactly 16 long for the offset to fit.
    const int at = header.indexOf(key);
    if (at < 0)
        return false;
    *value = VisaStackDso::RealReading(header.mid(at + 16, 40).constData());
    return true;
}

} // namespace

// The row index is what m_modelRow keeps. The search stops at the first row whose bandwidth is 0,
// so every real model needs a non-zero one.
const DsoModelInfo GwModelTable[kGwModelRows + 1] = {
    GwRow("GDS-2062", 60000000, 1000000000, 25000, 2, 0),
    GwRow("GDS-2064", 60000000, 1000000000, 25000, 3, 0),
    GwRow("GDS-2102", 100000000, 1000000000, 25000, 2, 0),
    GwRow("GDS-2104", 100000000, 1000000000, 25000, 3, 0),
    GwRow("GDS-2202", 200000000, 1000000000, 25000, 2, 0),
    GwRow("GDS-2204", 200000000, 1000000000, 25000, 3, 0),
    GwRow("GDS-1062A", 60000000, 1000000000, 2000000, 2, 1),
    GwRow("GVE-1102A", 100000000, 1000000000, 2000000, 2, 1),
    GwRow("GDS-1152A", 150000000, 1000000000, 2000000, 2, 1),
    GwRow("GDS-3152", 150000000, 2500000000, 25000, 2, 2),
    GwRow("GDS-3252", 250000000, 2500000000, 25000, 2, 2),
    GwRow("GDS-3352", 350000000, 5000000000, 25000, 2, 2),
    GwRow("GDS-3154", 150000000, 5000000000, 25000, 4, 2),
    GwRow("GDS-3254", 250000000, 5000000000, 25000, 4, 2),
    GwRow("GDS-3354", 350000000, 5000000000, 25000, 4, 2),
    GwRow("GDS-2072E", 70000000, 1000000000, 10000000, 2, 3),
    GwRow("GDS-2102E", 100000000, 1000000000, 10000000, 2, 3),
    GwRow("GDS-2202E", 200000000, 1000000000, 10000000, 2, 3),
    GwRow("GDS-2074E", 70000000, 1000000000, 10000000, 4, 3),
    GwRow("GDS-2104E", 100000000, 1000000000, 10000000, 4, 3),
    GwRow("GDS-2204E", 200000000, 1000000000, 10000000, 4, 3),
    GwRow("End", 0, 0, 0, 0, 0),
};

// Indexed by TimebaseStep; used by family 1, whose sample period is taken from here as the
// reciprocal of the entry.
const int64_t GwTimebaseRates[kGwTimebaseSteps] = {
    25000000000, 10000000000, 5000000000, 2500000000, 1000000000, 500000000, 500000000,
    500000000,   500000000,   250000000,  125000000,  50000000,   25000000,  12500000,
    5000000,     2500000,     1250000,    500000,     250000,     125000,    50000,
    25000,       12500,       5000,       2500,       1250,       500,
};

GwDso::GwDso()
{
    std::fill(std::begin(m_yMultiplier), std::end(m_yMultiplier), kDefaultMultiplier);
    m_readBuffer.reserve(kReadBufferBytes);
}

GwDso::~GwDso() = default;

// With 8 data bits, no parity and one stop bit, a byte costs ten bits, so a real line at 38400
// baud carries about 3840 bytes a second. A block of 50008 bytes then takes about 13 seconds.
jxserial::SerialSettings GwDso::PortSettings()
{
    jxserial::SerialSettings s;
    s.baudRate = 38400;
    s.dataBits = 8;
    s.stopBits = 1;
    s.parity = false;
    s.dataTerminalReady = false;
    s.requestToSend = false;
    s.inputQueueBytes = kInputQueueBytes;
    s.readTotalMs = 1000;
    s.writeMsPerByte = 10;
    s.writeTotalMs = 100;
    return s;
}

// Returns the first row in table order whose name stands in the reply, or -1. If one occurrence is
// part of a longer word, the search goes on behind it in the same reply before trying the next
// row.
int GwDso::ModelRowOf(const QByteArray &reply)
{
    // A name counts only as a whole word of the reply: "GDS-2102E" does not name a GDS-2102,
    // whose commands differ.
    for (int row = 0; row < kGwSearchRows && GwModelTable[row].bandwidth != 0; ++row) {
        const QByteArray name(GwModelTable[row].name);
        for (int at = reply.indexOf(name); at >= 0; at = reply.indexOf(name, at + 1)) {
            const int end = at + name.size();
            if ((at == 0 || !GwWordCharacter(reply[at - 1])) && (end >= reply.size() || !GwWordCharacter(reply[end])))
                return row;
        }
    }
    return -1;
}

// Maps a 1-2-5 style time base to a row of GwTimebaseRates, three steps to a decade, or -1 if it
// lies outside the table. 1e-6 gives k = 4 and step 9; 5e-6 gives k of about 4.7 and step 11.
// Zero, negative or non-finite input fails the first test.
int GwDso::TimebaseStep(double secondsPerDivision)
{
    // The narrowing to float rounds off the tiny error of the division and logarithm, so an exact
    // decade is not taken for the end of the one below.
    const float k = float(std::log10(secondsPerDivision / 1e-10));
    if (!std::isfinite(k) || k < 0.0f || k > 100.0f)
        return -1;
    const int c = int(k);
    const float r = k - float(c);
    const int step = r > 0.6f ? 3 * c - 1 : r > 0.3f ? 3 * c - 2 : 3 * c - 3;
    return step >= 0 && step < kGwTimebaseSteps ? step : -1;
}

// Null while no valid row is set. The "End" row lies outside the accepted range, so it is not
// handed out as a model.
const DsoModelInfo *GwDso::model() const
{
    return m_modelRow >= 0 && m_modelRow < kGwModelRows ? &GwModelTable[m_modelRow] : nullptr;
}

// Is 0 without a model, so loops over the channels then do nothing, and never more than the
// per-channel arrays hold.
int GwDso::channels() const
{
    const DsoModelInfo *m = model();
    return m ? std::min(m->channelCount, int32_t(kMaxChannels)) : 0;
}

// Keeps the text in m_commandText even without a port. A command that went out only in part counts
// as failed.
bool GwDso::write(const QByteArray &command)
{
    m_commandText = command;
    if (!m_port)
        return false;
    return m_port->write(command) == command.size();
}

// Empties m_readBuffer first, so a caller that still needs the previous reply must copy it before
// reading again. Returns the count received, which can be below n; the optional test lets a read
// finish once its data is complete.
int64_t GwDso::readBytes(int64_t n, const std::function<bool(const QByteArray &)> &complete)
{
    m_readBuffer.clear();
    if (!m_port || n <= 0)
        return 0;
    // Grown ahead for what a port's input queue can hold; a longer read grows it as bytes come.
    if (m_readBuffer.capacity() < n)
        m_readBuffer.reserve(int(std::min<int64_t>(n, kInputQueueBytes)));
    return m_port->read(&m_readBuffer, n, complete);
}

// Reads one line of reply. The line feed ends it only after some other character has come, so line
// ends left over from an earlier reply are passed over: "\r\n1.0\n" yields "1.0\n". Silence yields
// an empty text.
QByteArray GwDso::readText()
{
    const auto lineEnded = [](const QByteArray &got) {
        bool text = false;
        for (char c : got) {
            if (c == '\n' && text)
                return true;
            if (c != '\r' && c != '\n')
                text = true;
        }
        return false;
    };
    readBytes(kTextReplyBytes, lineEnded);
    QByteArray reply = m_readBuffer;
    // NUL-terminated as the replies are used as texts.
    const int nul = reply.indexOf('\0');
    if (nul >= 0)
        reply.truncate(nul);
    int from = 0;
    while (from < reply.size() && (reply[from] == '\r' || reply[from] == '\n'))
        ++from;
    return reply.mid(from);
}

// The command may hold several lines; one line of reply is read. `nothing` tells a missing reply
// apart from a reply of 0.
double GwDso::queryReal(const QByteArray &command, bool *nothing)
{
    write(command);
    const QByteArray reply = readText();
    if (nothing)
        *nothing = reply.isEmpty();
    return VisaStackDso::RealReading(reply.constData());
}

// Throws away what is left of a broken block, so that it is not taken for the answer to the next
// command. A short read means the line has gone quiet. The total is bounded by the largest block
// of the model plus one read, so an instrument that keeps sending cannot hold the loop.
void GwDso::drain()
{
    const DsoModelInfo *m = model();
    const int64_t most = (m ? 2 * int64_t(m->memoryDepth) + 8 : 0) + kDrainBytes;
    for (int64_t drained = 0; drained < most;) {
        const int64_t n = readBytes(kDrainBytes);
        drained += n;
        if (n < kDrainBytes)
            break;
    }
}

// Tries the ports in order and keeps the first one that names a known model; the rest are closed
// again. The former port is released first, since it would otherwise still be held when its number
// comes up. m_modelRow changes only when a model was found.
bool GwDso::openDefault()
{
    m_port.reset();
    const jxserial::SerialSettings settings = PortSettings();
    for (int n = 1; n <= kComPorts; ++n) {
        m_port = jxserial::OpenSerialLink(jxserial::SerialPortLocation(n), settings);
        if (!m_port)
            continue;
        write("*IDN?\r\n");
        const int row = ModelRowOf(readText());
        if (row >= 0) {
            m_modelRow = row;
            m_points = GwModelTable[row].memoryDepth;
            return true;
        }
        m_port.reset();
    }
    return false;
}

// Checks that a known model answers, but does not store which one: m_modelRow stays as openDefault
// set it.
bool GwDso::identify()
{
    if (!write("*IDN?\r\n"))
        return false;
    const QByteArray reply = readText();
    return !reply.isEmpty() && ModelRowOf(reply) >= 0;
}

// The frequency of 1000 matches the millisecond clock, so the factor in elapsedMs comes to 1.
void GwDso::startTiming()
{
    m_timerFrequency = 1000;
    m_armTime = programClock().elapsedMs();
}

double GwDso::elapsedMs() const
{
    return double(programClock().elapsedMs() - m_armTime) * 1000.0 / double(m_timerFrequency);
}

// The instrument is not asked: an acquisition counts as done once the time scale read at arming
// has passed. A scale of 0.5 s means more than 500 ms.
bool GwDso::isAcquisitionDone() { return elapsedMs() > m_timeScale * 1000.0; }

int GwDso::acquisitionStatus()
{
    // Allows two seconds more than isAcquisitionDone, so a scale of 0.5 s reports 4 after 2500 ms.
    // Restarting the time there makes the next 4 wait the full span again.
    if (elapsedMs() > m_timeScale * 1000.0 + 2000.0) {
        m_armTime = programClock().elapsedMs();
        return 4;
    }
    return 0;
}

// Sends the family's trigger setup together with ":TIM:SCAL?", whose reply becomes m_timeScale,
// and starts the clock last so that the setup time is not counted. Returns true even if a write
// failed or no model is set.
bool GwDso::armSingle(StackDsoArmRecord *)
{
    const DsoModelInfo *m = model();
    const int family = m ? m->family : -1;
    static const char kEdgeBlock[] = ":TIM:SCAL?\r\n:TRIG:MOD NORM\r\n:TRIG:SOUR EXT\r\n:TRIG:TYP EDGE\r\n"
                                     ":TRIG:EDG:SLOP RIS\r\n:TRIG:COUP DC\r\n:TRIG:LEV 1.4\r\n";
    switch (family) {
    case 1:
        m_timeScale = queryReal("*rst\r\n:CHAN1:DISP 1\r\n:CHAN2:DISP 1\r\n:TIM:SCAL?\r\n:TRIG:MOD 1\r\n"
                                ":TRIG:SOUR 2\r\n:TRIG:TYP 0\r\n:TRIG:SLOP 0\r\n:TRIG:LEV 1.4\r\n");
        // Scales under 50 ns are raised to 50 ns, in the instrument and in the member alike. A
        // scale that reads as 0 ends up here too.
        if (m_timeScale < 5e-8) {
            write(":TIM:SCAL 5.000E-08\r\n");
            m_timeScale = 5e-8;
        }
        write(":SING\r\n");
        break;
    case 3:
        m_timeScale = queryReal(kEdgeBlock);
        write(":ACQ:RECO?\r\n");
        // A record of 10000000 points is reduced to 1000000 before the run; other lengths stay as
        // they are.
        if (VisaStackDso::IntegerReading(readText().constData()) == 10000000)
            write(":ACQ:RECO 1000000\r\n");
        write(":SING\r\n");
        break;
    case 2:
        m_timeScale = queryReal(kEdgeBlock);
        write(":SING\r\n");
        break;
    case 0:
        // The two-channel models trigger from source 4. The others, listed with three channels,
        // use source 3 and have their fourth input scaled, offset and hidden, which leaves three
        // channels for signals.
        if (m->channelCount == 2)
            m_timeScale = queryReal(":TIM:SCAL?\r\n:TRIG:MOD 3\r\n:TRIG:SOUR 4\r\n:TRIG:TYP 0\r\n:RUN\r\n"
                                    ":ACQ:LENG 1\r\n:STOP\r\n:TRIG:SLOP 0\r\n:TRIG:COUP 1\r\n:TRIG:LEV 1.4\r\n");
        else
            m_timeScale = queryReal(":TIM:SCAL?\r\n:TRIG:MOD 3\r\n:TRIG:SOUR 3\r\n:TRIG:TYP 0\r\n:RUN\r\n"
                                    ":ACQ:LENG 1\r\n:STOP\r\n:CHAN4:SCAL 1\r\n:CHAN4:OFFS -3\r\n:CHAN4:INV 0\r\n"
                                    ":CHAN4:PROB 0\r\n:CHAN4:BWL 0\r\n:CHAN4:COUP 1\r\n:CHAN4:DISP 0\r\n"
                                    ":TRIG:SLOP 0\r\n:TRIG:COUP 1\r\n:TRIG:LEV 1.4\r\n");
        write(":RUN\r\n");
        break;
    default:
        break;
    }
    // With NaN or infinity the elapsed-time comparisons would never become true; 0 lets the
    // waiting end.
    if (!std::isfinite(m_timeScale))
        m_timeScale = 0.0;
    startTiming();
    return true;
}

// Refuses a period that is not positive and finite, or so small that the rate would not fit 64
// bits; the earlier period and rate then stay. A period of 1e-9 stores the rate 10000000000.
bool GwDso::takePeriod(double period)
{
    if (!std::isfinite(period) || period <= 0.0 || 10.0 / period >= 9.0e18)
        return false;
    m_samplePeriod = period;
    m_sampleRate = int64_t(10.0 / period);
    return true;
}

// Allocates again only if the present buffer is too small. A new buffer starts as zeros, a reused
// one still holds old codes, so readers must fill or zero each channel they use. Even 0 points
// reserve one code per channel.
void GwDso::reserve(int points)
{
    points = std::max(points, 0);
    const int64_t perChannel = std::max(points, 1);
    const int64_t codes = perChannel * std::max(channels(), 1);
    if (m_capacity < perChannel || !m_samples || m_allocatedCodes < codes) {
        m_samples.reset(new int16_t[size_t(codes)]());
        m_capacity = int32_t(perChannel);
        m_allocatedCodes = codes;
    }
    m_points = points;
}

void GwDso::zeroChannel(int channel)
{
    if (shareInBuffer(channel))
        std::fill_n(m_samples.get() + size_t(channel) * size_t(m_points), size_t(m_points), int16_t(0));
}

// Expects 2 * count readable bytes at `from`. A longer block is cut to the channel's share and a
// shorter one is filled up with zeros, so no codes of an earlier read remain. With clearAllOnes a
// code of FF FF, which is -1, is stored as 0.
void GwDso::takeCodes(int channel, const char *from, int64_t count, bool clearAllOnes)
{
    if (!shareInBuffer(channel))
        return;
    // A channel's share is `points` codes, whatever its own block announced.
    int16_t *to = m_samples.get() + size_t(channel) * size_t(m_points);
    const int64_t n = std::clamp<int64_t>(count, 0, m_points);
    for (int64_t k = 0; k < n; ++k) {
        const int16_t code = GwCode(from + 2 * k);
        to[k] = clearAllOnes && code == -1 ? 0 : code;
    }
    std::fill(to + n, to + m_points, int16_t(0));
}

// Presets a period of 1 ns with its tenfold rate, which remain if a block brings no usable period.
// dataValidFlag starts at 0 and is set by a reader once a channel has been taken, so the result
// means at least one channel.
bool GwDso::readWaveforms()
{
    m_samplePeriod = double(1e-9f);
    dataValidFlag = 0;
    m_sampleRate = 10000000000;
    const DsoModelInfo *m = model();
    switch (m ? m->family : -1) {
    case 0: return readFamily0();
    case 1: return readFamily1();
    case 2:
    case 3: return readFamilies2And3(m->family);
    default: return false;
    }
}

// `number` counts from 1. A scale of 0.5 with unit 38000 gives the multiplier 19000; without a
// reply the unit alone is used, as if the scale were 1.
void GwDso::takeChannelScale(int number, double unit)
{
    bool nothing = false;
    const double scale = queryReal(QByteArray(":CHAN") + QByteArray::number(number) + ":SCAL?\r\n", &nothing);
    m_yMultiplier[number - 1] = nothing ? unit : scale * unit;
}

// Reads just the "#" and the length digits of a block and leaves those digits in m_readBuffer. The
// data itself is still waiting in the port, so the caller has to read or drain it before the next
// command.
bool GwDso::askMemoryLength(int number)
{
    write(QByteArray(":ACQ") + QByteArray::number(number) + ":MEM?\r\n");
    if (readBytes(2) != 2 || m_readBuffer[0] != '#' || m_readBuffer[1] < '0' || m_readBuffer[1] > '9')
        return false;
    const int digits = m_readBuffer[1] - '0';
    return readBytes(digits) == digits;
}

// Asks the instrument for the record length and for the channels displayed, then expects blocks of
// exactly that length. Here the channel mask comes from the instrument, while the other two
// readers use it as it was set.
bool GwDso::readFamily0()
{
    const DsoModelInfo *m = model();
    write(":ACQ:LENG?\r\n");
    const int64_t n = VisaStackDso::IntegerReading(readText().constData());
    if (n < 1 || n > m->memoryDepth)
        return false;
    for (int i = 1; i <= channels(); ++i) {
        write(QByteArray(":CHAN") + QByteArray::number(i) + ":DISP?\r\n");
        const QByteArray state = readText();
        const uint32_t bit = 1u << (i - 1);
        m_channelMask = state.startsWith('1') || state.startsWith("ON") ? m_channelMask | bit : m_channelMask & ~bit;
    }
    // Has to precede the loop, which derives both the expected block size and the channel
    // positions from m_points.
    reserve(int(n));
    m_triggerPosition = 0.0;
    for (int i = 1; i <= channels(); ++i) {
        if (!(m_channelMask >> (i - 1) & 1))
            continue;
        takeChannelScale(i, kDefaultMultiplier);
        int64_t f = -1;
        if (askMemoryLength(i)) {
            f = 0;
            // A character that is not a digit makes the number negative, and later digits cannot
            // bring it back to zero or above, so such a length matches no block size.
            for (char c : m_readBuffer)
                f = c >= '0' && c <= '9' ? f * 10 + (c - '0') : -1;
        }
        // The block holds 8 bytes of header and 2 bytes per point: 25000 points make 50008. The
        // header begins with the sample period as a float. Anything else is drained and the
        // channel zeroed, so neither stray bytes nor old codes survive.
        if (f == 2 * int64_t(m_points) + 8 && readBytes(f) == f) {
            takePeriod(double(GwFloat(m_readBuffer.constData())));
            takeCodes(i - 1, m_readBuffer.constData() + 8, m_points, false);
            dataValidFlag = 1;
        } else {
            drain();
            zeroChannel(i - 1);
        }
    }
    return dataValidFlag != 0;
}

// The period comes from the time base table, not from the block. Step 9 has the entry 250000000,
// which gives a period of 4 ns and a stored rate of 2500000000.
bool GwDso::readFamily1()
{
    const int step = TimebaseStep(queryReal(":TIM:SCAL?\r\n"));
    if (step < 0)
        return false;
    m_samplePeriod = 1.0 / double(GwTimebaseRates[step]);
    m_sampleRate = 10 * GwTimebaseRates[step];
    m_triggerPosition = -queryReal(":TIM:DEL?\r\n");
    bool first = true;
    for (int i = 1; i <= channels(); ++i) {
        if (!(m_channelMask >> (i - 1) & 1))
            continue;
        takeChannelScale(i, 38000.0);
        if (!askMemoryLength(i))
            continue;
        const QByteArray count = m_readBuffer;
        // The known block sizes, less 8 bytes of header and halved: 8008 is 4000 points. Any other
        // length skips the channel.
        const int points = count == "8008" ? 4000 : count == "2000008" ? 1000000 : count == "4000008" ? 2000000 : 0;
        if (!points)
            continue;
        // The first channel with a known length sets the record for all; a later one of another
        // length is drained and zeroed, since the channels share one m_points.
        if (first) {
            reserve(points);
            first = false;
        }
        const int64_t f = 2 * int64_t(m_points) + 8;
        if (points == m_points && readBytes(f) == f) {
            takeCodes(i - 1, m_readBuffer.constData() + 8, m_points, false);
            dataValidFlag = 1;
        } else {
            drain();
            zeroChannel(i - 1);
        }
    }
    return dataValidFlag != 0;
}

// Reads blocks that carry a text header before the "#", from which the sample period and the
// trigger place are taken. The first usable block sets the record length; later ones are cut or
// filled with zeros to fit it.
bool GwDso::readFamilies2And3(int family)
{
    const DsoModelInfo *m = model();
    m_triggerPosition = 0.0;
    bool first = true;
    int64_t previousCount = 0;
    for (int i = 1; i <= channels(); ++i) {
        if (!(m_channelMask >> (i - 1) & 1))
            continue;
        takeChannelScale(i, 39000.0);
        int64_t record = 0;
        if (family == 3) {
            write(":ACQ:RECO?\r\n");
            record = VisaStackDso::IntegerReading(readText().constData());
            // A reply of 0 falls back on the length of the previous channel's block, at 2 bytes
            // per point.
            if (record == 0)
                record = previousCount / 2;
            // No record can be longer than the model's memory.
            if (record < 0 || record > m->memoryDepth)
                continue;
        }
        // Before any block a record length of 0 leaves the size to the block itself: the read
        // may take the longest block the model has.
        const int64_t limit = family == 3 && record == 0 && first ? 2 * int64_t(m->memoryDepth) + 1024
                              : record < 65537                   ? int64_t(kReadBufferBytes)
                                                                 : 2 * record + 1024;
        write(QByteArray(":ACQ") + QByteArray::number(i) + ":MEM?\r\n");
        // Ends the read as soon as the announced bytes are there. The limit is deliberately larger
        // than the block, so without this test the read would go on waiting for bytes that never
        // come.
        const auto blockWhole = [](const QByteArray &got) {
            int dataAt = 0;
            const int64_t count = GwBlockCount(got, got.indexOf('#'), &dataAt);
            return count >= 0 && got.size() >= dataAt + count;
        };
        readBytes(limit, blockWhole);
        const int hash = m_readBuffer.indexOf('#');
        int dataAt = 0;
        const int64_t e = GwBlockCount(m_readBuffer, hash, &dataAt);
        if (e < 0)
            continue;
        previousCount = e;
        if (first) {
            if (e < 2 || e / 2 > m->memoryDepth)
                continue;
            reserve(int(e / 2));
            first = false;
        }
        // Counts what really arrived: if a block announces 50000 bytes but 30000 came, 15000 codes
        // are taken.
        const int64_t codes = std::min<int64_t>(e, m_readBuffer.size() - dataAt) / 2;
        takeCodes(i - 1, m_readBuffer.constData() + dataAt, codes, true);
        const QByteArray header = m_readBuffer.left(hash);
        double value = 0.0;
        // The period has to be taken before the trigger address, which is turned into a time with
        // it. An address of 12599 at 1e-9 gives 100 * 1e-9 = 1e-7.
        if (GwHeaderNumber(header, "Sampling Period,", &value))
            takePeriod(value);
        if (GwHeaderNumber(header, "Trigger Address,", &value))
            m_triggerPosition = (value - 12499.0) * m_samplePeriod;
        dataValidFlag = 1;
    }
    return dataValidFlag != 0;
}

// Keeps period and rate in the tenfold relation used throughout the class: 10000000000 gives 1e-9.
// A refused rate changes nothing and the present one is returned.
int64_t GwDso::setSampleRate(int64_t samplesPerSecond)
{
    // A rate below one sample per second has no period to keep.
    if (samplesPerSecond < 1)
        return m_sampleRate;
    m_sampleRate = samplesPerSecond;
    m_samplePeriod = 10.0 / double(samplesPerSecond);
    return samplesPerSecond;
}

bool GwDso::setCoupling(int channel, int ac) { return StoreChannelValue(m_coupling, channel, ac); }

int GwDso::coupling(int channel) { return CachedChannelValue(m_coupling, channel); }

bool GwDso::setBandwidthLimit(int channel, int on) { return StoreChannelValue(m_bandwidthLimit, channel, on); }

int GwDso::bandwidthLimit(int channel) { return CachedChannelValue(m_bandwidthLimit, channel); }

bool GwDso::setTriggerPosition(double *position)
{
    if (position)
        m_triggerPosition = *position;
    return true;
}

// The first argument is ignored, since the buffer always covers the model's channels. The points
// are held between 0 and the memory depth, and the 16-bit codes are handed out as bytes.
uint8_t *GwDso::allocateSamples(int, int points)
{
    const DsoModelInfo *m = model();
    reserve(std::clamp(points, 0, m ? m->memoryDepth : 0));
    return reinterpret_cast<uint8_t *>(m_samples.get());
}

// Guards access to a channel's part of the buffer. With 2000 codes allocated and m_points at 1000,
// channel 1 ends at 2000 and fits; once m_points is set to 1500 it would end at 3000 and is
// refused.
bool GwDso::shareInBuffer(int channel) const
{
    return m_samples && channel >= 0 && channel < channels()
           && (int64_t(channel) + 1) * m_points <= m_allocatedCodes;
}

const uint8_t *GwDso::channelSamples(int channel)
{
    // Only a channel whose whole share lies inside the buffer: an open sets the points to the
    // model's depth before any buffer holds them.
    if (!shareInBuffer(channel))
        return nullptr;
    return reinterpret_cast<const uint8_t *>(m_samples.get() + size_t(channel) * size_t(m_points));
}

int GwDso::analogChannelCount() { return channels(); }

// A non-zero argument asks for the length in use, 0 for the model's full memory depth.
int GwDso::recordLength(int current)
{
    if (current)
        return m_points;
    const DsoModelInfo *m = model();
    return m ? m->memoryDepth : 0;
}

// Changes the length without touching the buffer. Until it is reserved anew, shareInBuffer decides
// which channels can still be reached.
bool GwDso::setRecordLength(int points)
{
    m_points = std::max(points, 0);
    return true;
}

int64_t GwDso::sampleIndexAt(double time)
{
    return WholeSampleIndex((double(m_points) * m_samplePeriod * 0.5 + m_triggerPosition + time) / m_samplePeriod + 0.5);
}

bool GwDso::modelName(QString *name) { return ModelRowName(model(), name); }

bool GwDso::modelNumber(int *number)
{
    const DsoModelInfo *m = model();
    if (!m || !number)
        return false;
    *number = int(VisaStackDso::IntegerReading(m->name));
    return true;
}

bool GwDso::modelRecord(void *record) { return CopyModelRow(model(), record); }

double GwDso::yOffset(int channel) { return CachedChannelValue(m_yOffset, channel); }

double GwDso::yMultiplier(int channel) { return CachedChannelValue(m_yMultiplier, channel); }

bool GwDso::setYOffset(int channel, double value) { return StoreChannelValue(m_yOffset, channel, value); }

bool GwDso::setYMultiplier(int channel, double value) { return StoreChannelValue(m_yMultiplier, channel, value); }

// -1 asks for the whole mask, cut to the channels the model has; two channels keep the lowest two
// bits. Otherwise the range test keeps the shift within 32 bits.
int GwDso::channelEnabled(int channel)
{
    if (channel == -1)
        return int(m_channelMask & ((1u << channels()) - 1));
    return channel >= 0 && channel < 32 ? int(m_channelMask >> channel & 1) : 0;
}

// Stored as given. The readers for families 1, 2 and 3 fetch exactly the channels set here, so it
// has to be called before them.
bool GwDso::setChannelMask(int mask)
{
    m_channelMask = uint32_t(mask);
    return true;
}

double GwDso::channelAuxValue(int channel)
{
    StoreChannelValue(m_auxValue, channel, 0.0);
    return 0.0;
}

bool GwDso::setChannelAuxValue(int channel, double value) { return StoreChannelValue(m_auxValue, channel, value); }

// Scans the codes held in the buffer as code * multiplier + offset, so it belongs after a read and
// after any change of those two factors. Channels without a full share in the buffer are left out.
void GwDso::computeChannelExtremes()
{
    const int count = recordLength(1);
    for (int c = 0; c < channels(); ++c) {
        const auto *codes = reinterpret_cast<const int16_t *>(channelSamples(c));
        if (!codes)
            continue;
        keepChannelExtremes(c, count, [&](int64_t k) {
            return VisaStackDso::SaturatedSample(double(codes[k]) * m_yMultiplier[c] + m_yOffset[c]);
        });
    }
}
