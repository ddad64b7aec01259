/*
 * Resets, shows and stores the part of a parameter block that protocols on a Tx and an Rx line
 * have in common, working on raw bytes at fixed offsets. The three functions form a round trip:
 * the reset gives a block its start values, the picker is filled from the block, and on OK the
 * picker's values go back into it together with the rates derived from them. Nothing is kept here
 * between calls; the block and the widget carry the state.
 */
#include "apps/mixscope/protocol/modules/uart/UARTLines.h"

#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/widgets/cChannelWidget.h"

#include <QCoreApplication>
#include <QGridLayout>

#include <cstring>

namespace B = PAParamBlock;

namespace UARTLines {

namespace {

const char *const kBaudPresets[] = {"110",   "300",   "600",    "1200",   "2400",   "4800",   "9600",
                                    "19200", "38400", "57600", "115200", "230400", "460800", "921600"};

} // namespace

void ResetLineFields(uint8_t *block, int size, int32_t baud, int dataBitsOffset)
{
    block[kPort] = 0;
    B::Put<uint16_t>(block, kThreshold, 1600);
    block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(block, B::kSecondMask, ~uint64_t(0));
    // Clears bits 1 to 3, sets bit 0 and keeps the upper four bits: F6h becomes F1h.
    block[kHeaderFlags] = uint8_t((block[kHeaderFlags] & ~0x0Eu) | 1u);
    // Wipes the block from the exponent to its end, so the line fields can only be set after this
    // step. The size must not be below kExponent.
    std::memset(block + kExponent, 0, size_t(size - kExponent));
    B::Put<int32_t>(block, kExponent, 5);
    B::Put<int32_t>(block, kBaudRate, baud);
    B::Put<int32_t>(block, dataBitsOffset, 4);
    B::Put<int32_t>(block, kTxChannel, 0);
    B::Put<int32_t>(block, kRxChannel, 1);
}

void SetUpChannelPicker(cChannelWidget *channel, cThresWidget *thres, QGridLayout *layout, int mode,
                        const uint8_t *block, bool hasPort, const char *context)
{
    const auto text = [context](const char *s) { return QCoreApplication::translate(context, s); };
    layout->addWidget(channel);
    channel->DetectChannelCount = 22;
    if (hasPort) {
        channel->Init(mode, 2, 3, thres, block[kPort] != 0, false);
        channel->SetDetectButton(text("RS485 Port"), false);
        channel->SetLAPort(block[kPort] != 0);
    } else {
        channel->Init(mode, 2, 6, thres, false, false);
    }
    channel->SetChannelLabel(0, text("Tx"));
    channel->SetChannelLabel(1, text("Rx"));
    channel->SetRowChannel(0, B::Get<int32_t>(block, kTxChannel));
    channel->SetRowChannel(1, B::Get<int32_t>(block, kRxChannel));
    channel->EnableBitRate(text("Baud Rate:"), false, 0);
    for (const char *preset : kBaudPresets)
        channel->SetBitRateText(QString::fromLatin1(preset));
    channel->SetBitRate(B::Get<int32_t>(block, kBaudRate));
}

int StoreChannelPicker(cProtocolParam &param, cChannelWidget *channel, bool hasPort, bool wideMask)
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = param.Block();
    const bool port = hasPort && channel->IsExtendedPort();
    b[kPort] = port ? 1 : 0;
    const int tx = channel->GetRowChannel(0), rx = channel->GetRowChannel(1);
    B::Put<int32_t>(b, kTxChannel, tx);
    B::Put<int32_t>(b, kRxChannel, rx);
    if (port) {
        B::Put<uint16_t>(b, kPortWord, 0xC000);
    } else {
        // One bit per channel: Tx on 0 and Rx on 1 give 3, and both on the same channel give a
        // single bit. The channel is cut to the width of the mask first, because a shift by a
        // negative or too large count is undefined.
        const uint64_t mask = wideMask ? (uint64_t(1) << (rx & 63)) | (uint64_t(1) << (tx & 63))
                                       : uint64_t(uint32_t(1u << (rx & 31)) | uint32_t(1u << (tx & 31)));
        B::Put<uint64_t>(b, B::kChannelMask, mask);
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    B::Put<int32_t>(b, kExponent, 5);
    const int rate = channel->GetBitRate();
    // A rate of 0 or less counts as 0 for the two derived rates but is returned as read, so that
    // the caller can put its own default in place.
    const uint32_t bitRate = rate > 0 ? uint32_t(rate) : 0;
    param.SetBitRate(bitRate);
    param.SetSampleRate(cProtocolParam::SampleRateForBitRate(bitRate));
    return rate;
}

} // namespace UARTLines
