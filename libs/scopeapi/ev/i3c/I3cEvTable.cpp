// The I3C definition table as blocks, and its expansion into rows.
#include "libs/scopeapi/ev/i3c/I3cEvTable.h"

#include <QByteArray>
#include <QList>

#include <vector>

namespace i3c_ev {

namespace {

// Rows in table order; the comment names the rows each block gives and its parameter.
const DefinitionBlock kBlocks[] = {
    {0, 0, 0xA0100000, 0, 0, "9 18 10*: Cf30-Cf30"}, // 0-2 f_SCL
    {1, 0, 0xA0100000, 0, 0, "4: Cr70-Df70"}, // 3-3 t_SU_STA
    {1, 1, 0xA0100000, 0, 0, "3 4: Df30-Cf70"}, // 4-5 t_HD_STA
    {1, 2, 0xA0100000, 1, 0, "3 4 9 10 18: Cf30-Cr30"}, // 6-10 t_LOW
    {1, 3, 0xA0100000, 1, 0, "3 4 9 10 18: Cf30-Cr70"}, // 11-15 t_DIG_L
    {1, 4, 0xA0100000, 1, 0, "3 4 9 10 18: Cr70-Cf70"}, // 16-20 t_HIGH
    {1, 5, 0xA0100000, 1, 0, "3 4 9 10 18: Cr70-Cf30"}, // 21-25 t_DIG_H
    {1, 6, 0xA0100000, kAux1NotInState9, 0, "9 10: Dr70-Cr30, Df30-Cr30"}, // 26-29 t_SU_DAT
    {1, 7, 0xA0100000, kAux1NotInState9, 0, "9: Cf30-Dr30, Cf30-Df70; 10: Cf70-Dr30, Cf30-Df70"}, // 30-33 t_HD_DAT
    {1, 8, 0xA0100000, 0, 0, "3 4 9 10 18: Cr30-Cr70"}, // 34-38 t_rCL
    {1, 9, 0xA0100000, 0, 0, "3 4 9 10 18: Cf70-Cf30"}, // 39-43 t_fCL
    {1, 10, 0xA0100000, 0, 0, "3 4 9 10 18: Dr30-Dr70"}, // 44-48 t_rDA
    {1, 11, 0xA0100000, 0, 0, "3 4 9 10 18: Dr30-Dr70"}, // 49-53 t_rDA_OD
    {1, 12, 0xA0100000, 0, 0, "3 4 9 10 18: Df70-Df30"}, // 54-58 t_fDA
    {1, 13, 0xA0100000, 0, 0, "5: Cr70-Dr30"}, // 59-59 t_SU_STO
    {1, 14, 0xA0100000, 1, 0, "5>1>3: Dr70-Df70"}, // 60-60 t_BUF
    {1, 16, 0xA0200000, kAux1NotInState9, 0, "3* 6* 7 9: Cf30-Cr30"}, // 61-64 t_LOW_OD
    {1, 16, 0x90200000, kAux1NotInState9, 0, "3* 6* 7 9: Cf30-Cr30"}, // 65-68 t_LOW_OD
    {1, 17, 0xA0200000, kAux1NotInState9, 0, "3* 6* 7 9: Cf30-Cr70"}, // 69-72 t_DIG_OD_L
    {1, 17, 0x90200000, kAux1NotInState9, 0, "3* 6* 7 9: Cf30-Cr70"}, // 73-76 t_DIG_OD_L
    {1, 18, 0xA0200000, 0, 0, "6: Cr70-Cf70"}, // 77-77 t_HIGH_INIT
    {1, 18, 0x90200000, 0, 0, "6 9: Cr70-Cf70"}, // 78-79 t_HIGH_INIT
    {1, 19, 0xA0200000, 0, 0, "6 7 9 18: Cr70-Cf70"}, // 80-83 t_HIGH_OD_MIXED
    {1, 20, 0xA0200000, 0, 0, "6 7 9 18: Cr70-Cf30"}, // 84-87 t_DIG_OD_H_MIXED
    {1, 21, 0x90200000, 0, 0, "6 7 9 18: Cr70-Cf70"}, // 88-91 t_HIGH_OD
    {1, 22, 0x90200000, 0, 0, "6 7 9 18: Cr70-Cf30"}, // 92-95 t_DIG_OD_H
    {1, 23, 0xA0200000, 0, 0, "6 7 9 18: Df70-Df30"}, // 96-99 t_fDA_OD
    {1, 23, 0x90200000, 0, 0, "6 7 9 18: Df70-Df30"}, // 100-103 t_fDA_OD
    {1, 11, 0xA0200000, 0, 0, "6 7 9 18: Dr30-Dr70"}, // 104-107 t_rDA_OD
    {1, 11, 0x90200000, 0, 0, "6 7 9 18: Dr30-Dr70"}, // 108-111 t_rDA_OD
    {1, 24, 0xA0200000, 0, 0, "6 7 9 18: Dr70-Cr30"}, // 112-115 t_SU_OD
    {1, 24, 0x90200000, 0, 0, "6 7 9 18: Dr70-Cr30"}, // 116-119 t_SU_OD
    {1, 24, 0xA0200000, 0, 0, "6 7 9 18: Df30-Cr30"}, // 120-123 t_SU_OD
    {1, 24, 0x90200000, 0, 0, "6 7 9 18: Df30-Cr30"}, // 124-127 t_SU_OD
    {1, 25, 0xA0200000, 1, 0, "3: Df30-Cf70"}, // 128-128 t_CAS
    {1, 25, 0x90200000, 1, 0, "3: Df30-Cf70"}, // 129-129 t_CAS
    {1, 26, 0xA0200000, 1, 0, "5: Cr70-Dr30"}, // 130-130 t_CBP
    {1, 26, 0x90200000, 1, 0, "5: Cr70-Dr30"}, // 131-131 t_CBP
    {1, 27, 0xB0000000, 0, 0, "5>1>3: Dr70-Df70"}, // 132-132 t_CRHPOverlap
    {1, 28, 0xB0000000, 0, 0, "5>1>3: Dr70-Df70"}, // 133-133 t_AVAL
    {1, 29, 0xB0000000, 0, 0, "5>1>3: Dr70-Df70"}, // 134-134 t_IDLE
    {1, 30, 0xB0000000, 0, 0, "5>1>3: Dr70-Df70"}, // 135-135 t_NEWCRLock
    {0, 1, 0x71E00000, 0, 0, "3 4 6 8 9 10 11 12 13 16 18: Cf30-Cf30"}, // 136-146 f_SCL_PP
    {1, 31, 0x71E00000, 1, 0, "3 4 6 7* 8* 9 10 11 12 13 14 16: Cf30-Cr30"}, // 147-158 t_LOW
    {1, 32, 0x71E00000, 1, 0, "3 4 6 7* 8* 9 10 11 12 13 14 16: Cf30-Cr70"}, // 159-170 t_DIG_L
    {1, 33, 0x51E00000, 1, 0, "3 4 6 7 8* 9 10 11 12 13 14 16 18: Cr70-Cf70"}, // 171-183 t_HIGH_MIXED
    {1, 34, 0x51E00000, 1, 0, "3 4 6 7 8* 9 10 11 12 13 14 16 18: Cr70-Cf30"}, // 184-196 t_DIG_H_MIXED
    {1, 35, 0x51E00000, 1, 0, "3 4 6 7 8* 9 10 11 12 13 14 16 18: Cr70-Cf70"}, // 197-209 t_HIGH
    {1, 36, 0x51E00000, 1, 0, "3 4 6 7 8* 9 10 11 12 13 14 16 18: Cr70-Cf30"}, // 210-222 t_DIG_H
    {1, 37, 0x71E00000, 0, 0, "10 12 16: Cf30-Dr5; 10 12 16: Cf30-Df95"}, // 223-228 t_SCO
    {1, 38, 0x71E00000, 0, 0, "3 4 5 6 7 8 9 10 11 12 13 14 16 18: Cr30-Cr70"}, // 229-242 t_CR_PP
    {1, 39, 0x71E00000, 0, 0, "3 4 5 6 7 8 9 10 11 12 13 14 16 18: Cf70-Cf30"}, // 243-256 t_CF_PP
    {1, 40, 0x71E00000, 1, 0, "6 7 8* 9 10 11 12 13 18: Cf30-Dr70; 6 7 8* 9 10 11 12 13 18: Cf30-Df30"}, // 257-274 t_HD_PP_Controller
    {1, 41, 0x50200000, 1, 0, "10 12 16: Cf30-Dr70"}, // 275-277 t_HD_PP_Target
    {1, 41, 0x60200000, 1, 0, "10 12 16: Cf30-Dr70"}, // 278-280 t_HD_PP_Target
    {1, 41, 0x50200000, 1, 0, "10 12 16: Cf30-Df30"}, // 281-283 t_HD_PP_Target
    {1, 41, 0x60200000, 1, 0, "10 12 16: Cf30-Df30"}, // 284-286 t_HD_PP_Target
    {1, 41, 0x50800000, 1, 1, "12: Cr70-Dr30, Cr70-Df70, Cf30-Dr30, Cf30-Df70"}, // 287-290 t_HD_PP_Target
    {1, 41, 0x60800000, 1, 1, "12: Cr70-Dr30, Cr70-Df70, Cf30-Dr30, Cf30-Df70"}, // 291-294 t_HD_PP_Target
    {1, 42, 0x50200000, 1, 0, "6 7 8* 9 10 16 18 11 12 13: Dr30-Cr30; 6 7 8* 9 10 16 18 11 12 13: Df70-Cr30"}, // 295-314 t_SU_PP
    {1, 42, 0x60200000, 1, 0, "6 7 8* 9 10 16 18 11 12 13: Dr30-Cr30; 6 7 8* 9 10 16 18 11 12 13: Df70-Cr30"}, // 315-334 t_SU_PP
    {1, 42, 0x50800000, 1, 1, "11 12 13: Dr70-Cr30; 11 12 13: Dr70-Cf70; 11 12 13: Df30-Cr30; 11 12 13: Df30-Cf70"}, // 335-346 t_SU_PP
    {1, 42, 0x60800000, 1, 1, "11 12 13: Dr70-Cr30; 11 12 13: Dr70-Cf70; 11 12 13: Df30-Cr30; 11 12 13: Df30-Cf70"}, // 347-358 t_SU_PP
    {1, 43, 0x71E00000, 1, 0, "4: Df30-Cf70"}, // 359-359 t_CASr
    {1, 44, 0x71E00000, 0, 0, "17>4: Cr70-Df70"}, // 360-360 t_CBSr
    {0, 2, 0x71E00000, 0, 0, "3 4 6 7 8* 9 10* 11* 12* 13* 16* 18: Cf30-Cf30"}, // 361-372 f_BT_FREQ
    {1, 47, 0x71E00000, 1, 0, "19 20: Cr70-Cf30, Cf30-Cr70; 19 20: Dr70-Df30, Df30-Dr70"}, // 373-380 t_EDGE
    {1, 48, 0x71E00000, 1, 1, "19 20: Cr70-Dr70, Cr70-Df30, Cf30-Dr70, Cf30-Df30, Dr70-Cr70, Dr70-Cf30, Df30-Cr70, Df30-Cf30"}, // 381-396 t_SKEW
    {1, 49, 0x71E00000, 1, 0, "19 20: Cr70-Cf30, Cf30-Cr70, Dr70-Df30, Df30-Dr70"}, // 397-404 t_EYE
    {1, 50, 0x71E00000, 1, 0, "19 20: Cr70-Cf70, Cf30-Cr30; 19 20: Dr70-Df70, Df30-Dr30"}, // 405-412 t_SYMBOL
    {1, 51, 0x71E00000, 1, 0, "20: Cr70-Cr70, Cf30-Cf30, Dr70-Dr70, Df30-Df30"}, // 413-416 t_CLOCK
    {2, 0, 0xA0200000, 1, 0, "3 4 6 7 8 9 10: Cf30-Cr30; 3 4 6 7 8 9 10: Df30-Dr30"}, // 417-430 V_Low
    {2, 1, 0xA0200000, 1, 0, "3 4 6 7 8 9 10 18: Cr70-Cf70; 3 4 6 7 8 9 10 18: Dr70-Df70"}, // 431-446 V_High
    {2, 0, 0x90200000, 1, 0, "3 4 6 7 8 9 10: Cf30-Cr30; 3 4 6 7 8 9 10: Df30-Dr30"}, // 447-460 V_Low
    {2, 1, 0x90200000, 1, 0, "3 4 6 7 8 9 10 18: Cr70-Cf70; 3 4 6 7 8 9 10 18: Dr70-Df70"}, // 461-476 V_High
    {2, 0, 0x71E00000, 1, 0, "3 4 6 7 8 9 10: Cf30-Cr30; 3 4 6 7 8 9 10: Df30-Dr30"}, // 477-490 V_Low
    {2, 1, 0x71E00000, 1, 0, "3 4 6 7 8 9 10 18: Cr70-Cf70; 3 4 6 7 8 9 10 18: Dr70-Df70"}, // 491-506 V_High
    {2, 0, 0x71E00000, 1, 0, "11 12 13 14 16: Cf30-Cr30"}, // 507-511 V_Low
    {2, 0, 0x72000000, 1, 0, "19 20: Cf30-Cr30"}, // 512-513 V_Low
    {2, 0, 0x71E00000, 1, 0, "11 12 13 14 16: Df30-Dr30"}, // 514-518 V_Low
    {2, 0, 0x72000000, 1, 0, "19 20: Df30-Dr30"}, // 519-520 V_Low
    {2, 1, 0x71E00000, 1, 0, "11 12 13 14 16: Cr70-Cf70"}, // 521-525 V_High
    {2, 1, 0x72000000, 1, 0, "19 20: Cr70-Cf70"}, // 526-527 V_High
    {2, 1, 0x71E00000, 1, 0, "11 12 13 14 16: Dr70-Df70"}, // 528-532 V_High
    {2, 1, 0x72000000, 1, 0, "19 20: Dr70-Df70"}, // 533-534 V_High
};
// The count follows the initialisers, so a new block needs no change here, but kDefinitionRows has
// to match the expanded rows or Expand clears ok.
constexpr int kBlockCount = int(sizeof kBlocks / sizeof kBlocks[0]);

// The three f_SCL rows carry iAux3 values of their own.
constexpr int32_t kAux3[3] = {12, 2, 16};

bool ParseEdge(const QByteArray &text, int32_t *line, int32_t *dir, int32_t *percent)
{
    // One letter for the line, one for the direction and at least one digit; this also keeps at(1)
    // inside the text.
    if (text.size() < 3)
        return false;
    const char l = text.at(0), d = text.at(1);
    if ((l != 'C' && l != 'D') || (d != 'f' && d != 'r'))
        return false;
    // toInt clears ok for empty or non-numeric text such as "30x".
    bool ok = false;
    *percent = text.mid(2).toInt(&ok);
    *line = l == 'C' ? 0 : 1;
    *dir = d == 'r' ? 1 : 0;
    // No other level passes, which lets BuildWorkingTable treat its default case as 95.
    return ok && (*percent == 5 || *percent == 30 || *percent == 70 || *percent == 95);
}

// The rows before the run's lines and levels are known: line 0 is SCL and 1 SDA, levels are
// per cent of VDD.
struct Expansion
{
    // The index is the row number in the finished table, so the order of blocks, items, states and
    // pairs fixes each row's place.
    std::vector<EV_MEAS_DEF> rows;
    std::vector<int> blockFirst;
    // Once cleared it is never set again, so a single error condemns the whole table.
    bool ok = true;
};

// Expands with nested loops over block, item, state and pair, the pairs turning fastest. "9 10:
// Dr70-Cr30, Df30-Cr30" gives row 26 for state 9 with Dr70, 27 for state 9 with Df30, 28 for state
// 10 with Dr70 and 29 for state 10 with Df30.
Expansion Expand()
{
    Expansion e;
    for (const DefinitionBlock &b : kBlocks) {
        // Taken before the block adds anything: the first three blocks record 0, 3 and 4.
        e.blockFirst.push_back(int(e.rows.size()));
        // split returns a list of its own, which the loop keeps alive after the temporary
        // QByteArray is gone.
        for (const QByteArray &item : QByteArray(b.items).split(';')) {
            const int colon = item.indexOf(':');
            // A stray ';' at the end of a block also lands here, as an empty item.
            if (colon < 0) {
                e.ok = false;
                continue;
            }
            // simplified trims the ends and folds runs of blanks, so the blank after a ';' makes
            // no empty state.
            const QList<QByteArray> states = item.left(colon).simplified().split(' ');
            const QList<QByteArray> pairs = item.mid(colon + 1).split(',');
            for (QByteArray state : states) {
                // The '*' is cut off before conversion, because toInt gives 0 for "10*".
                const bool aux2 = state.endsWith('*');
                if (aux2)
                    state.chop(1);
                // A plain state gives a list of one and "5>1>3" gives 5, 1, 3, so one path serves
                // both.
                const QList<QByteArray> sequence = state.split('>');
                for (const QByteArray &pair : pairs) {
                    const QList<QByteArray> edges = pair.trimmed().split('-');
                    EV_MEAS_DEF d;
                    d.iClass = b.cls;
                    d.iParam = b.param;
                    d.iStateCount = int32_t(sequence.size());
                    // Checked before the states are copied and edges[1] is read. A pair that fails
                    // adds no row.
                    if (d.iStateCount < 1 || d.iStateCount > 7 || edges.size() != 2) {
                        e.ok = false;
                        continue;
                    }
                    for (int i = 0; i < d.iStateCount; ++i)
                        d.aiStates[i] = sequence[i].toInt();
                    d.uWordMask = b.mask;
                    // Resolved row by row: in "9 10: ..." the rows of state 9 get 0 and those of
                    // state 10 get 1. A sequence gets 1 whatever its first state.
                    d.iAux1 = b.aux1 == kAux1NotInState9 ? (d.aiStates[0] == kI3cAddress && d.iStateCount == 1 ? 0 : 1)
                                                         : b.aux1;
                    d.iAux2 = aux2 ? 3 : 0;
                    d.bStrictOrder = b.strict;
                    // e.ok stands last so that the edges are still parsed after an earlier error,
                    // while that error is carried on.
                    e.ok = ParseEdge(edges[0], &d.iStartLine, &d.iStartDir, &d.iStartLevel) &&
                           ParseEdge(edges[1], &d.iEndLine, &d.iEndDir, &d.iEndLevel) && e.ok;
                    e.rows.push_back(d);
                }
            }
        }
    }
    // Set by row number, not by parameter, so the f_SCL block has to stay first in kBlocks. Its
    // states 9, 18 and 10 get 12, 2 and 16.
    for (int r = 0; r < 3 && r < int(e.rows.size()); ++r)
        e.rows[size_t(r)].iAux3 = kAux3[r];
    // The closing entry makes BlockFirstRow(kBlockCount) the row count.
    e.blockFirst.push_back(int(e.rows.size()));
    // The total catches a state or pair lost from, or added to, a block that is otherwise well
    // formed.
    e.ok = e.ok && int(e.rows.size()) == kDefinitionRows;
    return e;
}

// Expansion happens once, at the first call, even with several threads calling, and later calls
// return the same object.
const Expansion &Rows()
{
    static const Expansion e = Expand();
    return e;
}

} // namespace

// The array is static and must not be freed. count may be null.
const DefinitionBlock *DefinitionBlocks(int *count)
{
    if (count)
        *count = kBlockCount;
    return kBlocks;
}

// The rows of block n run from BlockFirstRow(n) up to, but not including, BlockFirstRow(n + 1);
// for block 7 these are 26 and 30. An index out of range gives -1.
int BlockFirstRow(int block)
{
    const Expansion &e = Rows();
    return block >= 0 && block < int(e.blockFirst.size()) ? e.blockFirst[size_t(block)] : -1;
}

// Copies the expanded rows, replacing the 0/1 lines and the percentages by the run's channels and
// millivolts. All kWorkingTableSize records are written, so the caller's array must have room for
// them.
void BuildWorkingTable(const RowInputs &in, EV_MEAS_DEF *table)
{
    const Expansion &e = Rows();
    const auto line = [&](int32_t l) { return l == 0 ? in.scl : in.sda; };
    const auto level = [&](int32_t percent) {
        switch (percent) {
        case 5: return in.level5;
        case 30: return in.level30;
        case 70: return in.level70;
        default: return in.level95;
        }
    };
    int n = 0;
    // A table that did not expand whole (a typing error in the blocks) gives no rows at all.
    if (e.ok) {
        for (const EV_MEAS_DEF &t : e.rows) {
            // A copy, because t belongs to the rows that all calls share.
            EV_MEAS_DEF d = t;
            d.iStartLine = line(t.iStartLine);
            d.iEndLine = line(t.iEndLine);
            d.iStartLevel = level(t.iStartLevel);
            d.iEndLevel = level(t.iEndLevel);
            table[n++] = d;
        }
    }
    // Stands at index 535, or at index 0 when the expansion failed, so a reader that stops at
    // class -1 then finds an empty table.
    EV_MEAS_DEF end;
    end.iClass = -1;
    end.iParam = -1;
    table[n++] = end;
    // Overwrites whatever the caller's array held: indices 536 to 1023 after a full table.
    for (; n < kWorkingTableSize; ++n)
        table[n] = EV_MEAS_DEF();
}

} // namespace i3c_ev
