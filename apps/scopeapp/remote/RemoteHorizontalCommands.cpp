// The timebase commands under HORIZONTAL and the fixed answers of the commands under FFT and MATH.
#include "apps/scopeapp/remote/RemoteCommandEdit.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "common/format/ScopeFormat.h"

#include <cmath>

namespace scopeapp {

namespace {

using namespace RemoteResult;

// A parsed time or rate as a 64-bit value; false beyond the range it can hold.
bool toInt64(double value, int64_t *out)
{
    // The bound sits just under the int64_t maximum of about 9.223e18. Converting a NaN, an
    // infinity or a larger double would be undefined behaviour, so the check has to come before
    // the cast.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return false;
    *out = int64_t(value);
    // The cast drops the fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2. On failure
    // *out keeps its earlier value.
    return true;
}

// Stores the changed copy and notices its flags; flags 0 changed nothing usable.
int storeFlags(RemoteInterpreter &in, const CtrlPanelParam &p, uint32_t flags)
{
    if (!flags)
        return kParameter;
    // The settings are stored before the notice is given, so whoever handles the notice finds the
    // new values in the host.
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), 2);
    return kDone;
}

int fixedAnswer(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kUnsupported; }

int recordLength(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int n = remote::AtoiLatin1(para.first());
    CtrlPanelParam p = in.host().ctrlParam();
    // Only a length that is in the list is accepted; nothing is rounded to a neighbour. The store
    // below does not go through storeFlags, so the answer is kDone even if the setter returns 0.
    if (!p.listRecordLength.contains(int64_t(n)))
        return kParameter;
    const uint32_t flags = p.SetRecordLength(n);
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), 2);
    return kDone;
}

int recordLengthQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().ctrlParam().i64RecordLength);
    return kText;
}

int scale(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const RemoteValue v = ParseTimeText(para.first());
    int64_t timeDiv = 0;
    if (!v.ok || !toInt64(v.value, &timeDiv))
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    // storeFlags answers flags 0 with kParameter, so a request for the value already set is
    // answered as done here, without a store or a notice.
    if (timeDiv == p.i64TimeDiv)
        return kDone;
    // The setter changes p while the arguments are evaluated. storeFlags takes p by reference, so
    // it stores the changed copy; passing p by value could store the old one.
    return storeFlags(in, p, p.SetTimeDivAtLeast(timeDiv));
}

int scaleQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = FormatTimeText(double(in.host().ctrlParam().i64TimeDiv));
    return kText;
}

int sampleRate(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const RemoteValue v = ParseRateText(para.first());
    int64_t rate = 0;
    if (!v.ok || !toInt64(v.value, &rate))
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    if (rate == p.i64SampleRate)
        return kDone;
    return storeFlags(in, p, p.SetSampleRate(rate));
}

int sampleRateQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = FormatRateText(double(in.host().ctrlParam().i64SampleRate));
    return kText;
}

// Takes key and value pairs in any order and applies them to one local copy. The host is touched
// only by the final storeFlags, so a bad value in a later pair leaves the settings as they were.
int adjust(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty() || para.size() % 2 != 0)
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    bool hasRate = false, hasScale = false, hasLength = false;
    int64_t rate = 0, timeDiv = 0, length = 0;
    // A repeated key overrides the earlier one, and an unknown key is skipped together with its
    // value. If no known key is found, flags stay 0 and the answer is kParameter.
    for (int i = 0; i + 1 < para.size(); i += 2) {
        const QString &key = para.at(i);
        const QString &value = para.at(i + 1);
        if (key.compare(QLatin1String("-SAMPLERATE"), Qt::CaseInsensitive) == 0) {
            const RemoteValue v = ParseRateText(value);
            // Zero is refused because the rate is a divisor when the record length is worked out
            // below.
            if (!v.ok || !toInt64(v.value, &rate) || rate == 0)
                return kParameter;
            hasRate = true;
        } else if (key.compare(QLatin1String("-SCALE"), Qt::CaseInsensitive) == 0) {
            const RemoteValue v = ParseTimeText(value);
            if (!v.ok || !toInt64(v.value, &timeDiv) || timeDiv == 0)
                return kParameter;
            hasScale = true;
        } else if (key.compare(QLatin1String("-RECORDLENGTH"), Qt::CaseInsensitive) == 0) {
            length = remote::AtoiLatin1(value);
            if (!p.listRecordLength.contains(length))
                return kParameter;
            hasLength = true;
        }
    }
    uint32_t flags = 0;
    // With an explicit length, the setters run as rate, scale, length on the same copy, so each
    // one starts from what the previous one left. The flags are combined to give a single notice.
    if (hasLength) {
        if (hasRate)
            flags = p.SetSampleRate(rate);
        if (hasScale)
            flags |= p.SetTimeDivAtLeast(timeDiv);
        flags |= p.SetRecordLength(length);
    } else if (hasRate && hasScale) {
        // The length that shows `timeDiv` at `rate` over the ten divisions of the screen.
        const double wanted = std::trunc(double(timeDiv) * 10.0 / (1e12 / double(rate)));
        // For example, 1000000 ps per division at 1e9 samples per second gives 10000000 ps over
        // the screen at 1000 ps per sample, so 10000 samples. That exact length must be in the
        // list.
        int64_t fitted = 0;
        if (!toInt64(wanted, &fitted) || !p.listRecordLength.contains(fitted))
            return kParameter;
        // The time/div is not set directly in this branch; it only determines the length, which is
        // applied before the rate.
        flags = p.SetRecordLength(fitted);
        flags |= p.SetSampleRate(rate);
    } else if (hasRate) {
        flags = p.SetSampleRate(rate);
    } else if (hasScale) {
        flags = p.SetTimeDivAtLeast(timeDiv);
    }
    return storeFlags(in, p, flags);
}

int position(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const QString &text = para.first();
    CtrlPanelParam p = in.host().ctrlParam();
    double wanted;
    if (text.contains(QLatin1Char('%'))) {
        // The parsed percentage is a fraction with 0.5 as the centre, position 0. At 1000000 ps
        // per division, 0.75 gives 0.25 * 1000000 * 10 = 2500000 ps.
        wanted = (ParsePercentText(text).value - 0.5) * double(p.i64TimeDiv) * 10.0;
    } else {
        const RemoteValue v = ParseTimeText(text);
        if (!v.ok)
            return kParameter;
        wanted = v.value;
    }
    int64_t pos = 0;
    if (!toInt64(wanted, &pos))
        return kParameter;
    if (pos == p.i64HorzPos)
        return kDone;
    return storeFlags(in, p, p.SetHorzPos(pos));
}

int positionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = FormatTimeText(double(in.host().ctrlParam().i64HorzPos));
    return kText;
}

int triggerPosition(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    // This check protects the division by the sample rate in the point branch, but it applies to
    // every form of the argument.
    if (p.i64SampleRate == 0)
        return kNoHandler;
    const QString &text = para.first();
    // Text with none of the endings below keeps the current position and therefore ends as kDone
    // without a change.
    double wanted = double(p.i64HorzPos);
    if (text.endsWith(QLatin1Char('%'))) {
        // Here the percentage is used as a number around 50, not as a fraction, hence the division
        // by 10: 75% at 1000000 ps per division gives 25 * 1000000 / 10 = 2500000 ps.
        wanted = (remote::AtofLatin1(text) - 50.0) * double(p.i64TimeDiv) / 10.0;
    } else if (text.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) {
        wanted = dso::ParseSIValue(text, 0);
    } else if (text.endsWith(QLatin1String("point"), Qt::CaseInsensitive)) {
        // The sample interval is cut to whole picoseconds before it is multiplied. At 3e9 samples
        // per second it is 333 ps, so 100 points give 33300 ps.
        const int64_t interval = int64_t(1e12 / double(p.i64SampleRate));
        wanted = double(remote::AtoiLatin1(text)) * double(interval);
    }
    int64_t pos = 0;
    if (!toInt64(wanted, &pos))
        return kParameter;
    if (pos == p.i64HorzPos)
        return kDone;
    return storeFlags(in, p, p.SetHorzPos(pos));
}

int triggerPositionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    // Without a time/div the trigger point can only be where the position puts it: the centre.
    const double percent = p.i64TimeDiv ? double(p.i64HorzPos) / double(p.i64TimeDiv) / 10.0 * 100.0 + 50.0 : 50.0;
    // This is the inverse of the percent form of triggerPosition: 2500000 ps at 1000000 ps per
    // division reads back as 75.00%.
    reply = QString::asprintf("%.2lf%%", percent);
    return kText;
}

struct Entry
{
    uint32_t id;
    RemoteHandler handler;
};

// Binds command ids to handlers. The ids have to match those the interpreter looks up, so a new
// handler is reachable only once it has an entry here.
const Entry kHandlers[] = {
    {6001, recordLength}, {6002, recordLengthQuery}, {6003, scale},    {6004, scaleQuery},
    {6005, sampleRate},   {6006, sampleRateQuery},   {6007, adjust},   {6008, position},
    {6009, positionQuery}, {6010, triggerPosition},  {6011, triggerPositionQuery},
};

} // namespace

void RegisterHorizontalCommands(RemoteHandlerRegistry &registry)
{
    for (const Entry &e : kHandlers)
        registry.add(e.id, e.handler);
    // Both id ranges include their last value and share one handler, which ignores its arguments
    // and leaves the reply untouched.
    for (uint32_t id = 5501; id <= 5514; ++id)
        registry.add(id, fixedAnswer);
    for (uint32_t id = 6501; id <= 6508; ++id)
        registry.add(id, fixedAnswer);
}

} // namespace scopeapp
