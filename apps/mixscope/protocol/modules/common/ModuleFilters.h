#pragma once
// Filter-block services several protocol modules share.

#include <cstdint>
#include <functional>
#include <initializer_list>

class cCommonFilterDlg;
class cProtocolFilter;

// A filter's load of a stored block: null resets the block to size bytes (and is taken);
// otherwise the base copy, which takes only a block of the current size.
bool LoadFilterOrReset(cProtocolFilter *filter, const uint8_t *stored, int size);
// The load of the modules whose filter block is 44 bytes.
inline bool LoadFilter44(cProtocolFilter *filter, const uint8_t *stored) { return LoadFilterOrReset(filter, stored, 44); }

// The Clear button of a filter widget: the controls reset, the filter switched off (byte 4 of
// its block), the widget's change flag cleared.
void FilterClear(cCommonFilterDlg *page, uint8_t *filterBlock);

// The condition-table filter widgets edit a working copy of their filter's block (size bytes;
// the first 40 are the filter's own and stay the block's). Byte `mode` is 1 to show the records
// that match and 0 to hide them, byte `active` turns the filter on, the 32-bit word at `count`
// is the number of conditions.
struct ConditionBlockLayout
{
    int size, mode, active, count;
};
// Apply: the working conditions and the show/hide choice into the block, the filter on.
void ApplyConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout, bool show);
// Clear: no conditions in either copy, hide mode, the filter off (block may be null).
void ClearConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout);
// The widget shown again: the block (when there is one) copied to the working copy; whether the
// working copy shows the records that match.
bool LoadConditionBlock(const uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout);

class QAbstractButton;
class QStringList;
class QStandardItemModel;
class QTableView;

// What a condition-table filter widget edits: its working copy (layout.size bytes, at most
// maxConditions conditions), the show and hide choices, the add and delete buttons and the table
// of conditions. The widget keeps its own columns, texts and condition dialog.
class ConditionTable
{
public:
    struct Controls
    {
        QAbstractButton *show, *hide, *add, *remove;
        QTableView *table;
        QStandardItemModel *model;
    };
    // One field of the conditions: the first condition's offset and each condition's width.
    struct Field
    {
        int offset, width;
    };

    ConditionTable(cCommonFilterDlg *page, uint8_t *working, const ConditionBlockLayout &layout, int maxConditions);
    // The widget opened over its filter's block (null without a filter): the table shows the
    // model with these column titles, the show/hide choice reports a change, the block becomes
    // the working copy and its mode is the one chosen. refill fills the widget's table again from
    // the working copy (after Clear and Load).
    void Open(const Controls &controls, const QStringList &columns, uint8_t *block, std::function<void()> refill);
    // The number of working conditions, within 0 .. maxConditions.
    int32_t Count() const;
    // Add is offered while there is room, Delete while there is a condition.
    void UpdateButtons() const;
    // Delete: the table's current row and its condition go, the later ones move up one, the last
    // place is zeroed; the page is told of the change. Nothing without a current condition.
    void RemoveCurrent(std::initializer_list<Field> fields);
    // Apply (nothing without a filter), Clear and the widget shown again, over the filter's block.
    void Apply();
    void Clear();
    void Load();

private:
    cCommonFilterDlg *m_page;
    uint8_t *m_working;
    ConditionBlockLayout m_layout;
    int m_max;
    Controls m_controls{};
    uint8_t *m_block = nullptr;
    std::function<void()> m_refill;
};
