#include "common/scope/TrigParamProtocol.h"
#include "common/scope/ScopeStreamFields.h"

#include <cstring>

using jx::scope::FieldReader;
using jx::scope::FieldWriter;
using jx::triggers::ClauseTrigRecord;
using jx::triggers::kClauseTrigRecordSize;

static_assert(sizeof(ClauseTrigRecord) == kClauseTrigRecordSize);

namespace {

std::unique_ptr<ClauseTrigRecord> ZeroRecord()
{
    auto record = std::make_unique<ClauseTrigRecord>();
    std::memset(static_cast<void *>(record.get()), 0, sizeof(ClauseTrigRecord));
    return record;
}

} // namespace

TrigParam_Protocol::TrigParam_Protocol(int32_t trigId)
    : iTrigId(trigId), pClauseRecord(ZeroRecord())
{
    for (int64_t &level : i64Level)
        level = 1600000;
}

TrigParam_Protocol::TrigParam_Protocol(const TrigParam_Protocol &other)
    : TrigParam(),
      listChannel(other.listChannel),
      iTrigId(other.iTrigId),
      aProgram(other.aProgram),
      iProtocolFlag(other.iProtocolFlag),
      pClauseRecord(std::make_unique<ClauseTrigRecord>(*other.pClauseRecord))
{
    std::memcpy(i64Level, other.i64Level, sizeof i64Level);
}

TrigParam_Protocol &TrigParam_Protocol::operator=(const TrigParam_Protocol &other)
{
    if (this != &other) {
        listChannel = other.listChannel;
        iTrigId = other.iTrigId;
        std::memcpy(i64Level, other.i64Level, sizeof i64Level);
        aProgram = other.aProgram;
        iProtocolFlag = other.iProtocolFlag;
        *pClauseRecord = *other.pClauseRecord;
    }
    return *this;
}

TrigParam_Protocol::~TrigParam_Protocol() = default;

int TrigParam_Protocol::GetSource(int row) const
{
    return row >= 0 && row < listChannel.size() ? listChannel[row] : 0;
}

int64_t TrigParam_Protocol::GetLevel(int row) const
{
    return row >= 0 && row < kLevelCount ? i64Level[row] : 0;
}

// The lines share one threshold: any row sets all four.
void TrigParam_Protocol::SetLevel(int row, int64_t level)
{
    if (row < 0 || row >= kLevelCount)
        return;
    for (int64_t &l : i64Level)
        l = level;
}

QByteArray TrigParam_Protocol::Save() const
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    FieldWriter w{s};
    w(iTrigId);
    w(int32_t(kLevelCount));
    for (int64_t level : i64Level)
        w(level);
    w(iProtocolFlag != 0);
    s.writeRawData(reinterpret_cast<const char *>(pClauseRecord.get()), int(kClauseTrigRecordSize));
    w(int32_t(listChannel.size()));
    for (int32_t channel : listChannel)
        w(channel);
    w(aProgram);
    return bytes;
}

// Everything is read into temporaries and taken only when the whole form was there: a level
// count outside 0..4, a channel count the remaining bytes cannot hold, another trigger's id or
// bytes that end early leave the object as it was.
bool TrigParam_Protocol::Load(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    jXDataStream s(&copy, QIODevice::ReadOnly);
    FieldReader r{s};
    int32_t id = 0, levelCount = -1;
    r(id);
    r(levelCount);
    if (!r.ok || id != iTrigId || levelCount < 0 || levelCount > kLevelCount)
        return false;
    int64_t levels[kLevelCount] = {};
    for (int i = 0; i < levelCount; ++i)
        r(levels[i]);
    bool flag = false;
    r(flag);
    if (!r.ok)
        return false;
    auto record = std::make_unique<ClauseTrigRecord>();
    if (s.readRawData(reinterpret_cast<char *>(record.get()), int(kClauseTrigRecordSize)) !=
        int(kClauseTrigRecordSize))
        return false;
    int32_t channelCount = -1;
    r(channelCount);
    // Each channel takes four bytes, and the program's length word follows them.
    const qint64 consumed = 4 + 4 + 8 * qint64(levelCount) + 1 + kClauseTrigRecordSize + 4;
    if (!r.ok || channelCount < 0 || qint64(channelCount) * 4 + 4 > bytes.size() - consumed)
        return false;
    QList<int32_t> channels;
    channels.reserve(channelCount);
    for (int i = 0; i < channelCount && r.ok; ++i) {
        int32_t channel = 0;
        r(channel);
        channels.append(channel);
    }
    QByteArray program;
    r(program);
    if (!r.ok)
        return false;
    std::memcpy(i64Level, levels, sizeof i64Level);
    iProtocolFlag = flag ? 1 : 0;
    pClauseRecord = std::move(record);
    listChannel = channels;
    aProgram = program;
    return true;
}

// Line i's channel goes into byte 8 + i of the program; with useOffset the channels count from
// `offset` while the trigger is not on the logic-analyser input.
QByteArray TrigParam_Protocol::GetProgram(bool useOffset, int offset) const
{
    QByteArray program = aProgram;
    if ((iTrigId & kIdMask) == kPlainProgramId)
        return program;
    const int add = useOffset && iProtocolFlag == 0 ? offset : 0;
    for (int i = 0; i < listChannel.size(); ++i) {
        const int at = kProgramChannelOffset + i;
        if (program.size() <= at)
            program.append(QByteArray(at + 1 - program.size(), '\0'));
        // Only the low byte goes into the program; a file's channel near the int limit wraps
        // there instead of overflowing the sum.
        program[at] = char(uint8_t(uint32_t(listChannel[i]) + uint32_t(add)));
    }
    return program;
}
