/*
 * Builds SCPI text for a two-channel generator and sends it over VISA. The constructor makes the
 * whole connection: it opens the resource manager, picks a USB instrument or falls back to the LAN
 * resource, checks that it answers and resets it. Send refuses to work unless that succeeded,
 * takes the text of a kind from CommandBlock and follows it with *WAI. CommandBlock is static and
 * touches no instrument, so its text can be examined without one.
 */
#include "libs/scopehw/calibration/TekAFG.h"

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>

#include <locale.h>

namespace scopehw {

namespace {
// Numbers go out in the C locale, whatever the desktop's.
QByteArray scpi(const char *format, ...) __attribute__((format(printf, 1, 2)));
QByteArray scpi(const char *format, ...)
{
    // The locale object is made once and kept. uselocale switches the calling thread alone, so a
    // desktop with decimal commas cannot turn 1.5 into 1,5, and other threads are not disturbed.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(c);
    char text[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    uselocale(previous);
    // vsnprintf returns the length it wanted, which may exceed the buffer; the clamp to 2047 keeps
    // the copy inside text. A negative result gives an empty block.
    return QByteArray(text, n < 0 ? 0 : std::min<int>(n, int(sizeof text) - 1));
}
} // namespace

TekAFG::TekAFG(const QString &lanResource, const jxvisa::VisaApi &visa) : visa_(visa)
{
    if (!visa_.viOpenDefaultRM) {
        error_ = 2;
        return;
    }
    status_ = visa_.viOpenDefaultRM(&rm_);
    if (status_ < 0) {
        error_ = 1;
        return;
    }
    QByteArray resource;
    status_ = visa_.viFindRsrc(rm_, "USB?*INSTR", &list_, &count_, descriptor_);
    resource = status_ >= 0 && count_ > 0 ? QByteArray(descriptor_) : lanResource.toLatin1();
    status_ = visa_.viOpen(rm_, resource.constData(), 0, 0, &session_);
    if (status_ >= 0) {
        // The reply's text is not examined: a successful read is the proof that something answers.
        write("*idn?");
        uint8_t reply[4096];
        jxvisa::ViUInt32 got = 0;
        status_ = visa_.viRead(session_, reply, sizeof reply, &got);
        if (status_ >= 0)
            status_ = write("header off\n") && write("*RST\n") ? status_ : jxvisa::kErrorConnectionLost;
    }
    if (status_ >= 0) {
        connected_ = true;
        error_ = 0;
        return;
    }
    error_ = 1;
    if (session_)
        visa_.viClose(session_);
    visa_.viClose(rm_);
    // Zeroed handles keep the destructor from closing them a second time.
    session_ = rm_ = 0;
}

TekAFG::~TekAFG()
{
    if (session_)
        visa_.viClose(session_);
    if (rm_)
        visa_.viClose(rm_);
}

bool TekAFG::write(const QByteArray &bytes)
{
    jxvisa::ViUInt32 sent = 0;
    status_ = visa_.viWrite(session_, reinterpret_cast<const uint8_t *>(bytes.constData()), jxvisa::ViUInt32(bytes.size()),
                            &sent);
    return status_ >= 0;
}

QByteArray TekAFG::CommandBlock(int kind, double f, double a, double o, double factor)
{
    const char *tail = "PHAS:ADJ 0DEG\nFREQ:CONC:STAT ON\nVOLT:CONC:STAT ON\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n";
    switch (kind) {
    case 0: return scpi("FUNC SIN\nSOUR2:FUNC SIN\nFREQ %f\nVOLT:AMPL %f\nVOLT:OFFSET %f\n%s", f, a, o, tail);
    case 1: return scpi("FUNC SQU\nSOUR2:FUNC SQU\nFREQ %f\nVOLT:AMPL %f\nVOLT:OFFSET %f\n%s", f, a, o, tail);
    case 2:
        // The instrument takes the mixed-case "VOlT" as it always has.
        return scpi("FUNC RAMP\nSOUR2:FUNC RAMP\nFREQ %f\nVOLT:AMPL %f\nVOLT:OFFSET %f\nPHAS:ADJ 0DEG\nFREQ:CONC:STAT ON\n"
                      "VOlT:CONC:STAT ON\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n",
                      f, a, o);
    case 3: case 4:
        return QByteArray("FUNC USER2\nSOUR2:FUNC USER2\nFREQ 29.970027\nVOLT:AMPLITUDE 1.7\nVOLT:OFFSET 0\n") + tail;
    case 6:
        // Levels within 2.5 V of zero go out as plain DC. Beyond that the offset is pinned at the
        // limit and the amplitude is twice the excess: o = -3 gives (-3 + 2.5) * -2 = 1, and half
        // of that below -2.5 is -3 again.
        if (o < -2.5)
            return scpi("FUNC USER3\nSOUR2:FUNC USER3\nVOLT:AMPLITUDE %f\nSOUR2:VOLT:AMPLITUDE %f\nVOLT:OFFSET -2.5\n"
                          "SOUR2:VOLT:OFFSET -2.5\nOUTP:STAT ON\nOUTP2:STAT ON\n",
                          (o + 2.5) * -2, (o + 2.5) * -2);
        if (o > 2.5)
            return scpi("FUNC USER4\nSOUR2:FUNC USER4\nVOLT:AMPLITUDE %f\nSOUR2:VOLT:AMPLITUDE %f\nVOLT:OFFSET 2.5\n"
                          "SOUR2:VOLT:OFFSET 2.5\nOUTP:STAT ON\nOUTP2:STAT ON\n",
                          (o - 2.5) * 2, (o - 2.5) * 2);
        return scpi("FUNC DC\nVOLTAGE:OFFSET %.3f\nOUTP:STAT ON\nSOUR2:FUNC DC\nSOUR2:VOLTAGE:OFFSET %.3f\nOUTP2:STAT ON\n", o, o);
    case 7: return "OUTP:STAT OFF\nOUTP2:STAT OFF\n";
    case 8: {
        // At 1 kHz t is 10000 ns of a 1 ms period. Send admits rates from 1 Hz, where t is
        // 10,000,000 and fits an int; a direct caller of CommandBlock must keep to that range too.
        const int t = int(10000000.0 / f);   // 1 % of the period, in nanoseconds
        return scpi("FUNC PULS\nSOUR2:FUNC PULS\nFREQ %f\nVOLT:AMPL %f\nVOLT:OFFSET %f\nPHAS:ADJ 0DEG\n"
                      "SOUR1:PULS:TRAN:LEAD %dns\nSOUR1:PULS:TRAN:TRA %dns\nFREQ:CONC:STAT ON\nVOLT:CONC:STAT ON\nPHAS:INIT\n"
                      "SOUR2:PULS:TRAN:LEAD %dns\nSOUR2:PULS:TRAN:TRA %dns\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n",
                      f, a, o, t, t, t, t);
    }
    case 10:
        // Concurrent voltage goes off before output 2 gets its own amplitude, so a * factor does
        // not carry over to output 1.
        return scpi("FUNC SIN\nSOUR2:FUNC SIN\nFREQ %f\nVOLT:AMPL %f\nVOLT:OFFSET %f\nPHAS:ADJ 0DEG\nFREQ:CONC:STAT ON\n"
                      "VOlT:CONC:STAT OFF\nSOUR2:VOLT:AMPL %f\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n",
                      f, a, o, a * factor);
    case 999: return "*RST\n";
    default: return QByteArray();
    }
}

bool TekAFG::Send(int kind, double f, double a, double o, double factor)
{
    // Not connected: nothing went out, and that is not success.
    if (!connected_)
        return false;
    // A pulse needs an edge time of 1 % of its period: none at 0 Hz (or a rate it cannot print).
    if (kind == 8 && !(f >= 1.0 && 10000000.0 / f < 2147483647.0))
        return false;
    // An unknown kind gives an empty block: just *WAI goes out, and the result is still true.
    const QByteArray block = CommandBlock(kind, f, a, o, factor);
    if (!block.isEmpty())
        write(block);
    write("*WAI");
    return true;
}

} // namespace scopehw
