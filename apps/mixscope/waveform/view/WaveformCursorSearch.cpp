// The cursor searches of the cursor-move panel and the remote commands (edges, time steps,
// values, decoded texts, pulse widths), the Move To targets, and the two pulse tools of the
// keyboard (the width census and the search prompts). All run on the GUI thread to the end; the
// view's slots of the same names hand their calls here and the view keeps the cursors and result.
#include "apps/mixscope/waveform/view/WaveformCursorSearch.h"

#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QDir>
#include <QSaveFile>
#include <QInputDialog>
#include <QMessageBox>

#include <vector>

namespace {

// A sample pattern as wide as one entry, for masking and comparing whole entries.
using Pattern = std::vector<uint8_t>;

// Channel c is bit c % 8 of byte c / 8, so channel 10 is value 4 in byte 1. The index is not
// checked here; callers keep c within the pattern.
void SetBit(Pattern &p, int c, bool on)
{
    const uint8_t bit = uint8_t(1u << (c % 8));
    if (on)
        p[size_t(c / 8)] |= bit;
    else
        p[size_t(c / 8)] &= uint8_t(~bit);
}

// Keeps only the mask's bits of entry u, so two entries can be compared on chosen channels alone.
// The mask must be as wide as one entry, out as long as the mask, and u below the entry count.
void Masked(const CaptureLists &lists, uint64_t u, const Pattern &mask, Pattern &out)
{
    const uint8_t *s = lists.Sample(u);
    for (size_t k = 0; k < mask.size(); ++k)
        out[k] = uint8_t(s[k] & mask[k]);
}

// Adds the channels of list that lie inside the sample width to mask.
void AddChannels(Pattern &mask, const int32_t *list, int32_t count)
{
    const int bits = 8 * int(mask.size());
    // A null list adds nothing. Channels outside the sample width are skipped because SetBit would
    // write past the pattern.
    for (int i = 0; list && i < count; ++i)
        if (list[i] >= 0 && list[i] < bits)
            SetBit(mask, list[i], true);
}

bool IsZero(const Pattern &p)
{
    for (uint8_t b : p)
        if (b)
            return false;
    return true;
}

// Conditions 0 to 5 use t1 alone. 6 and 7 leave out both limits: with 10 and 20, a width of 15
// passes 6 and 25 passes 7, while 10 itself passes neither. An unknown code passes nothing, so the
// search places no cursor.
bool PassesCondition(int condition, int64_t w, int64_t t1, int64_t t2)
{
    switch (condition) {
    case 0: return w > t1;
    case 1: return w < t1;
    case 2: return w >= t1;
    case 3: return w <= t1;
    case 4: return w == t1;
    case 5: return w != t1;
    case 6: return t1 < w && w < t2;
    case 7: return w < t1 || w > t2;
    default: return false;
    }
}

} // namespace

// Translates when shown, so callers pass the source text marked with the "WaveformArea" context.
void WaveformCursorSearch::SearchHint(const char *text)
{
    ShowHintMessage(&m_view, WaveformArea::tr(text));
}

// The results fill the slots from cursor to cursor + count - 1, which all have to exist. With 26
// slots, 20 results can start at slot 6 but not at 7.
bool WaveformCursorSearch::CheckSearchSlots(int ref, int cursor, int count) const
{
    return ref >= 0 && ref < kCursorCount && cursor >= 0 && cursor < kCursorCount && count >= 1 &&
           cursor + count <= kCursorCount;
}

// Common start of the edge, value and pulse searches: checks slots and capture and reads the
// reference time into R. On false the caller returns at once, with any hint already shown. R is
// written only once the slots are valid and the capture has entries.
bool WaveformCursorSearch::BeginSearch(int ref, int cursor, int count, bool right, bool checkEnds, uint64_t *R)
{
    // Cleared first, so that every early return counts as a failed search. FinishSearch is where
    // it can become true.
    m_view.m_fCursorMoveResult = false;
    if (!CheckSearchSlots(ref, cursor, count))
        return false;
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    if (n == 0) {
        SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Waveform is empty!"));
        emit m_view.sig_CursorMoved_WithIdx(cursor);
        return false;
    }
    *R = m_view.m_CursorInfo.fShow[ref] ? uint64_t(m_view.m_CursorInfo.i64Position[ref]) : 0;
    if (checkEnds) {
        // Nothing lies beyond the last stamp, so a reference at or after it ends the search before
        // any scan. A hidden reference cursor counts as time 0.
        if (right && *R >= m_view.m_pCaptureLists->TimeStamp(n - 1)) {
            SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Search reached the end of waveform!"));
            return false;
        }
        if (!right && *R <= m_view.m_pCaptureLists->TimeStamp(0)) {
            SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Search reached the beginning of waveform!"));
            return false;
        }
    }
    return true;
}

// Common end of the searches. When too few matches were found, the cursors already placed stay,
// but the hint appears and the result is false.
void WaveformCursorSearch::FinishSearch(int cursor, int placed, bool complete, bool right)
{
    if (!complete)
        SearchHint(right ? QT_TRANSLATE_NOOP("WaveformArea", "Search reached the end of waveform!")
                         : QT_TRANSLATE_NOOP("WaveformArea", "Search reached the beginning of waveform!"));
    // Set before the signals, so that a receiver reading the result sees this search's outcome.
    m_view.m_fCursorMoveResult = complete;
    emit m_view.sig_CursorMoved();
    emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
    // Goes to the first cursor of the run. With nothing placed, that slot still holds an older
    // time and the view stays where it is.
    if (placed > 0)
        m_view.GoToTime(uint64_t(m_view.m_CursorInfo.i64Position[cursor]), false);
    m_view.update();
}

// Neither signals nor repaints; FinishSearch does so once for the whole run. The slot must have
// passed CheckSearchSlots.
void WaveformCursorSearch::PlaceSearchCursor(int slot, uint64_t t)
{
    m_view.m_CursorInfo.i64Position[slot] = int64_t(t);
    m_view.m_CursorInfo.fShow[slot] = 1;
}

// The entry that holds R (the last with a time stamp at or before R; 0 before the first).
uint64_t WaveformCursorSearch::EntryHolding(uint64_t R) const
{
    // The capture must not be empty, since n - 1 would wrap.
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    uint64_t u = jx::data::FindSampleIndex(*m_view.m_pCaptureLists, 0, n - 1, R);
    // The index found may belong to a later entry. With stamps 0, 100 and 250 and R 180, an answer
    // of 2 is stepped back to 1.
    if (u > 0 && m_view.m_pCaptureLists->TimeStamp(u) > R)
        --u;
    return u;
}

// Places each cursor on the iEdgeCount-th accepted edge after the one before it. With an edge
// count of 3 and two cursors, these are the third and sixth edges from the reference.
void WaveformCursorSearch::onCursorMoveByEdge(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                              int iChannel,
                                      int iEdgeCount, int iEdgeType)
{
    m_view.m_fCursorMoveResult = false;
    if (iChannel < 0 || iChannel >= 8 * m_view.m_pCaptureLists->m_u16SampleBytes || iEdgeCount < 1)
        return;
    uint64_t R = 0;
    if (!BeginSearch(iRefCursor, iCursor, iCursorCount, fMoveRight, true, &R))
        return;
    CaptureLists &lists = *m_view.m_pCaptureLists;
    const uint64_t n = lists.EntryCount();
    const uint32_t c = uint32_t(iChannel);
    // Compares entry u with the one before it, so u must be at least 1; both loops keep to that.
    // Type 0 takes rising edges, 1 falling, 2 both, and any other type none.
    auto accepted = [&](uint64_t u) {
        const int now = lists.Level(u, c), before = lists.Level(u - 1, c);
        if (now == before)
            return false;
        return iEdgeType == 2 || (iEdgeType == 0 && now == 1) || (iEdgeType == 1 && now == 0);
    };
    int placed = 0, counter = iEdgeCount;
    if (fMoveRight) {
        for (uint64_t u = std::max<uint64_t>(1, jx::data::FindSampleIndex(lists, 0, n - 1, R)); u < n
             && placed < iCursorCount;
             ++u) {
            // The order of the tests matters: the counter goes down only for an accepted edge
            // beyond R. An edge exactly at R is left out, so repeating the search from a found
            // cursor moves on.
            if (lists.TimeStamp(u) <= R || !accepted(u) || --counter > 0)
                continue;
            PlaceSearchCursor(iCursor + placed++, lists.TimeStamp(u));
            // Reloaded so that the next cursor again needs the full number of edges.
            counter = iEdgeCount;
        }
    } else {
        for (uint64_t u = EntryHolding(R); u >= 1 && placed < iCursorCount; --u) {
            // The mirror of the search to the right: an edge at R itself is skipped here too.
            if (lists.TimeStamp(u) >= R || !accepted(u) || --counter > 0)
                continue;
            PlaceSearchCursor(iCursor + placed++, lists.TimeStamp(u));
            counter = iEdgeCount;
        }
    }
    FinishSearch(iCursor, placed, placed == iCursorCount, fMoveRight);
}

// Places the cursors at equal steps of i64Time_ps from the reference, held within the captured
// time. It needs no samples and skips BeginSearch, so reaching an end shows no hint and still
// counts as success.
void WaveformCursorSearch::onCursorMoveByTime(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                      qulonglong i64Time_ps)
{
    m_view.m_fCursorMoveResult = false;
    if (!CheckSearchSlots(iRefCursor, iCursor, iCursorCount))
        return;
    uint64_t R = m_view.m_CursorInfo.fShow[iRefCursor] ? uint64_t(m_view.m_CursorInfo.i64Position[iRefCursor]) : 0;
    uint64_t T = i64Time_ps;
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    const uint64_t L = n ? m_view.m_pCaptureLists->TimeStamp(0) : m_view.m_range.m_i64DisplayStart;
    const uint64_t H = n ? m_view.m_pCaptureLists->TimeStamp(n - 1) : 0;
    for (int k = 0; k < iCursorCount; ++k) {
        if (fMoveRight) {
            // The second test catches an overflow of R + T, which would otherwise look like a
            // small time.
            if (R + T > H || R + T < R) {
                R = H;
                // A zero step keeps the remaining cursors at the end. From 700 with step 200 and
                // end 1000 they land at 900, 1000, 1000.
                T = 0;
            } else {
                R += T;
            }
        } else if (R < L + T) {
            // The same clamp at the first stamp. The condition adds T to L instead of subtracting
            // it from R, because R - T could wrap below zero.
            R = L;
            T = 0;
        } else {
            R -= T;
        }
        PlaceSearchCursor(iCursor + k, R);
    }
    FinishSearch(iCursor, iCursorCount, true, fMoveRight);
}

// Looks for runs of entries where the label's masked channels equal the value. Searching right, a
// cursor goes to the first entry of a run, where the match begins; searching left, to the last
// entry of a run.
void WaveformCursorSearch::onCursorMoveByValueMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                                    int iLabel,
                                            qulonglong i64Value, qulonglong i64Mask)
{
    m_view.m_fCursorMoveResult = false;
    if (iLabel < 0 || iLabel >= m_view.m_iLabelCount)
        return;
    uint64_t R = 0;
    if (!BeginSearch(iRefCursor, iCursor, iCursorCount, fMoveRight, true, &R))
        return;
    CaptureLists &lists = *m_view.m_pCaptureLists;
    const int bytes = lists.m_u16SampleBytes;
    const size_t width = static_cast<size_t>(bytes);
    Pattern mask(width, 0), value(width, 0), a(width), b(width);
    const CHINFO &label = m_view.m_pChInfo[iLabel];
    for (int i = 0; label.piChannel && i < label.iChCount; ++i) {
        const int c = label.piChannel[i];
        if (c < 0 || c >= 8 * bytes)
            continue;
        // Bit i of the value and mask belongs to the label's i-th channel, not to channel number
        // i. Labels wider than 64 channels use the bits again from the start, so the channel at 65
        // takes bit 1.
        SetBit(mask, c, (i64Mask >> (i % 64)) & 1);
        SetBit(value, c, (i64Value >> (i % 64)) & 1);
    }
    const uint64_t n = lists.EntryCount();
    int placed = 0;
    if (fMoveRight) {
        uint64_t u = EntryHolding(R);
        // The entry holding R is the first one compared against. If it already matches, that run
        // is not reported; the value must be left and reached again.
        Masked(lists, u, mask, a);
        for (++u; u < n && placed < iCursorCount; ++u) {
            Masked(lists, u, mask, b);
            if (b == value && a != value)
                PlaceSearchCursor(iCursor + placed++, lists.TimeStamp(u));
            std::swap(a, b);
        }
    } else {
        // The last entry before R; entry N-1 (when R lies after every stamp) meets itself.
        const uint64_t at = jx::data::FindSampleIndex(lists, 0, n - 1, R);
        bool any = true;
        uint64_t u = at;
        // If the entry found is not before R, the one ahead of it is the first candidate; at entry
        // 0 there is none.
        if (lists.TimeStamp(at) >= R) {
            any = at > 0;
            u = at - (any ? 1 : 0);
        }
        for (; any && placed < iCursorCount; --u) {
            Masked(lists, u, mask, a);
            // A match counts only if the next entry differs, which marks the end of the run. The
            // last entry has no next one and is passed over.
            if (a == value && u + 1 < n) {
                Masked(lists, u + 1, mask, b);
                if (b != value)
                    PlaceSearchCursor(iCursor + placed++, lists.TimeStamp(u));
            }
            // u is unsigned, so the loop has to leave before the decrement would wrap.
            if (u == 0)
                break;
        }
    }
    FinishSearch(iCursor, placed, placed == iCursorCount, fMoveRight);
}

// Leaves the search itself to the label's decode handler and uses each hit as the start for the
// next one. It does not test the reference against the ends of the capture; a negative answer from
// the handler ends the run.
void WaveformCursorSearch::onCursorMoveByTextMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                                   int iLabel,
                                           QString strText)
{
    m_view.m_fCursorMoveResult = false;
    if (iLabel < 0 || iLabel >= m_view.m_iLabelCount || !CheckSearchSlots(iRefCursor, iCursor, iCursorCount))
        return;
    if (m_view.m_pCaptureLists->EntryCount() == 0) {
        SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Waveform is empty!"));
        emit m_view.sig_CursorMoved_WithIdx(iCursor);
        return;
    }
    LaDecodeHandler *handler = m_view.DecodeHandler(iLabel);
    if (!handler) {
        SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Decoder is not available!"));
        emit m_view.sig_CursorMoved_WithIdx(iCursor);
        return;
    }
    // These two live outside the loop and are passed by address, so whatever the handler stores in
    // them is still there for the next hit.
    int32_t position = 0;
    bool found = false;
    uint64_t t = m_view.m_CursorInfo.fShow[iRefCursor] ? uint64_t(m_view.m_CursorInfo.i64Position[iRefCursor]) : 0;
    for (int k = 0; k < iCursorCount; ++k) {
        const int64_t hit = handler->FindTextBoundary(t, fMoveRight, strText, &position, &found);
        if (hit < 0) {
            SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "No more search result in the waveform!"));
            // Returns without FinishSearch, so the result stays false. Hits already placed keep
            // their cursors, and the view goes to the first.
            if (k > 0)
                m_view.GoToTime(uint64_t(m_view.m_CursorInfo.i64Position[iCursor]), false);
            return;
        }
        t = uint64_t(hit);
        PlaceSearchCursor(iCursor + k, t);
    }
    FinishSearch(iCursor, iCursorCount, true, fMoveRight);
}

void WaveformCursorSearch::onCursorMoveByPulseWidth(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                                    int iLabel,
                                            int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps)
{
    // Hands all arguments on unchanged, so both slots give the same result.
    onCursorMoveByPulseWidthNew(iRefCursor, iCursor, iCursorCount, fMoveRight, iLabel, iPulseType, iCondition, iT1_ps,
                                iT2_ps);
}

// Measures the time between neighbouring changes of the label's channels and places a cursor at
// the start of each pulse that passes level and condition. The first change met only opens a
// pulse, so a stretch cut off by the reference is never measured.
void WaveformCursorSearch::onCursorMoveByPulseWidthNew(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                               int iLabel, int iPulseType, int iCondition, qlonglong iT1_ps,
                                               qlonglong iT2_ps)
{
    m_view.m_fCursorMoveResult = false;
    if (iLabel < 0 || iLabel >= m_view.m_iLabelCount)
        return;
    uint64_t R = 0;
    if (!BeginSearch(iRefCursor, iCursor, iCursorCount, fMoveRight, true, &R))
        return;
    CaptureLists &lists = *m_view.m_pCaptureLists;
    const size_t width = lists.m_u16SampleBytes;
    Pattern M(width, 0), a(width), b(width);
    const CHINFO &label = m_view.m_pChInfo[iLabel];
    int32_t count = label.iChCount;
    const int32_t *list = label.piChannel;
    if (label.iType == kLabelDecode) {
        // The decoder's inputs; a decode label without a handler keeps its own list.
        if (const int32_t *inputs = m_view.GetDecodeChannel(iLabel, &count); inputs)
            list = inputs;
        else
            count = label.iChCount;
    }
    AddChannels(M, list, count);
    // High and low have a meaning for one channel only. For other labels type 0 takes any pulse as
    // long as a channel is in the mask, and type 1 takes none.
    const bool single = label.iType == kLabelSignal;
    auto levelPasses = [&](const Pattern &V) {
        if (iPulseType == 2)
            return true;
        if (!single)
            return iPulseType == 0 && !IsZero(M);
        // V is the level outside the pulse, so the test is reversed: a high pulse has low on its
        // outside. For channel 3 the mask byte is 8, and V = 0 means the pulse was high.
        return iPulseType == 0 ? V != M : iPulseType == 1 ? !IsZero(V) : false;
    };
    const uint64_t n = lists.EntryCount();
    int placed = 0;
    bool haveChange = false;
    uint64_t lastChange = 0;
    // A change at t with V the value just outside the pulse it closes: after it searching
    // right, before it searching left. The pulse starts at the earlier of the two changes.
    auto meet = [&](uint64_t t, const Pattern &V) {
        // Subtracts in the direction of the scan so the unsigned width stays positive. For the
        // first change the number has no meaning, and haveChange keeps it from being used.
        const uint64_t width = fMoveRight ? t - lastChange : lastChange - t;
        if (haveChange && levelPasses(V) && PassesCondition(iCondition, int64_t(width), int64_t(iT1_ps),
                                                            int64_t(iT2_ps)))
            PlaceSearchCursor(iCursor + placed++, fMoveRight ? lastChange : t);
        // Set after the test, because each change closes one pulse and opens the next.
        haveChange = true;
        lastChange = t;
    };
    if (fMoveRight) {
        uint64_t u = EntryHolding(R);
        Masked(lists, u, M, a);
        for (++u; u < n && placed < iCursorCount; ++u) {
            Masked(lists, u, M, b);
            if (b != a)
                meet(lists.TimeStamp(u), b);
            std::swap(a, b);
        }
    } else {
        uint64_t u = jx::data::FindSampleIndex(lists, 0, n - 1, R);
        Masked(lists, u, M, a);
        for (; u >= 1 && placed < iCursorCount; --u) {
            // Going left, the value before the change at u is that of entry u - 1, which is what
            // meet expects as the outside of the pulse. This also explains why the loop ends at u
            // = 1.
            Masked(lists, u - 1, M, b);
            if (b != a)
                meet(lists.TimeStamp(u), b);
            std::swap(a, b);
        }
    }
    FinishSearch(iCursor, placed, placed == iCursorCount, fMoveRight);
}

// ---- Move To ---------------------------------------------------------------------------------

void WaveformCursorSearch::onMoveToAction(QAction *pAction)
{
    // Brings a time into view without moving a cursor. Codes 0, 1, 3, 4 and 6 name fixed places, 2
    // and 5 search for a change on the selected labels, and 4096 + c stands for cursor c.
    if (!pAction)
        return;
    const int code = pAction->data().toInt();
    CaptureLists &lists = *m_view.m_pCaptureLists;
    const uint64_t n = lists.EntryCount();
    // Two entries are required because codes 1 and 4 read the second and the next to last one.
    if (n < 2) {
        SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "Waveform is empty!"));
        return;
    }
    uint64_t target = 0;
    switch (code) {
    case 0: target = 0; break;
    case 1: target = lists.TimeStamp(1); break;
    case 3: target = lists.TimeStamp(n - 1); break;
    case 4: target = lists.TimeStamp(n - 2); break;
    case 6: target = m_view.m_timing.m_fTrigValid ? uint64_t(m_view.m_timing.m_i64TrigTS) : 0; break;
    case 2:
    case 5: {
        const size_t width = lists.m_u16SampleBytes;
        Pattern mask(width, 0), ref(width), cur(width);
        // Tells a missing selection apart from selected labels that never change, as the two give
        // different hints.
        bool any = false;
        for (int i = 0; i < m_view.m_iLabelCount; ++i) {
            if (!m_view.m_pLabelWidget[i] || !m_view.m_pLabelWidget[i]->m_fSelected)
                continue;
            any = true;
            const CHINFO &l = m_view.m_pChInfo[i];
            int32_t count = 0;
            const int32_t *list = nullptr;
            if (l.iType == kLabelSignal || l.iType == kLabelGroup) {
                list = l.piChannel;
                count = l.iChCount;
            } else if (l.iType == kLabelDecode) {
                list = m_view.GetDecodeChannel(i, &count);
            }
            // The selected labels share one mask, so a change on any of their channels counts.
            // Labels of other types leave the list null and add nothing.
            AddChannels(mask, list, count);
        }
        if (!any) {
            SearchHint(QT_TRANSLATE_NOOP("WaveformArea", "No Channel Label Selected!"));
            return;
        }
        bool found = false;
        if (code == 2) {
            // Compares with entry 0 throughout, so the target is the first entry that differs from
            // the start.
            Masked(lists, 0, mask, ref);
            for (uint64_t u = 1; u < n && !found; ++u) {
                Masked(lists, u, mask, cur);
                if (cur != ref) {
                    found = true;
                    target = lists.TimeStamp(u);
                }
            }
        } else {
            // Compares with the final entry and stops at the last one that differs. With levels 0,
            // 1, 1 at times 0, 10, 20, code 5 goes to 0, the entry before the change, while code 2
            // goes to 10.
            Masked(lists, n - 1, mask, ref);
            // The test comes before the decrement, so the body runs from n - 2 down to 0 without
            // wrapping.
            for (uint64_t u = n - 1; u-- > 0 && !found;) {
                Masked(lists, u, mask, cur);
                if (cur != ref) {
                    found = true;
                    target = lists.TimeStamp(u);
                }
            }
        }
        if (!found) {
            SearchHint(code == 2 ? QT_TRANSLATE_NOOP("WaveformArea", "Search reached the end of waveform!")
                                 : QT_TRANSLATE_NOOP("WaveformArea", "Search reached the beginning of waveform!"));
            return;
        }
        break;
    }
    default:
        // 26 cursor codes, 4096 to 4121. The stored position is used whether or not the cursor is
        // shown.
        if (code < 4096 || code > 4096 + 25)
            return;
        target = uint64_t(m_view.m_CursorInfo.i64Position[code - 4096]);
        break;
    }
    m_view.GoToTime(target, false);
}

// ---- Pulse tools of the keyboard -------------------------------------------------------------

void WaveformCursorSearch::RunPulseCensus()
{
    // Counts how often each pulse width occurs on the selected single-channel labels and writes
    // one CSV file per channel. The three arrays of choices share one index: 0 all pulses, 1 high,
    // 2 low. The first question answered with Yes decides, and three times No ends it.
    const char letters[] = {'A', 'H', 'L'};
    const char *questions[] = {QT_TRANSLATE_NOOP("WaveformArea", "Measure All Pulse?"),
                               QT_TRANSLATE_NOOP("WaveformArea", "Measure High Pulse?"),
                               QT_TRANSLATE_NOOP("WaveformArea", "Measure Low Pulse?")};
    int choice = -1;
    for (int q = 0; q < 3 && choice < 0; ++q) {
        QMessageBox box(QMessageBox::Question, WaveformArea::tr("Start Pulse Calculation"),
                        WaveformArea::tr(questions[q]),
                        QMessageBox::Yes | QMessageBox::No, &m_view);
        if (modalDialogs().execMessageBox(box) == QMessageBox::Yes)
            choice = q;
    }
    if (choice < 0)
        return;
    // The census is a support tool: it writes only where support asked for diagnostics.
    const QString folder = CaptureDiagnosticsFolder();
    if (!QDir(folder).exists())
        return;
    CaptureLists &lists = *m_view.m_pCaptureLists;
    const uint64_t n = lists.EntryCount();
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const CHINFO &l = m_view.m_pChInfo[i];
        if (!m_view.m_pLabelWidget[i] || !m_view.m_pLabelWidget[i]->m_fSelected || l.iType != kLabelSignal
            || !l.piChannel ||
            l.iChCount < 1)
            continue;
        const int c = l.piChannel[0];
        // Channel 3 with high pulses gives Ch3_Calculate_H.csv. The folder is joined without a
        // separator, so it has to end with one already.
        QSaveFile file(folder + QStringLiteral("Ch%1_Calculate_%2.csv").arg(c).arg(QChar(letters[choice])));
        if (!file.open(QIODevice::WriteOnly))
            continue;
        // Pairs of width and count in the order the widths first appear, which is also the order
        // of the rows in the file.
        std::vector<std::pair<uint64_t, int64_t>> widths;
        bool haveChange = false;
        uint64_t last = 0;
        for (uint64_t u = 1; u < n; ++u) {
            const int now = lists.Level(u, uint32_t(c));
            if (now == lists.Level(u - 1, uint32_t(c)))
                continue;
            const uint64_t t = lists.TimeStamp(u);
            // A change to 0 closes a high pulse, so the new level is the opposite of the one
            // measured.
            const bool high = now == 0;
            // The stretch before the first change has no known start and is not counted, nor is
            // the one after the last change. With changes at 100, 150, 250 and 300, the first
            // rising, high pulses give the single row 50,2.
            if (haveChange && (choice == 0 || (choice == 1 && high) || (choice == 2 && !high))) {
                const uint64_t w = t - last;
                auto it = std::find_if(widths.begin(), widths.end(), [w](const auto &e) { return e.first == w; });
                if (it == widths.end())
                    widths.emplace_back(w, 1);
                else
                    ++it->second;
            }
            haveChange = true;
            last = t;
        }
        QByteArray out("Time(ps),Count\n");
        for (const auto &e : widths)
            out += QByteArray::number(qulonglong(e.first)) + ',' + QByteArray::number(qlonglong(e.second)) + '\n';
        // QSaveFile replaces the target only on commit, so an incomplete write leaves an earlier
        // file as it was.
        if (file.write(out) == out.size())
            file.commit();
    }
}

// Asks for label, pulse type and width, then searches right for narrower pulses. Cancelling a
// prompt does not stop the sequence; its initial value is used and the next question follows.
void WaveformCursorSearch::RunPulseSearchPrompts()
{
    auto ask = [this](const QString &title, const QString &text, int initial, int lo, int hi) {
        QInputDialog dialog(&m_view);
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setWindowTitle(title);
        dialog.setLabelText(text);
        // Set before the value, so that the initial number is not limited by the dialog's previous
        // range.
        dialog.setIntRange(lo, hi);
        dialog.setIntValue(initial);
        return modalDialogs().execDialog(dialog) == QDialog::Accepted ? dialog.intValue() : initial;
    };
    // With no labels the range shrinks to 0, and the search then returns because label 0 does not
    // exist.
    const int label = ask(WaveformArea::tr("Input Label Index"), WaveformArea::tr("Label Index = ?"), 0, 0, std::max(0,
            m_view.m_iLabelCount - 1));
    const int type = ask(WaveformArea::tr("Input Pulse Type"),
                         QStringLiteral("CM_PULSE_HIGH = 0\r\nCM_PULSE_LOW = 1\r\nCM_PULSE_ALL = 2\r\n") +
                             WaveformArea::tr("Pulse Type = ?"),
                         0, 0, 2);
    const int width = ask(WaveformArea::tr("Input Pulse Width"), WaveformArea::tr("Pulse Width < ? (ps)"), 1, 1,
                          1000000);
    // Cursor 1 is both the reference and the first of 20 results in slots 1 to 20. Its time is
    // read before it is overwritten, so running the prompts again continues from the first hit.
    // Condition 1 means narrower than the width, which leaves the second limit unused.
    onCursorMoveByPulseWidthNew(1, 1, 20, true, label, type, 1, width, width);
}
