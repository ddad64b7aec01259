// Lane mode of the report writer: a decoder of several independent lanes builds lines per lane;
// they are written merged in clock order.
#include "plugins/framework/report/ReportWriter.h"

#include <algorithm>
#include <cstring>

void ReportWriter::resetSlot(Lane &lane, int slot)
{
    // The cells keep their bytes: a cell not written reads empty, and the next text in it clears
    // what its extent says a longer one left.
    LaneSlot &s = lane.line(slot);
    // Clock 0 counts as not set: FlushLanes writes such a line with the lane's last clock, and the
    // strict LaneGate does not wait for it.
    s.clock = 0;
    s.setSince = 0;
    std::copy(std::begin(lane.defaults), std::end(lane.defaults), std::begin(s.pairs));
    s.written = 0;
}

// Starts the lanes afresh. With more than one lane, lines still queued are dropped unwritten, so
// FlushLanes has to come first.
void ReportWriter::SetLanes(bool strict, int32_t lanes, const int32_t *limits)
{
    m_laneCount = std::clamp(lanes, 1, int32_t(kLanes));
    m_strict = strict;
    // A limit is how many steps a lane may take when not strict. Without limits it is 0, which
    // lets no step through for a counter that starts at 0.
    for (int i = 0; i < kLanes; ++i)
        m_limits[i] = limits && i < m_laneCount ? limits[i] : 0;
    m_currentLane = 0;
    m_lastAllowed = -1;
    m_stall = 0;
    if (m_laneCount == 1)
        return;
    for (Lane &lane : laneList()) {
        lane.time = 0;
        lane.lastClock = -1;
        std::fill(std::begin(lane.defaults), std::end(lane.defaults), 0);
        std::fill(lane.defaults, lane.defaults + 4, 7);
        lane.committed = 0;
        lane.first = 0;
        for (LaneSlot &s : lane.lines) {
            s.clock = -1;
            s.written = 0;
            s.setSince = 0;
            s.quoted = 0;
            std::fill(std::begin(s.pairs), std::end(s.pairs), 7);
            // Only what each cell holds: its bytes from its extent on are 0 already (the lanes
            // are made zeroed).
            for (int c = 0; c < kColumns; ++c)
                if (s.extent[c] > 0)
                    std::memset(s.cells[c], 0, size_t(s.extent[c]));
            std::fill(std::begin(s.extent), std::end(s.extent), 0);
        }
    }
}

void ReportWriter::SetLaneDefaults(int32_t lane, const int32_t *pairs)
{
    if (lane < 0 || lane >= kLanes || !pairs)
        return;
    Lane &l = laneAt(lane);
    for (int c = 0; c < m_columns; ++c) {
        l.defaults[c] = pairs[c];
        // Queued lines and the open one take the new colours too, replacing what
        // SetLaneColumnColor gave them. Columns not yet defined are not reached.
        for (LaneSlot &s : l.lines)
            s.pairs[c] = pairs[c];
    }
}

void ReportWriter::SetLaneClock(int64_t clock)
{
    if (plainLanes()) {
        SetClock(clock);
        return;
    }
    Lane &lane = laneAt(m_currentLane);
    // The open line is the one just past the committed ones.
    if (lane.committed <= 3)
        lane.line(lane.committed).clock = clock;
}

bool ReportWriter::SetLaneColumnColor(int column, int pair)
{
    if (plainLanes())
        return SetColumnColor(column, pair) != 0;
    if (column < 0 || column >= kColumns || pair >= m_pairs)
        return false;
    Lane &lane = laneAt(m_currentLane);
    if (lane.committed > 3)
        return false;
    lane.line(lane.committed).pairs[column] = pair;
    return true;
}

int ReportWriter::SetLaneColumnText(int column, const char *text)
{
    if (plainLanes())
        return SetColumnText(column, text);
    if (column < 0 || !text || column >= m_columns)
        return 0;
    return setLaneText(column, text, strnlen(text, size_t(kCell - 1)));
}

int ReportWriter::SetLaneColumnText(int column, const char *text, int length)
{
    // The text need not end in a NUL after length bytes, while SetColumnText looks for one; the
    // copy supplies it.
    if (plainLanes())
        return text && length >= 0 ? SetColumnText(column, std::string(text, size_t(length)).c_str()) : 0;
    if (column < 0 || !text || column >= m_columns || length < 0)
        return 0;
    return setLaneText(column, text, std::min<size_t>(size_t(length), size_t(kCell - 1)));
}

int ReportWriter::setLaneText(int column, const char *text, size_t n)
{
    Lane &lane = laneAt(m_currentLane);
    // Keeps a lane's clocks from running backwards: after a line written at 500, an oldest line at
    // 480 is raised to 500. With nothing committed the oldest line is the open one.
    lane.line(0).clock = std::max(lane.line(0).clock, lane.lastClock);
    if (lane.committed >= kLaneSlots)
        return 0;
    LaneSlot &s = lane.line(lane.committed);
    // As strncpy(cell, text, kCell - 1) leaves the cell: the text and zeros, of which only those
    // where a longer text stood are written.
    char *cell = s.cells[column];
    copyText(cell, text, n);
    if (size_t(s.extent[column]) > n)
        std::memset(cell + n, 0, size_t(s.extent[column]) - n);
    s.extent[column] = int16_t(n);
    const uint64_t b = uint64_t(1) << column;
    // written tells writeLaneLine which cells hold text; setSince tells EndLaneLine that there is
    // a line to commit. An empty text sets both.
    s.written |= b;
    s.setSince |= b;
    s.quoted = quotedBytes(cell, n) ? s.quoted | b : s.quoted & ~b;
    return 1;
}

// Passes the lane's oldest line through the writer's own line state and takes it off the queue.
// The callers make sure that one is committed.
void ReportWriter::writeLaneLine(int32_t laneIndex, bool zeroClockAsLast)
{
    Lane &lane = laneAt(laneIndex);
    LaneSlot &oldest = lane.line(0);
    int64_t clock = oldest.clock;
    if (zeroClockAsLast && clock == 0)
        clock = lane.lastClock;
    SetClock(clock);
    // What the loop reads, read once: the codes it writes are bytes, which could alias it all.
    const int columns = m_columns;
    const uint32_t pairCount = uint32_t(m_pairs);
    for (int c = 0; c < columns; ++c) {
        const int32_t pair = oldest.pairs[c];
        // A pair number not defined leaves the column's colour as it stands; the unsigned
        // comparison rejects negative ones as well.
        if (uint32_t(pair) < pairCount)
            setPair(c, pair);
    }
    // flushLaneLine writes only the slot's cells and no header, so anything set outside the lanes,
    // or a header still due, takes the longer way through FlushLine.
    const uint64_t outside = m_setColumns | m_runColumns | m_countColumns;
    if (__builtin_expect(outside == 0 && !m_headerPending, 1)) {
        // The usual line: every cell is the slot's, written straight from it.
        flushLaneLine(oldest);
    } else {
        // A cell never written holds no text: setting it empty changes nothing of the line
        // unless the column shows something else (a text set outside the lanes, a run, a byte
        // count). A written cell holds its text's bytes up to its extent and zeros after: the
        // extent is the text's length, which the line takes without measuring the cell again.
        static const char kNoText[kCell] = {};
        const uint64_t shown = oldest.written | outside;
        // Visits the set bits below columns, lowest first: bits 1, 2 and 4 with 3 columns give 1
        // and 2. All 64 columns need their own mask because shifting a 64-bit word by 64 is
        // undefined.
        for (uint64_t left = shown & (columns == 64 ? ~uint64_t(0) : (uint64_t(1) << columns) - 1); left; left &= left - 1) {
            const int c = __builtin_ctzll(left);
            const bool written = (oldest.written >> c & 1) != 0;
            const char *const text = written ? oldest.cells[c] : kNoText;
            // SetColumnText copies the counted bytes whatever they hold, up to a full cell; that
            // is why kNoText is a whole cell of zeros and not just a NUL.
            if (m_byteCount[c] > 0) {
                SetColumnText(c, text);
            } else {
                m_linePending = true;
                putTextOfLength(c, text, written ? size_t(oldest.extent[c]) : 0);
            }
        }
        FlushLine();
    }
    // The lane's oldest clock has changed, so the strict LaneGate must compare the lanes again
    // before it lets one through.
    m_lastAllowed = -1;
    lane.lastClock = clock;
    lane.first = (lane.first + 1) % kLaneSlots;
    --lane.committed;
    // After a full queue, moving first on makes this index the slot just written, which becomes
    // the open line and must start empty.
    resetSlot(lane, lane.committed);
}

// Commits the current lane's open line if a text was set in it, then writes at most one line. With
// lane 0 holding 100 and 200 and lane 1 holding 150, the line at 100 goes out.
void ReportWriter::EndLaneLine()
{
    if (plainLanes()) {
        FlushLine();
        return;
    }
    Lane &lane = laneAt(m_currentLane);
    if (lane.committed < kLaneSlots) {
        LaneSlot &open = lane.line(lane.committed);
        if (open.setSince) {
            open.setSince = 0;
            ++lane.committed;
            if (lane.committed < kLaneSlots)
                resetSlot(lane, lane.committed);
        }
    }
    if (lane.committed == 0)
        return;
    // A full lane cannot wait for the others: its oldest line goes out whatever their clocks,
    // which frees the slot for the next open line.
    if (lane.committed == kLaneSlots) {
        writeLaneLine(m_currentLane, false);
        return;
    }
    int32_t chosen = -1;
    for (int32_t i = 0; i < m_laneCount; ++i) {
        const Lane &l = laneAt(i);
        // A lane with nothing committed may still bring an earlier clock, so no line is written
        // yet.
        if (l.committed == 0)
            return;
        if (chosen < 0 || l.line(0).clock < laneAt(chosen).line(0).clock)
            chosen = i;
    }
    if (chosen >= 0)
        writeLaneLine(chosen, false);
}

// Writes all committed lines in clock order without waiting for empty lanes; on equal clocks the
// lower lane goes first. Text not yet ended by EndLaneLine is not written.
void ReportWriter::FlushLanes()
{
    if (plainLanes())
        return;
    for (;;) {
        int32_t chosen = -1;
        for (int32_t i = 0; i < m_laneCount; ++i) {
            const Lane &l = laneAt(i);
            if (l.committed > 0 && (chosen < 0 || l.line(0).clock < laneAt(chosen).line(0).clock))
                chosen = i;
        }
        if (chosen < 0)
            break;
        writeLaneLine(chosen, true);
    }
    m_linePending = false;
}

// Also makes this the current lane, the one the later text, colour, clock and end calls work on.
void ReportWriter::SetLaneTime(int32_t lane, int64_t time)
{
    if (lane < 0 || lane >= kLanes)
        return;
    m_currentLane = lane;
    laneAt(lane).time = time;
}

// Compares the caller's times, not the lines' clocks, and only for lanes with a committed line; -1
// when there is none.
int32_t ReportWriter::OldestLane(const int64_t *times) const
{
    int32_t best = -1;
    for (int32_t i = 0; i < m_laneCount; ++i)
        if (laneAt(i).committed > 0 && (best < 0 || times[i] < times[best]))
            best = i;
    return best;
}

bool ReportWriter::IsLaneEarliest(const int64_t *times, int32_t lane) const
{
    if (m_laneCount <= 0 || lane < 0 || lane >= m_laneCount)
        return false;
    int32_t least = 0;
    // When not strict, a lane whose limit is -1 gives way to the next one even if its time is
    // lower: times 5 and 9 with lane 0 at -1 make lane 1 the least.
    for (int32_t i = 1; i < m_laneCount; ++i)
        if (times[i] < times[least] || (!m_strict && m_limits[least] == -1))
            least = i;
    return times[lane] == times[least];
}

// Strict mode compares the times given through SetLaneTime and ignores both times and the step
// limits; the current lane then stays as it was.
bool ReportWriter::LaneMayProceed(int32_t lane, int32_t *stepCounter, const int64_t *times)
{
    if (lane < 0 || lane >= m_laneCount || !stepCounter)
        return false;
    bool allowed;
    if (m_strict) {
        int64_t current[kLanes];
        for (int i = 0; i < kLanes; ++i)
            current[i] = laneAt(i).time;
        allowed = IsLaneEarliest(current, lane);
    } else {
        allowed = (m_laneCount == 1 || IsLaneEarliest(times, lane)) && *stepCounter < m_limits[lane];
        if (allowed)
            m_currentLane = lane;
    }
    if (allowed)
        ++*stepCounter;
    return allowed;
}

bool ReportWriter::LaneGate(int32_t lane, int32_t *stepCounter, int64_t time)
{
    if (lane < 0 || lane >= m_laneCount || !stepCounter)
        return false;
    bool allowed;
    if (!m_strict) {
        // The lane has used up its steps. The -1 tells the other lane's gate not to hold back for
        // it, and keeps refusing this lane on later calls.
        if (*stepCounter >= m_limits[lane]) {
            m_limits[lane] = -1;
            ++m_stall;
            return false;
        }
        const Lane &l = laneAt(lane);
        const int32_t other = lane == 0 ? 1 : 0;
        // With two lines committed the lane goes on only if its oldest clock is before time: 100
        // passes for 120 but not for 100. Fewer lines, or another lane that is done, let it pass
        // at once.
        allowed = l.committed < 2 || m_limits[other] == -1 || l.line(0).clock < time;
        if (allowed)
            m_currentLane = lane;
    } else if (lane == m_lastAllowed) {
        // The lane let through last keeps its turn without a comparison until a line is written.
        allowed = true;
    } else {
        const int64_t mine = laneAt(lane).line(0).clock;
        allowed = true;
        for (int32_t i = 0; i < m_laneCount; ++i) {
            const Lane &l = laneAt(i);
            // Another lane's committed line with an earlier clock holds this one back: at 200 it
            // waits for a line at 150.
            if (i != lane && l.committed > 0 && l.line(0).clock != 0 && l.line(0).clock < mine)
                allowed = false;
        }
        if (allowed)
            m_currentLane = m_lastAllowed = lane;
    }
    if (allowed) {
        m_stall = 0;
        ++*stepCounter;
    } else {
        ++m_stall;
    }
    return allowed;
}
