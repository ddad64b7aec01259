/*
 * Replaces the view's channel labels with those listed in a timing check's settings.
 * SetupTimingCheckLabels picks the digital and analog channel sections, deletes the present labels
 * except the kLabelDecode and kLabelExtScope ones, and turns each named row into a label whose
 * kind follows from its channel number. Scale and offset come from the row itself or, for analog
 * channels in a digital section, from FitLevels. The changes run inside one label batch, which has
 * to be closed on success and on refusal.
 */
#include "apps/mixscope/decode/TimingCheckLabels.h"

#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "apps/mixscope/waveform/view/LabelDefaults.h"

#include <QByteArray>
#include <QVariant>

#include <cstring>
#include <optional>

namespace {

constexpr int kChannelSection = PS_ENTRY_DIGITAL_CHANNEL; // 4
constexpr int kAnalogSection = PS_ENTRY_ANALOG_CHANNEL;   // 17
constexpr int kStackedScopeFirst = 4096, kStackedScopeLast = 4100;

std::optional<int64_t> Integer(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

std::optional<double> Number(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Scale (uV a division) and offset (tenths of a division) that show a signal between low and
// high: the first step that holds the high level five divisions above the middle.
void FitLevels(int64_t high, std::optional<int64_t> low, CHINFO &r)
{
    // Without a low level the middle is 0. With high 3300000 and low 0 it is 1650000, so the step
    // must exceed 330000; if 500000 is the first such step, iOffset is -(16500000 / 500000) = -33.
    // When no step is large enough, r keeps its values.
    const int64_t middle = low ? (high + *low) / 2 : 0;
    for (int64_t s : kVoltDivSteps)
        if (middle + 5 * s > high) {
            r.i64VoltDiv = s;
            r.iOffset = int32_t(-(10 * middle / s));
            return;
        }
}

} // namespace

bool SetupTimingCheckLabels(WaveformViewDoor &view, const QList<PS_SETTINGS> &sections, int *error)
{
    QList<const PS_SETTINGS *> taken;
    for (const PS_SETTINGS &s : sections)
        if (s.entryId == kChannelSection || s.entryId == kAnalogSection)
            taken << &s;
    // Returns before the view is touched, so settings without a channel section leave the present
    // labels alone.
    if (taken.isEmpty())
        return true;
    view.SetLabelBatch(true);
    // Counts down because deleting a label moves the later ones to lower indexes.
    for (int i = view.LabelCount() - 1; i >= 0; --i) {
        const int32_t kind = view.LabelTable()[i].iType;
        if (kind != kLabelDecode && kind != kLabelExtScope)
            view.onDelLabel(i);
    }
    QList<QByteArray> used;
    const int height = DefaultLabelHeight();
    // A refusal inside the batch must go through here to close it. Labels deleted or added up to
    // then are not put back.
    auto refuse = [&](int type) {
        if (error)
            *error = type;
        view.SetLabelBatch(false);
        return false;
    };
    for (const PS_SETTINGS *s : taken) {
        const int columns = s->valuesPerItem;
        if (columns <= 0)
            return refuse(s->entryId);
        const bool analogSection = s->entryId == kAnalogSection;
        // Only complete rows are read: 11 values in 5 columns give two rows, and the last value is
        // ignored.
        for (int row = 0; row + columns <= s->values.size(); row += columns) {
            auto cell = [&](int k) { return k < columns ? s->values[row + k] : QVariant(); };
            const std::optional<int64_t> channel = Integer(cell(0));
            const QByteArray name = cell(1).toString().toLocal8Bit();
            if (name.isEmpty() || name.compare("reserved", Qt::CaseInsensitive) == 0)
                continue;
            // A missing or non-numeric channel becomes -1, which fits none of the ranges and is
            // refused.
            const int64_t c = channel ? *channel : -1;
            int32_t kind;
            if (c >= 0 && c <= 128)
                kind = kLabelSignal;
            else if (c >= kStackedScopeFirst && c <= kStackedScopeLast)
                kind = kLabelExtScope;
            else if (c >= PS_ANALOG_CHANNEL_BASE && c <= PS_ANALOG_CHANNEL_BASE + view.ChannelCount())
                kind = kLabelScope;
            else
                return refuse(s->entryId);
            // The length check leaves a byte of szName for the closing zero. used spans the
            // sections, so a name repeated in another section is refused too.
            if (name.toStdString().size() >= sizeof(CHINFO::szName) || used.contains(name))
                return refuse(s->entryId);

            CHINFO r;
            r.iType = kind;
            const int32_t ch = int32_t(c);
            r.SetChannels(&ch, 1);
            r.uiColor = uint32_t(jx::waveform::ChannelColourIndex(ch));
            r.iHeight = height;
            r.iDecodeIndex = -1;
            r.uiValueType = 0;
            std::memcpy(r.szName, name.constData(), size_t(name.size()));
            if (kind != kLabelSignal) {
                r.i64VoltDiv = 1000000;
                r.iOffset = 0;
            }
            if (kind == kLabelScope) {
                if (!analogSection && columns >= 4)
                    if (const std::optional<int64_t> high = Integer(cell(3)))
                        FitLevels(*high, columns >= 5 ? Integer(cell(4)) : std::nullopt, r);
                if (analogSection) {
                    // A scale of 500 is stored as 500000 and an offset of -1.5 as -15; a cell that
                    // is no number leaves the default.
                    if (const std::optional<double> scale = Number(cell(2)))
                        r.i64VoltDiv = int64_t(*scale * 1000);
                    if (const std::optional<double> offset = Number(cell(3)))
                        r.iOffset = int32_t(*offset * 10.0);
                }
            }
            view.onAddLabel(&r);
            used << name;
        }
    }
    view.SetLabelBatch(false);
    view.NotifyLabelChange();
    return true;
}
