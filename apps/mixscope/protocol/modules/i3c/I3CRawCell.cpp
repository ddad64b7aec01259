/*
 * Packs a frame slot into the byte cell stored with a report record, and reads such a cell back as
 * a view. Both functions rely on the same fixed offsets, so a change to the layout must be made in
 * both.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CRawCell.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"

#include <algorithm>
#include <vector>

QByteArray I3CBuildRawCell(const I3CFrameSlot &slot)
{
    const int n = int(std::min<size_t>(slot.words.size(), kI3CRawMaxWords));
    const int np = int(std::min<size_t>(slot.preamble.size(), kI3CRawMaxWords));
    const int npar = int(std::min<size_t>(slot.parity.size(), kI3CRawMaxWords));
    const int nt = int(std::min<size_t>(slot.tbits.size(), kI3CRawMaxWords));
    const int nflags = std::max(np, nt);
    std::vector<uint8_t> b;
    b.reserve(size_t(5 + 2 * n + nflags));
    b.push_back(uint8_t(slot.count >> 8));
    b.push_back(uint8_t(slot.count));
    b.push_back(uint8_t(slot.type));
    b.push_back(uint8_t(slot.phase));
    b.push_back(uint8_t(slot.code < 0 ? 0xFF : slot.code));
    for (int k = 0; k < n; ++k)
        b.push_back(uint8_t(slot.words[size_t(k)]));
    // One symbol per word: the third bit group of an HDR word has no word of its own.
    size_t j = 1;
    int taken = 0;
    // Starts at symbol 1, past the opening one. With HDR symbols at 1 to 6, words 0 and 1 take
    // symbols 1 and 2, symbol 3 is passed over, and word 2 takes symbol 4.
    for (int k = 0; k < n; ++k) {
        const uint8_t s = j < slot.symbols.size() ? slot.symbols[j] : 0;
        b.push_back(s);
        ++j;
        if (s == I3CSymbol::kHdrCommand || s == I3CSymbol::kHdr) {
            if (++taken == 2) {
                taken = 0;
                ++j;
            }
        }
    }
    for (int k = 0; k < nflags; ++k) {
        const auto at = [k](const std::vector<uint8_t> &list) {
            return size_t(k) < list.size() ? uint8_t(list[size_t(k)] & 1) : uint8_t(0);
        };
        b.push_back(uint8_t(at(slot.preamble) << 2 | at(slot.parity) << 1 | at(slot.tbits)));
    }
    // At most 5 + 2 * 255 + 255 = 770 bytes, so the size fits in 16 bits.
    QByteArray cell = PAMakeDataCell(b.data(), uint16_t(b.size()));
    const char head[5] = {3, char(n), char(np), char(npar), char(nt)};
    cell.prepend(head, 5);
    return cell;
}

// The view points into the cell's own bytes, so the cell must outlive it unchanged. Under 5 bytes
// the view stays invalid with null lists.
I3CRawView I3CReadRawCell(const QByteArray &cell)
{
    I3CRawView v;
    const int size = cell.size();
    if (size < 5)
        return v;
    const auto *p = reinterpret_cast<const uint8_t *>(cell.constData());
    v.valid = true;
    v.n = p[1];
    v.np = p[2];
    v.npar = p[3];
    v.nt = p[4];
    const auto byteAt = [&](int i, int fallback) { return i < size ? int(p[i]) : fallback; };
    v.frameCount = byteAt(6, 0) << 8 | byteAt(7, 0);
    v.type = byteAt(8, 0);
    v.phase = byteAt(9, 0);
    v.code = byteAt(10, 0xFF);
    // The words begin at 11: 5 header bytes, the data cell's byte, then 5 bytes of frame values.
    // With n = 3 the symbols begin at 14 and the flags at 17; a cell cut to 15 bytes gives 3
    // words, 1 symbol and no flags.
    const int room = std::max(0, size - 11);
    v.wordCount = std::min(v.n, room);
    v.words = p + std::min(11, size);
    const int symbolsAt = 11 + v.n;
    v.symbolCount = std::clamp(size - symbolsAt, 0, v.n);
    v.symbols = p + std::min(symbolsAt, size);
    const int flagsAt = 11 + 2 * v.n;
    v.flagCount = std::clamp(size - flagsAt, 0, std::max(v.np, v.nt));
    v.flags = p + std::min(flagsAt, size);
    return v;
}
