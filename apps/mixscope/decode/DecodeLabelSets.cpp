/*
 * Turns a packed byte block into a view's label table. Both entry points parse the whole block
 * through BlockReader first and touch the view only once that has succeeded, so a refused block
 * leaves the old labels standing. They then delete the old labels, build CHINFO records with
 * MakeLabel and StoreField, add decode rows ahead of channel rows, and leave the set-ups in the
 * view's DecodeRowsControl. OnLabelChangedEx goes on to run the decode, while OnLabelChanged stops
 * after storing.
 */
#include "apps/mixscope/decode/DecodeLabelSets.h"

#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "apps/mixscope/waveform/view/LabelDefaults.h"
#include "core/decode/DecoderCatalogue.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxEntries = 128;

// Reads a block front to back; every read past its end fails and leaves the reader failed.
class BlockReader
{
public:
    // Holds a reference, not a copy, so the block must outlive the reader.
    explicit BlockReader(const QByteArray &block) : m_block(block) {}
    bool Byte(uint8_t *out)
    {
        if (!Has(1))
            return false;
        *out = uint8_t(m_block[m_pos++]);
        return true;
    }
    bool Bytes(int n, QByteArray *out)
    {
        // A failed check leaves the position and *out as they were, so callers must stop at the
        // first false. Zero bytes at the very end still succeed, which lets an empty name close a
        // block.
        if (!Has(n))
            return false;
        *out = m_block.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    // A name: its length byte, then its bytes.
    bool Name(QByteArray *out)
    {
        uint8_t n = 0;
        return Byte(&n) && Bytes(n, out);
    }
    int Remaining() const { return m_block.size() - m_pos; }

private:
    bool Has(int n) const { return n >= 0 && m_pos + n <= m_block.size(); }
    const QByteArray &m_block;
    int m_pos = 0;
};

// bytes into a field of size bytes, cut to leave its NUL.
void StoreField(char *field, size_t size, const QByteArray &bytes)
{
    // Clearing the whole field first supplies the NUL and wipes the tail: 40 bytes into a 32-byte
    // field store 31 and leave the last one zero. size must be at least 1.
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), std::min(size - 1, size_t(bytes.size())));
}

QByteArray TextOf(const char *text)
{
    return text ? QByteArray(text) : QByteArray();
}

void DeleteAllLabels(WaveformViewDoor &view)
{
    // Goes from the last label down, so a deletion does not shift the indexes still to be visited.
    for (int i = view.LabelCount() - 1; i >= 0; --i)
        view.onDelLabel(i);
}

CHINFO MakeLabel(int32_t kind, int32_t channel, int height, bool mapped)
{
    CHINFO r;
    r.iType = kind;
    r.SetChannels(&channel, 1);
    r.uiColor = 0;
    r.iHeight = height;
    // -1 stands for no decoder; decode rows set their index afterwards.
    r.iDecodeIndex = -1;
    r.uiFlags = mapped ? kChFlagMapped : 0;
    return r;
}

// The setting's channel map entries in use (at most 128).
int ChannelCountOf(const DecodeDataSetting &s)
{
    // The clamp keeps the count within the 128-element channel list filled from it: -5 gives 0 and
    // 300 gives 128.
    return std::clamp<int>(s.inputCount, 0, kMaxEntries);
}

} // namespace

bool OnLabelChangedEx(WaveformViewDoor &view, const QByteArray &block, int decodeCount,
                      const DecodeDataSetting *settings, const char *const *decodeNames,
                      const char *const *displayNames, bool doAnalysis)
{
    // Null arrays are accepted only when there are no decoders to read from them.
    if (decodeCount < 0 || (decodeCount > 0 && (!settings || !decodeNames || !displayNames)))
        return false;
    BlockReader in(block);
    uint8_t flags = 0, n = 0;
    QByteArray entries;
    if (!in.Byte(&flags) || !in.Byte(&n) || !in.Bytes(n, &entries))
        return false;
    QList<QByteArray> names;
    for (int k = 0; k < n; ++k) {
        // The cast matters where char is signed: byte 200 would otherwise read as -56 and pass as
        // a channel. Skipped entries make names shorter than entries, so the two cannot share an
        // index.
        if (uint8_t(entries[k]) > kMaxEntries)
            continue; // no name in the block
        QByteArray name;
        if (!in.Name(&name))
            return false;
        names << name;
    }

    DeleteAllLabels(view);
    // Bit 0 marks the labels as mapped and bit 1 selects pod B.
    const bool mapped = flags & 1, podB = flags & 2;
    view.SetPodBMapping(podB);
    const int h = DefaultLabelHeight();
    for (int i = 0; i < decodeCount; ++i) {
        const DecodeDataSetting &s = settings[i];
        const int count = ChannelCountOf(s);
        // One row height per channel, so three channels give 3 * h; a decoder without channels
        // still gets one row.
        CHINFO r = MakeLabel(kLabelDecode, 0, count > 0 ? h * count : h, mapped);
        r.uiFlags |= kChFlagExpanded;
        StoreField(r.szName, sizeof r.szName, TextOf(displayNames[i]));
        const QByteArray decoder = TextOf(decodeNames[i]);
        r.iDecodeIndex = GetDecodeIndexFromDecodeName(QString::fromLatin1(decoder));
        // These two names become plain channel and bus labels, so whatever index the look-up
        // returned is reset to -1 and the row is not treated as a decoder.
        if (decoder == "LA" || decoder == "Bus") {
            r.iDecodeIndex = -1;
            r.uiColor = uint32_t(jx::waveform::ChannelColourIndex(int(s.settings[0])));
            int32_t list[kMaxEntries];
            for (int k = 0; k < count; ++k)
                list[k] = s.channels[k];
            if (decoder == "LA") {
                r.iType = kLabelSignal;
                r.SetChannels(list, 1);
            } else {
                r.iType = kLabelGroup;
                r.SetChannels(list, count);
            }
        } else if (r.iDecodeIndex >= 0 && r.iDecodeIndex < DecodeNames().size()) {
            // The catalogue's own spelling is stored rather than the caller's, and only for an
            // index inside the list.
            StoreField(r.szDecodeName, sizeof r.szDecodeName, Utf8Cut(DecodeNames()[r.iDecodeIndex], 15));
            if (r.iDecodeIndex < DisplayNames().size())
                StoreField(r.szDisplayName, sizeof r.szDisplayName, Utf8Cut(DisplayNames()[r.iDecodeIndex], 47));
        }
        // A refused label must skip the widget step, which takes the last label to be the one just
        // added.
        if (!view.onAddLabel(&r))
            continue;
        if (ChannelLabel *w = view.LabelWidget(view.LabelCount() - 1)) {
            w->m_iType = r.iType;
            if (r.iType == kLabelDecode)
                w->m_fExpandable = w->m_fExpanded = true;
        }
    }
    // Moves only for entries that own a name, by the same test as in the parsing loop; the two
    // tests must stay alike or names land on the wrong channels.
    int next = 0;
    for (int k = 0; k < n; ++k) {
        const int b = uint8_t(entries[k]);
        if (b > kMaxEntries)
            continue;
        // With pod B, entry 40 becomes channel 8, while entry 5 stays 5.
        CHINFO r = MakeLabel(kLabelSignal, podB && b >= 32 ? b - 32 : b, h, mapped);
        StoreField(r.szName, sizeof r.szName, names[next++]);
        view.onAddLabel(&r);
    }

    DecodeRowsControl &control = DecodeRowsControl::Of(view);
    control.m_pDecodeSettings.clear();
    for (int i = 0; i < decodeCount; ++i) {
        // The caller's settings are const, so the pod B shift is made on a copy: channel 33 is
        // kept as 1, and values below 32, negative ones included, stay unchanged.
        DecodeDataSetting copy = settings[i];
        if (podB)
            for (int16_t &c : copy.channels)
                if (c >= 32)
                    c = int16_t(c - 32);
        control.m_pDecodeSettings << copy;
    }
    control.m_fOneDecodeSetting = false;
    view.SetCapturePodBMapping(podB);
    // Raised only around RunDecode, which reads the set-ups stored just above, and lowered again
    // so that later runs are not held back.
    control.m_fNoAutoDecode = !doAnalysis;
    view.RunDecode(-1);
    control.m_fNoAutoDecode = false;
    return true;
}

bool OnLabelChanged(WaveformViewDoor &view, const QByteArray &block)
{
    BlockReader in(block);
    uint8_t flags = 0, n = 0;
    QByteArray channels, decoder;
    if (!in.Byte(&flags) || !in.Byte(&n) || !in.Bytes(n, &channels) || !in.Name(&decoder))
        return false;
    QList<QByteArray> names;
    for (int k = 0; k < n; ++k) {
        QByteArray name;
        if (!in.Name(&name))
            return false;
        names << name;
    }
    QByteArray setup;
    const int setupSize = int(sizeof(DecodeDataSetting));
    // The set-up counts only if a whole DecodeDataSetting remains and its first byte is not zero;
    // otherwise the block is still accepted, without one.
    const bool hasSetup = in.Remaining() >= setupSize && in.Bytes(setupSize, &setup) && setup.at(0) != 0;

    DeleteAllLabels(view);
    // Any nonzero flag byte means mapped here, not just bit 0.
    const bool mapped = flags != 0;
    const int h = DefaultLabelHeight();
    CHINFO decode = MakeLabel(kLabelDecode, 0, h, mapped);
    std::vector<int32_t> list(channels.begin(), channels.end());
    // Undoes sign extension from char: byte 200 may arrive as -56 and becomes 200 again.
    for (int32_t &c : list)
        c = uint8_t(c);
    decode.SetChannels(list.data(), int32_t(list.size()));
    StoreField(decode.szName, sizeof decode.szName, QByteArray("Decode"));
    decode.iDecodeIndex = GetDecodeIndexFromDecodeName(QString::fromLatin1(decoder));
    StoreField(decode.szDecodeName, sizeof decode.szDecodeName, decoder);
    view.onAddLabel(&decode);
    for (int k = 0; k < n; ++k) {
        CHINFO r = MakeLabel(kLabelSignal, list[size_t(k)], h, mapped);
        StoreField(r.szName, sizeof r.szName, names[k]);
        StoreField(r.szDecodeName, sizeof r.szDecodeName, decoder);
        view.onAddLabel(&r);
    }
    DecodeRowsControl &control = DecodeRowsControl::Of(view);
    // Without a set-up the flag is cleared and the bytes of the earlier m_DecodeSetting stay in
    // place.
    control.m_fOneDecodeSetting = hasSetup;
    if (hasSetup)
        std::memcpy(&control.m_DecodeSetting, setup.constData(), sizeof control.m_DecodeSetting);
    return true;
}
