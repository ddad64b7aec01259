/*
 * Edits the channel rows and levels of a raw trigger and, on request, writes the channels into a
 * copy of its program, so aProgram itself stays unchanged.
 */
#include "common/scope/TrigParamProtocolRaw.h"

void TrigParam_Protocol_RAW::SetSource(int row, int channel)
{
    if (row < 0)
        return;
    // Rows skipped over get channel 0.
    while (listChannel.size() <= row)
        listChannel.append(0);
    listChannel[row] = channel;
}

// The lines share one threshold.
void TrigParam_Protocol_RAW::SetLevel(int row, int64_t level)
{
    if (row < 0 || row >= kLevelCount)
        return;
    for (int64_t &l : i64Level)
        l = level;
}

QByteArray TrigParam_Protocol_RAW::GetProgram(bool useOffset, int offset) const
{
    QByteArray program = aProgram;
    if ((iTrigId & kIdMask) == kPlainProgramId)
        return program;
    const int add = useOffset && !bNoOffset ? offset : 0;
    for (int i = 0; i < listChannel.size(); ++i) {
        const int at = kProgramChannelOffset + i;
        if (program.size() <= at)
            program.append(QByteArray(at + 1 - program.size(), '\0'));
        // Channel 2 in row 0 with offset 4 puts 6 into byte 8; the cast keeps the low byte.
        program[at] = char(uint8_t(add + listChannel[i]));
    }
    return program;
}
