/*
 * Connects to an oscilloscope through a VISA library bound by file name and keeps the session,
 * sample buffer and cached settings that vendor drivers build on. open binds the library, opens a
 * resource manager and tries the resources its interface code selects; openAndIdentify questions a
 * candidate, and identifyReply turns the answer into m_modelIndex, from which channel count,
 * memory depth and buffer size follow. Reads and writes leave their result in m_lastStatus, which
 * open weighs at the end to keep the connection or to show the report and close. Without a model
 * the channel count is 0.
 */
#include "apps/mixscope/stacking/dso/VisaStackDso.h"

#include "apps/mixscope/stacking/report/VisaStatusText.h"
#include "apps/mixscope/stacking/report/cStackConnectReportDlg.h"
#include "core/seams/ProgramClock.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using namespace jxvisa;

namespace {

// Where a reply's number starts: after leading blanks and its sign, which `negative` tells;
// null for no text.
const char *VisaNumberStart(const char *p, bool *negative)
{
    while (p && (*p == ' ' || *p == '\t'))
        ++p;
    *negative = false;
    // std::from_chars takes no leading plus, so the sign is consumed here and applied by the
    // caller: "+1.5E-03" is parsed from the 1.
    if (p && (*p == '+' || *p == '-'))
        *negative = *p++ == '-';
    return p;
}

} // namespace

VisaStackDso::VisaStackDso(const Traits &traits) : m_traits(traits) {}

VisaStackDso::~VisaStackDso() { closeSessions(); }

void VisaStackDso::closeSessions()
{
    // The instrument is closed before the resource manager it was opened through. Closing the
    // manager also ends the sessions of USB candidates that were not chosen, which no member
    // holds. Zeroing both leaves the destructor nothing to close after a failed open.
    if (m_visa && m_visa->viClose) {
        if (m_instrSession)
            m_visa->viClose(m_instrSession);
        if (m_rmSession)
            m_visa->viClose(m_rmSession);
    }
    m_instrSession = m_rmSession = 0;
}

bool VisaStackDso::bind()
{
    m_connectError = 1;
    if (!m_visa)
        m_visa = VisaLibrary(QString::fromLatin1(m_traits.libraryName));
    if (!m_visa && m_traits.fallbackLibraryName)
        m_visa = VisaLibrary(QString::fromLatin1(m_traits.fallbackLibraryName));
    const VisaApi *v = m_visa;
    const bool complete = v && v->viOpenDefaultRM && v->viFindRsrc && v->viOpen && v->viClose && v->viSetAttribute
                          && v->viRead && v->viWrite && v->viPrintf && v->viScanf && v->viQueryf && v->viFlush
                          && v->viFindNext;
    if (!complete) {
        // With m_visa null, write and readInto fail with kErrorInvalidObject instead of calling
        // through a missing entry, and the next open tries to load the library again.
        m_visa = nullptr;
        m_connectError = 2;
    }
    return complete;
}

bool VisaStackDso::openAndIdentify(const char *resource, StackConnectRow *row, ViSession *session)
{
    std::strncpy(row->resource, resource, sizeof row->resource - 1);
    ViSession s = 0;
    m_lastStatus = m_visa->viOpen(m_rmSession, resource, 0, 0, &s);
    if (m_lastStatus < 0) {
        row->status = m_lastStatus;
        return false;
    }
    *session = s;
    row->session = s;
    // write and readInto talk to m_instrSession, so the candidate takes its place during the
    // dialogue. Putting the earlier value back afterwards keeps a USB winner in place while the
    // remaining candidates are questioned.
    const ViSession before = m_instrSession;
    m_instrSession = s; // the driver's own identification may ask the instrument more
    char reply[kIdReplyBytes] = {};
    bool known = false;
    if (write(m_traits.openQuery) && readInto(reply, sizeof reply)) {
        std::memcpy(row->identification, reply, sizeof row->identification - 1);
        known = identifyReply(reply);
        row->status = known ? 0 : kStatusNotSupportedDevice;
    } else {
        row->status = m_lastStatus;
    }
    m_instrSession = before;
    return known;
}

bool VisaStackDso::open(const QString &address, int interfaceCode)
{
    if (!bind())
        return false;
    std::vector<StackConnectRow> rows;
    // push_back may move the rows, so a returned pointer holds only until the next newRow; the
    // uses below finish with one row first. The zeroing also supplies the terminators of the row's
    // text fields, which are filled up to size - 1.
    auto newRow = [&rows](bool usb) -> StackConnectRow * {
        StackConnectRow row;
        std::memset(&row, 0, sizeof row);
        row.usbSearch = usb ? 1 : 0;
        rows.push_back(row);
        return &rows.back();
    };
    m_lastStatus = m_visa->viOpenDefaultRM(&m_rmSession);
    bool usbWinner = false;
    if (m_lastStatus >= 0) {
        if (interfaceCode == 0) {
            m_lastStatus = m_visa->viFindRsrc(m_rmSession, "USB?*INSTR", &m_findList, &m_findCount, m_resourceText);
            if (m_lastStatus < 0) {
                // openAfterFailedSearch may talk to other resources and overwrite m_lastStatus, so
                // the search's own status is saved for the report row and for the final result.
                const ViStatus searched = m_lastStatus;
                newRow(true)->status = searched;
                m_lastStatus = openAfterFailedSearch() ? 0 : searched;
            } else {
                int winner = -1;
                rows.reserve(m_findCount);
                for (ViUInt32 i = 0; i < m_findCount; ++i) {
                    m_resourceText[sizeof m_resourceText - 1] = 0;
                    ViSession s = 0;
                    // openAndIdentify stands before the usbWinner test so that candidates after
                    // the winner are still questioned and get their rows; in the other order they
                    // would be skipped.
                    if (openAndIdentify(m_resourceText, newRow(true), &s) && !usbWinner) {
                        usbWinner = true;
                        m_instrSession = s;
                        winner = m_modelIndex;
                    }
                    // viFindRsrc has already delivered the first resource, so viFindNext runs one
                    // time fewer than the count: for 3 matches, after i = 0 and i = 1.
                    if (i + 1 < m_findCount && m_visa->viFindNext(m_findList, m_resourceText) < 0)
                        break;
                }
                // Questioning later candidates overwrites m_modelIndex. With a known model first
                // and an unknown one second it would end at -1 although the session belongs to the
                // first.
                m_modelIndex = usbWinner ? winner : m_modelIndex;
                m_lastStatus = usbWinner ? 0 : -1;
            }
        } else if (interfaceCode == 1) {
            if (address.isEmpty()) {
                m_lastStatus = -1;
            } else {
                m_tcpAddress = QByteArray(m_traits.tcpPrefix) + address.toLatin1() + m_traits.tcpSuffix;
                StackConnectRow *row = newRow(false);
                ViSession s = 0;
                const bool known = openAndIdentify(m_tcpAddress.constData(), row, &s);
                m_instrSession = s;
                m_lastStatus = known ? 0 : row->status;
            }
        } else if (interfaceCode == 2 && m_traits.firstOfAnyKind) {
            // The first instrument of any kind, identified as the search does, so that every
            // later operation has a model row.
            m_lastStatus = m_visa->viFindRsrc(m_rmSession, "?*INSTR", &m_findList, &m_findCount, m_resourceText);
            if (m_lastStatus >= 0) {
                m_resourceText[sizeof m_resourceText - 1] = 0;
                StackConnectRow *row = newRow(false);
                ViSession s = 0;
                const bool known = openAndIdentify(m_resourceText, row, &s);
                m_instrSession = s;
                m_lastStatus = known ? 0 : row->status;
            }
        } else {
            m_lastStatus = -1;
        }
    }
    if (m_lastStatus >= 0) {
        if (postOpen()) {
            m_channelMask = channels() > 0 ? (1u << channels()) - 1 : 0;
            m_lastStatus = m_visa->viSetAttribute(m_instrSession, kAttrTimeoutValue, m_traits.timeoutMs);
        }
        // A USB winner stays connected even when postOpen or the time-out setting left a negative
        // status; on the other interfaces that status fails the open.
        if (usbWinner)
            m_lastStatus = 0;
    }
    if (m_lastStatus >= 0) {
        m_connectError = 0;
        return true;
    }
    if (!rows.empty())
        ShowStackConnectReport(rows.data(), int(rows.size()));
    closeSessions();
    return false;
}

bool VisaStackDso::openIpAddress(uint32_t packedAddress, int interfaceCode)
{
    return open(DottedAddress(packedAddress), interfaceCode);
}

bool VisaStackDso::openDefault() { return open(QString(), 2); }

QString VisaStackDso::DottedAddress(uint32_t a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a & 0xFF).arg((a >> 8) & 0xFF).arg((a >> 16) & 0xFF).arg(a >> 24);
}

bool VisaStackDso::identifyReply(const char *reply)
{
    m_modelIndex = -1;
    // The table ends at the row whose channelCount is 0. A name matches anywhere in the reply and
    // the first hit wins, so a name that is part of another must come later: a row "AB1" ahead of
    // "AB12" would claim both instruments.
    for (int i = 0; m_traits.models && m_traits.models[i].channelCount != 0; ++i) {
        const char *name = m_traits.models[i].name;
        if (std::strstr(reply, name)) {
            m_modelIndex = i;
            break;
        }
        // The length test keeps name + 3 inside the text; "DSO5012A" is then also sought as "DSO
        // 5012A".
        if (m_traits.blankAfterThird && std::strlen(name) > 3) {
            const std::string spaced = std::string(name, 3) + " " + (name + 3);
            if (std::strstr(reply, spaced.c_str())) {
                m_modelIndex = i;
                break;
            }
        }
    }
    return m_modelIndex >= 0;
}

// An answer that matches no row clears the model of an open driver, and channels() drops to 0; a
// failed write or read leaves the model as it was.
bool VisaStackDso::identify()
{
    char reply[kIdReplyBytes] = {};
    if (!write(m_traits.identifyQuery) || !readInto(reply, sizeof reply))
        return false;
    return identifyReply(reply);
}

bool VisaStackDso::write(const char *command)
{
    if (!m_visa || !m_instrSession) {
        m_lastStatus = kErrorInvalidObject;
        return false;
    }
    m_lastStatus = m_visa->viWrite(m_instrSession, reinterpret_cast<const uint8_t *>(command),
                                   ViUInt32(std::strlen(command)), &m_transferCount);
    return m_lastStatus >= 0;
}

bool VisaStackDso::readInto(char *reply, int size)
{
    if (size <= 0)
        return false;
    reply[0] = 0;
    if (!m_visa || !m_instrSession) {
        m_lastStatus = kErrorInvalidObject;
        return false;
    }
    // One byte stays for the terminator, so a full reply is still a text.
    m_transferCount = 0;
    m_lastStatus = m_visa->viRead(m_instrSession, reinterpret_cast<uint8_t *>(reply), ViUInt32(size - 1), &m_transferCount);
    // viRead adds no terminator. The clamp keeps it inside the buffer whatever count the library
    // reports, and after a failed read the part that arrived stays readable.
    reply[std::min<ViUInt32>(m_transferCount, ViUInt32(size - 1))] = 0;
    return m_lastStatus >= 0;
}

bool VisaStackDso::query(const char *command, char *reply, int size)
{
    if (size > 0)
        reply[0] = 0;
    return write(command) && readInto(reply, size);
}

// Reads '#', one digit n, then n digits of byte count: "#800001000" has n = 8 and gives 1000. The
// data itself stays in the session for the caller to read. The form "#0", which states no length,
// is refused. Nine digits at most give 999,999,999, so the sum cannot overflow, but the caller
// still has to bound it. The session must be open, since m_visa is used untested.
int64_t VisaStackDso::readBlockHeader()
{
    uint8_t head[2] = {};
    m_lastStatus = m_visa->viRead(m_instrSession, head, 2, &m_transferCount);
    if (m_lastStatus < 0 || m_transferCount != 2 || head[0] != '#' || head[1] < '1' || head[1] > '9')
        return -1;
    const int n = head[1] - '0';
    uint8_t digits[9] = {};
    m_lastStatus = m_visa->viRead(m_instrSession, digits, ViUInt32(n), &m_transferCount);
    if (m_lastStatus < 0 || m_transferCount != ViUInt32(n))
        return -1;
    int64_t count = 0;
    for (int i = 0; i < n; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return -1;
        count = count * 10 + (digits[i] - '0');
    }
    return count;
}

void VisaStackDso::WaitMs(int ms) { programClock().sleepMs(ms); }

const DsoModelInfo *VisaStackDso::model() const
{
    return m_modelIndex >= 0 && m_traits.models ? &m_traits.models[m_modelIndex] : nullptr;
}

int VisaStackDso::channels() const
{
    const DsoModelInfo *m = model();
    return m ? std::min(m->channelCount, int32_t(kMaxChannels)) : 0;
}

int VisaStackDso::analogChannelCount() { return channels(); }

int VisaStackDso::recordLength(int current)
{
    if (current)
        return m_points;
    const DsoModelInfo *m = model();
    return m ? m->memoryDepth : 0;
}

bool VisaStackDso::setRecordLength(int points)
{
    // A channel's place in the buffer ends at the stride, so a longer record would run into the
    // next channel. Before the first allocation the stride is 0 and so is the result.
    m_points = std::clamp(points, 0, m_stride);
    return true;
}

int64_t VisaStackDso::setSampleRate(int64_t rate)
{
    m_sampleRate = rate;
    if (rate != 0)
        m_samplePeriod = 1.0 / double(rate);
    return rate;
}

int VisaStackDso::coupling(int channel) { return channel >= 0 && channel < kMaxChannels ? m_coupling[channel] : 0; }

int VisaStackDso::bandwidthLimit(int channel)
{
    return channel >= 0 && channel < kMaxChannels ? m_bandwidthLimit[channel] : 0;
}

void VisaStackDso::reserveSamples(int perChannel, int oldStride)
{
    const int n = std::max(channels(), 1);
    perChannel = std::max(perChannel, 0);
    oldStride = std::clamp(oldStride, 0, m_capacity);
    // Capacity counts bytes per channel, not the whole buffer. Growing lays the channels out anew:
    // with 2 channels going from 4 to 8 bytes, channel 1 moves from offset 4 to offset 8, and the
    // unfilled tails are zero.
    if (perChannel > m_capacity) {
        std::unique_ptr<uint8_t[]> grown(new uint8_t[size_t(perChannel) * size_t(n)]());
        for (int c = 0; m_samples && c < n; ++c)
            std::memcpy(grown.get() + size_t(c) * size_t(perChannel), m_samples.get() + size_t(c) * size_t(oldStride),
                        size_t(std::min(oldStride, perChannel)));
        m_samples = std::move(grown);
        m_capacity = perChannel;
    } else if (perChannel > oldStride && m_samples) {
        // A wider stride in place: the last channel moves first, so none overwrites another.
        for (int c = n - 1; c > 0; --c)
            std::memmove(m_samples.get() + size_t(c) * size_t(perChannel), m_samples.get() + size_t(c) * size_t(oldStride),
                         size_t(oldStride));
    }
    m_stride = perChannel;
}

uint8_t *VisaStackDso::allocateSamples(int, int count)
{
    count = std::max(count, 0);
    if (m_capacity < count) {
        // Without a model channels() is 0, so room for one channel is made, which channelSamples
        // mirrors by accepting channel 0. A buffer that is already large enough is kept with its
        // old bytes.
        m_samples.reset(new uint8_t[size_t(count) * size_t(std::max(channels(), 1))]());
        m_capacity = count;
    }
    m_points = count;
    m_stride = count;
    return m_samples.get();
}

const uint8_t *VisaStackDso::channelSamples(int channel)
{
    if (!m_samples || channel < 0 || channel >= std::max(channels(), 1))
        return nullptr;
    return m_samples.get() + size_t(channel) * size_t(m_stride);
}

int64_t VisaStackDso::sampleIndexAt(double time)
{
    if (m_samplePeriod == 0.0)
        return 0;
    // Time 0 falls in the middle of the record, shifted by the trigger position; adding 0.5 before
    // truncation rounds to the nearest sample. For 1000 points of 1 µs and no shift, 500 + 0.5
    // gives 500. The result is not limited to the record.
    return int64_t((m_points * m_samplePeriod * 0.5 + m_triggerPosition + time) / m_samplePeriod + 0.5);
}

bool VisaStackDso::modelName(QString *name)
{
    const DsoModelInfo *m = model();
    if (name)
        *name = m ? QString::fromLatin1(m->name, int(strnlen(m->name, sizeof m->name))) : QString();
    return m != nullptr;
}

bool VisaStackDso::modelNumber(int *number)
{
    const DsoModelInfo *m = model();
    if (number) {
        char name[sizeof m->name + 1] = {};
        if (m)
            std::memcpy(name, m->name, sizeof m->name);
        *number = int(IntegerReading(name));
    }
    return m != nullptr;
}

bool VisaStackDso::modelRecord(void *record) { return CopyModelRow(model(), record); }

double VisaStackDso::yOffset(int channel) { return channelOk(channel) ? m_yOffset[channel] : 0.0; }

double VisaStackDso::yMultiplier(int channel) { return channelOk(channel) ? m_yMultiplier[channel] : 0.0; }

bool VisaStackDso::setYOffset(int channel, double value)
{
    // The setters check only the array bound, so a value can be stored before a model is known;
    // the getters use channelOk and answer 0 until then.
    if (channel >= 0 && channel < kMaxChannels)
        m_yOffset[channel] = value;
    return true;
}

bool VisaStackDso::setYMultiplier(int channel, double value)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_yMultiplier[channel] = value;
    return true;
}

int VisaStackDso::channelEnabled(int channel)
{
    // -1 asks for the whole mask, and an empty mask counts as all channels on. A single channel
    // gives its bit, not 1: channel 2 answers 4 when on.
    if (channel == -1)
        return int(m_channelMask ? m_channelMask : (channels() > 0 ? (1u << channels()) - 1 : 0));
    return channelOk(channel) ? int(m_channelMask & (1u << channel)) : 0;
}

bool VisaStackDso::setChannelMask(int mask)
{
    m_channelMask = uint32_t(mask);
    return true;
}

double VisaStackDso::channelAuxValue(int channel) { return channelOk(channel) ? m_auxValue[channel] : 0.0; }

bool VisaStackDso::setChannelAuxValue(int channel, double value)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_auxValue[channel] = value;
    return true;
}

void VisaStackDso::computeChannelExtremes()
{
    // Code 128 is the zero level: with a multiplier of 4000 and an offset of 0, code 130 becomes
    // 8000. channelSamples is virtual, so a driver's own sample layout is honoured.
    keepByteExtremes([this](int n) { return channelSamples(n); },
                     [this](int n, uint8_t code) { return SaturatedSample((int(code) - 128) * m_yMultiplier[n] + m_yOffset[n]); });
}

int32_t VisaStackDso::SaturatedSample(double value)
{
    // std::clamp passes a NaN through, and casting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

int64_t VisaStackDso::WholeReading(double value)
{
    return std::isfinite(value) && std::fabs(value) < 9e18 ? int64_t(value) : 0;
}

double VisaStackDso::RealReading(const char *text)
{
    bool negative = false;
    const char *p = VisaNumberStart(text, &negative);
    if (!p)
        return 0.0;
    double value = 0.0;
    const auto r = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (r.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int64_t VisaStackDso::IntegerReading(const char *text)
{
    bool negative = false;
    const char *p = VisaNumberStart(text, &negative);
    if (!p)
        return 0;
    int64_t value = 0;
    // The limit leaves room for one more digit of up to 9, so the multiplication cannot overflow.
    // Once saturated, the value stays above the limit and further digits keep it at the maximum.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value > (std::numeric_limits<int64_t>::max() - 9) / 10 ? std::numeric_limits<int64_t>::max()
                                                                        : value * 10 + (*p - '0');
    return negative ? -value : value;
}

QByteArray VisaStackDso::GeneralForm(double value)
{
    // QString::asprintf formats in the C locale whatever the desktop's.
    QString text = QString::asprintf("%.4g", value);
    static const QRegularExpression exponent(QStringLiteral("e([+-])(\\d+)$"));
    const auto m = exponent.match(text);
    // The C library writes at least two exponent digits, so "1.5e-06" becomes "1.5e-006"; a text
    // without an exponent, such as "0.004", stays as it is.
    if (m.hasMatch())
        text = text.left(m.capturedStart()) + QStringLiteral("e") + m.captured(1)
               + m.captured(2).rightJustified(3, QLatin1Char('0'));
    return text.toLatin1();
}
