/*
 * Packs one serial-flash condition into its entry and side bytes and unpacks it again, for two
 * entry layouts. Encode is written in analyser byte numbers, and a mapping moves each to its place
 * in the shorter oscilloscope entry. Storing first pulls the editor's contents into the object
 * through SaveToObject, so a decoded condition has to reach the editor through UpdateEditor before
 * the next store, or the editor's old contents replace it. Cycle counts and the order of data
 * bytes depend on STR or DTR, and both directions have to follow the same placement.
 */
#include "core/triggers/protocol/sflash/SFlash_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sflash/SFlash_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::sflash;

namespace {

// The place of an analyser entry byte in the oscilloscope program's entry, which has no bytes
// 0-1 and one-byte end counts.
int SFlashScopeByte(int analyser)
{
    // Bytes 2-17 go to 0-15, both bytes of the first end count to 16, 20-36 to 17-33, both of the
    // second to 34, and 39-46 to 35-42. Bytes 0 and 1 have no place and must not be asked for.
    if (analyser < 18)
        return analyser - 2;
    if (analyser < 20)
        return 16;
    if (analyser < 37)
        return analyser - 3;
    if (analyser < 39)
        return 34;
    return analyser - 4;
}

// kNone gives bit 0 and a mode out of range gives no bit; SFlashModeOf reads both as kNone.
uint8_t SFlashOneHot(int mode) { return mode >= 0 && mode <= 4 ? uint8_t(1u << mode) : 0; }

// One-hot 2, 4, 8, 16 give single ... octal; anything else none.
uint8_t SFlashModeOf(uint8_t bits)
{
    switch (bits & 0x1F) {
    case 2: return kSingle;
    case 4: return kDual;
    case 8: return kQuad;
    case 16: return kOctal;
    default: return kNone;
    }
}

} // namespace

int jx::triggers::sflash::EntrySize(SFlashLayout layout)
{
    return layout == SFlashLayout::Scope ? kScopeEntrySize : kAnalyserEntrySize;
}

// kNone counts as one line, so dividing by the result is defined for it; Encode and the editor
// test for kNone themselves where the phase takes no cycles.
int jx::triggers::sflash::LineCount(int mode)
{
    switch (mode) {
    case kDual: return 2;
    case kQuad: return 4;
    case kOctal: return 8;
    default: return 1;
    }
}

SFlash_TrigObj::SFlash_TrigObj(int32_t state, int32_t number, bool withEditor, SFlashLayout layout)
    : cTrigObj(number, state, kEvent)
    , m_Layout(layout)
{
    if (withEditor) {
        m_pEditor = new SFlash_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SFlash_TrigObj::~SFlash_TrigObj()
{
    if (QWidget *editor = Editor())
        editor->close();
}

SFlash_TrigObjWidget *SFlash_TrigObj::EditorWidget() const
{
    return static_cast<SFlash_TrigObjWidget *>(m_pEditor.data());
}

bool SFlash_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    // Without a record, or with a number outside the conditions, the call reports success and
    // changes nothing.
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const bool scope = m_Layout == SFlashLayout::Scope;
    const int base = kConditionOffset + EntrySize(m_Layout) * k;
    // Entry byte b of the analyser layout, wherever this layout keeps it.
    auto at = [&](int b) { return base + (scope ? SFlashScopeByte(b) : b); };
    auto setCount = [&](int b, int value) {
        if (scope)
            view.SetU8(at(b), uint8_t(value));
        else
            view.SetU16(at(b), uint16_t(value));
    };
    if (encode) {
        if (SFlash_TrigObjWidget *editor = EditorWidget()) {
            editor->SaveToObject();
            m_fValueSet = m_iState >= 0;
        }
        const bool octalOut = m_u8CmdMode == kOctal && m_u8DataOut == 1;
        view.SetU8(at(2), uint8_t((m_u8CmdNotEqual & 1) | (m_u8AddrNotEqual & 1) << 1 | (m_u8DataNotEqual & 1) << 2 |
                                  SFlashOneHot(m_u8AddrMode) << 3));
        view.SetU8(at(3), uint8_t(SFlashOneHot(m_u8CmdMode) | (octalOut ? 0x20 : 0)));
        view.SetU8(at(4), uint8_t(SFlashOneHot(m_u8DataMode) | (m_u8DTR & 1) << 5 | (m_u8FixedOffset & 1) << 6 |
                                  (m_u8DataOut & 1) << 7));
        view.SetU8(at(5), m_u8CmdAValue);
        view.SetU8(at(6), m_u8CmdAMask);
        view.SetU8(at(7), m_u8CmdBValue);
        view.SetU8(at(8), m_u8CmdBMask);
        // Clears the rest of the entry, 38 bytes for the analyser and 36 for the oscilloscope,
        // because the code below writes only the bytes in use, and DTR or data bytes of an earlier
        // store would remain.
        std::memset(view.Bytes() + at(9), 0, size_t(EntrySize(m_Layout) - (at(9) - base)));

        const int C = m_u8CmdMode != kNone ? 8 / LineCount(m_u8CmdMode) : 0;
        const int A = m_u8AddrMode != kNone ? m_iAddrWidth / LineCount(m_u8AddrMode) : 0;
        const int D = m_iDummyCycles;
        // The count runs to the last byte with a mask, so a gap counts too: masks FF, 00, FF, 00
        // give 3.
        int n = 0;
        for (int j = 0; j < kDataBytes; ++j)
            if (m_DataMask[j] != 0)
                n = j + 1;
        const int T = m_u8DataMode != kNone ? n * 8 / LineCount(m_u8DataMode) : 0;
        const int P = m_u8DataMode != kNone ? 8 / LineCount(m_u8DataMode) : 0;
        const int O = m_u16DataOffset;
        const bool Q = octalOut;
        int F = 1;
        if (!m_u8DTR) {
            const int C2 = m_u8MirrorByte == 1 ? 2 * C : C;
            view.SetU8(at(9), uint8_t(C2 + A));
            view.SetU32(base + (scope ? 8 : 10), m_u32AddrValue);
            view.SetU32(base + (scope ? 12 : 14), m_u32AddrMask);
            for (int j = 0; j < n; ++j) {
                view.SetU8(at(20 + j), m_DataValue[n - 1 - j]);
                view.SetU8(at(24 + j), m_DataMask[n - 1 - j]);
            }
            // An 8-cycle command, a 24-bit quad address (6), 6 dummy cycles and two quad data
            // bytes (4) give 24; an offset of 3 bytes adds 3 * 2 = 6.
            setCount(18, P * O + (Q ? 1 : C2 + A + D + T));
        } else {
            view.SetU8(at(9), uint8_t(C + (A + 1) / 2));
            view.SetU8(at(28), uint8_t(A / 2 + 1));
            auto byteOf = [](uint32_t v, int i) { return uint8_t(v >> (8 * i)); };
            view.SetU8(at(10), byteOf(m_u32AddrValue, 0));
            view.SetU8(at(11), byteOf(m_u32AddrValue, 2));
            view.SetU8(at(29), byteOf(m_u32AddrValue, 1));
            view.SetU8(at(30), byteOf(m_u32AddrValue, 3));
            view.SetU8(at(14), byteOf(m_u32AddrMask, 0));
            view.SetU8(at(15), byteOf(m_u32AddrMask, 2));
            view.SetU8(at(33), byteOf(m_u32AddrMask, 1));
            view.SetU8(at(34), byteOf(m_u32AddrMask, 3));
            // F is 1 when data byte 0 falls in stream A. With n = 4 and F = 1, bytes 0 and 2 go to
            // 21 and 20, bytes 1 and 3 to 40 and 39; bytes two apart share a stream, so no slot is
            // used twice.
            F = Q ? (O % 2 == 0) : ((O + D + A) % 2 == 0);
            for (int j = 0; j < n; ++j) {
                const int p = (n - 1 - j) / 2;
                const bool streamA = (j + F) % 2 == 1;
                view.SetU8(at((streamA ? 20 : 39) + p), m_DataValue[j]);
                view.SetU8(at((streamA ? 24 : 43) + p), m_DataMask[j]);
            }
            // Both counts halve the same total, the first one unit further on, so they are equal
            // or differ by one: C = 1, A = 4, D = 6, T = 3 without an offset gives 16 / 2 = 8 and
            // 15 / 2 = 7.
            setCount(18, (P * O + (Q ? T + 1 : C + A + D + T + 2)) / 2);
            setCount(37, (P * O + (Q ? T : C + A + D + T + 1)) / 2);
        }
        view.SetU8(kDummyOffset + k, uint8_t(m_iDummyCycles));
        view.SetU8(kAddrWidthOffset + k, uint8_t(m_iAddrWidth));
        view.SetU8(kDataOffsetLow + k, uint8_t(m_u16DataOffset & 0xFF));
        if (!scope)
            view.SetU8(kDataOffsetHigh + k, uint8_t(m_u16DataOffset >> 8));
        view.SetU8(kDataCountOffset + k, uint8_t(n));
        // Decoding takes F from bit 1 here instead of working it out again, so the bit has to
        // match the placement above.
        view.SetU8(kMirrorOffset + k, uint8_t((m_u8MirrorByte & 1) | (F == 0 ? 2 : 0)));
        view.SetBit(kEnableOffset, k, m_fValueSet);
        return true;
    }

    const uint8_t b2 = view.U8(at(2)), b4 = view.U8(at(4));
    m_u8CmdNotEqual = b2 & 1;
    m_u8AddrNotEqual = (b2 >> 1) & 1;
    m_u8DataNotEqual = (b2 >> 2) & 1;
    m_u8AddrMode = SFlashModeOf(uint8_t(b2 >> 3));
    m_u8CmdMode = SFlashModeOf(view.U8(at(3)));
    m_u8DataMode = SFlashModeOf(b4);
    m_u8DTR = (b4 >> 5) & 1;
    m_u8FixedOffset = (b4 >> 6) & 1;
    m_u8DataOut = (b4 >> 7) & 1;
    m_u8CmdAValue = view.U8(at(5));
    m_u8CmdAMask = view.U8(at(6));
    m_u8CmdBValue = view.U8(at(7));
    m_u8CmdBMask = view.U8(at(8));
    if (!m_u8DTR) {
        m_u32AddrValue = view.U32(base + (scope ? 8 : 10));
        m_u32AddrMask = view.U32(base + (scope ? 12 : 14));
    } else {
        // Undoes the split of the store: address bytes 0 and 2 come from 10 and 11, bytes 1 and 3
        // from 29 and 30.
        auto join = [&](int b0, int b1, int b2_, int b3) {
            return uint32_t(view.U8(at(b0))) | uint32_t(view.U8(at(b1))) << 8 | uint32_t(view.U8(at(b2_))) << 16 |
                   uint32_t(view.U8(at(b3))) << 24;
        };
        m_u32AddrValue = join(10, 29, 11, 30);
        m_u32AddrMask = join(14, 33, 15, 34);
    }
    std::memset(m_DataValue, 0, sizeof m_DataValue);
    std::memset(m_DataMask, 0, sizeof m_DataMask);
    // A stored kNone has bit 0 set and passes; an entry with no mode bits keeps zero data whatever
    // its count says.
    if ((b4 & 0x1F) != 0) {
        // An entry holds four data bytes: a count beyond them from a damaged record is cut.
        const int n = std::min<int>(view.U8(kDataCountOffset + k), kDataBytes);
        const int F = (view.U8(kMirrorOffset + k) & 2) ? 0 : 1;
        for (int j = 0; j < n; ++j) {
            if (!m_u8DTR) {
                m_DataValue[n - 1 - j] = view.U8(at(20 + j));
                m_DataMask[n - 1 - j] = view.U8(at(24 + j));
            } else {
                const int p = (n - 1 - j) / 2;
                const bool streamA = (j + F) % 2 == 1;
                m_DataValue[j] = view.U8(at((streamA ? 20 : 39) + p));
                m_DataMask[j] = view.U8(at((streamA ? 24 : 43) + p));
            }
        }
    }
    m_iDummyCycles = view.U8(kDummyOffset + k);
    m_iAddrWidth = view.U8(kAddrWidthOffset + k);
    m_u16DataOffset = uint16_t(view.U8(kDataOffsetLow + k) | (scope ? 0 : view.U8(kDataOffsetHigh + k) << 8));
    m_u8MirrorByte = view.U8(kMirrorOffset + k) & 1;
    m_fValueSet = view.Bit(kEnableOffset, k);
    return true;
}

void SFlash_TrigObj::HideEditor()
{
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void SFlash_TrigObj::Reset()
{
    // With an editor only its fields are cleared, and this object follows at the next store.
    // Without one the values stay, and the next store just drops the enable bit.
    if (SFlash_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void SFlash_TrigObj::UpdateEditor()
{
    if (SFlash_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
