// The external two-channel function generator that the full calibration drives when the host
// gives no source of its own: SCPI command blocks over VISA, both outputs set alike.
#pragma once

#include "platform/visa/VisaApi.h"

#include <QByteArray>
#include <QString>

namespace scopehw {

class TekAFG
{
public:
    // The LAN resource tried when no USB instrument answers (a setting of the calibration set-up).
    static constexpr const char *kDefaultLanResource = "TCPIP::192.168.1.100::inst0::INSTR";

    explicit TekAFG(const QString &lanResource = QString::fromLatin1(kDefaultLanResource),
                    const jxvisa::VisaApi &visa = jxvisa::Visa());
    virtual ~TekAFG();
    TekAFG(const TekAFG &) = delete;
    TekAFG &operator=(const TekAFG &) = delete;

    // kind: 0 sine, 1 square, 2 ramp, 3/4 stored waveform, 6 DC level (offset volts), 7 outputs
    // off, 8 pulse, 10 sine with output 2 at amplitude x factor, 999 reset. False when not
    // connected, or for a pulse at 0 Hz (no edge time).
    bool Send(int kind, double frequency, double amplitude, double offset, double factor);
    bool connected() const { return connected_; }
    int error() const { return error_; }   // 0 connected, 2 no VISA library, 1 no instrument
    // The block of a kind, as Send writes it before "*WAI".
    static QByteArray CommandBlock(int kind, double frequency, double amplitude, double offset, double factor);

private:
    bool write(const QByteArray &bytes);
    const jxvisa::VisaApi &visa_;
    jxvisa::ViSession rm_ = 0;
    jxvisa::ViSession session_ = 0;
    jxvisa::ViStatus status_ = 0;
    bool connected_ = false;
    int error_ = 0;
    char descriptor_[256] = {};
    jxvisa::ViFindList list_ = 0;
    jxvisa::ViUInt32 count_ = 0;
};

} // namespace scopehw
