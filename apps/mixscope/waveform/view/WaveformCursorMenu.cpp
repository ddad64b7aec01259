// The 26 cursors (hit test, drag with snapping to transitions, add, delete, the trigger cursor)
// and the three right-button menus with their actions.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"
#include "apps/mixscope/widgets/MySeparateAction.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/settings/EnvProperties.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace jx::waveform;

namespace {

// Slot in the shared cursor arrays that onTrigCursorPosChanged writes. It must stay below
// kCursorCount, because that method indexes with it unchecked.
constexpr int kTriggerCursor = 19;
constexpr int kNewCursorPixels = 15;
// Half width of the snap window in MoveCursorTo. It sets both the stretch of time scanned and the
// final pixel test, so the two stay in step.
constexpr int kSnapPixels = 5;
constexpr int kTagHeight = 18;
// Size of the stack array in HitTestCursor. Cursors beyond the ninth at the same x are not
// collected.
constexpr int kMaxStackedTags = 9;

// Flags a menu entry's mask is tested against.
enum MenuFlag {
    // The values are single bits, because ShowRightMenu joins them into one word and a mask may
    // ask for several at once.
    kFlagSelection = 1,
    kFlagBusSelected = 2,
    kFlagTwoSelected = 4,
    kFlagDecoders = 8,
    kFlagHasLabels = 16,
    kFlagLaView = 256,
};

// One row of a right menu. The text is kept untranslated and goes through WaveformArea::tr when
// the menu is built, so its QT_TRANSLATE_NOOP context has to be "WaveformArea".
struct MenuEntry {
    // An entry is enabled when all these bits are set, so 0 means always enabled. The
    // kFlagDecoders bit also turns the entry into a submenu.
    int mask;
    int id; // -1: separator
    const char *text;
    const char *icon;
};

// Rows appear in this order. The ids are the case numbers in onRBtnMenuClicked, so rows can move
// freely but an id must change in both places.
const MenuEntry kLabelMenu[] = {
    {0, 0, QT_TRANSLATE_NOOP("WaveformArea", "Add Label"), ":/icon/res/WZK_AddLabel.png"},
    {0, 1, QT_TRANSLATE_NOOP("WaveformArea", "Add Parallel Bus"), nullptr},
    {kFlagDecoders, 2, QT_TRANSLATE_NOOP("WaveformArea", "Add Protocol Decode"), nullptr},
    {0, 3, QT_TRANSLATE_NOOP("WaveformArea", "Add All Labels"), nullptr},
    {0, -1, nullptr, nullptr},
    {kFlagSelection, 4, QT_TRANSLATE_NOOP("WaveformArea", "Delete Label"), ":/icon/res/WZK_DelLabel.png"},
    {kFlagHasLabels, 5, QT_TRANSLATE_NOOP("WaveformArea", "Delete All Labels"), nullptr},
    {0, -1, nullptr, nullptr},
    {kFlagTwoSelected, 6, QT_TRANSLATE_NOOP("WaveformArea", "Combine Selected Labels"),
     "://Cursor//res//Cursor//Cur_Combine.png"},
    {kFlagBusSelected, 7, QT_TRANSLATE_NOOP("WaveformArea", "Decompose Selected Label"), nullptr},
    {0, -1, nullptr, nullptr},
    {kFlagSelection, 8, QT_TRANSLATE_NOOP("WaveformArea", "Add a Copy of Selected Label(s)"), nullptr},
    {0, 9, QT_TRANSLATE_NOOP("WaveformArea", "Import channel label from CSV"), nullptr},
};
// ShowRightMenu takes the length of this table as a literal 1, so a second row needs that count
// changed as well.
const MenuEntry kZoomAreaMenu[] = {{0, 10, QT_TRANSLATE_NOOP("WaveformArea", "Zoom Area"), ":/icon/res/ZoomIn.png"}};
// Ids 11 to 14 stand for m_fShowColumn[0] to [3]. The handler subtracts 11, so they have to stay
// consecutive and in column order.
const MenuEntry kColumnMenu[] = {
    {0, 11, QT_TRANSLATE_NOOP("WaveformArea", "Show/Hide Channel"), nullptr},
    {0, 12, QT_TRANSLATE_NOOP("WaveformArea", "Show/Hide Value"), nullptr},
    {kFlagLaView, 13, QT_TRANSLATE_NOOP("WaveformArea", "Show/Hide Trigger"), nullptr},
    {kFlagLaView, 14, QT_TRANSLATE_NOOP("WaveformArea", "Show/Hide Activity"), nullptr},
};

} // namespace

// Stops a heading from ending one menu column while its first entry opens the next. Such a pair
// shows up as two neighbouring actions with different x positions, and a disabled blank row put
// before the heading pushes it over. Padding from an earlier showing is removed first, since the
// entries or the layout may have changed.
void KeepHeadingsWithTheirEntries(QMenu *menu)
{
    static const char kPadding[] = "jxHeadingPadding";
    // actions() returns a copy of the list, so removing and deleting actions inside the loop does
    // not disturb the iteration.
    for (QAction *a : menu->actions())
        if (a->property(kPadding).toBool()) {
            menu->removeAction(a);
            delete a;
        }
    // A round adds at most one blank row, so this bound ends the loop even if the layout never
    // settles.
    const int rounds = menu->actions().size();
    for (int round = 0; round < rounds; ++round) {
        // Read again in each round, because the row just inserted shifts what follows and can
        // strand another heading.
        const QList<QAction *> actions = menu->actions();
        QAction *stranded = nullptr;
        for (int i = 0; i + 1 < actions.size() && !stranded; ++i)
            if (qobject_cast<MySeparateAction *>(actions[i])
                && menu->actionGeometry(actions[i + 1]).x() != menu->actionGeometry(actions[i]).x())
                stranded = actions[i];
        if (!stranded)
            return;
        // A blank row takes the heading's place at the foot; the heading opens the next column.
        auto *pad = new QAction(menu);
        pad->setEnabled(false);
        pad->setProperty(kPadding, true);
        menu->insertAction(stranded, pad);
    }
}

// Adds the names in the order given, with a heading whenever the upper-case initial rises above
// the last one. CAN, I2C, I2S gives the headings C and I; the names should come sorted, since a
// lower initial later on gets no heading. A valid itemData is stored on each entry, otherwise the
// entry carries its own name.
void FillDecoderMenu(QMenu *menu, const QStringList &names, const QVariant &itemData)
{
    // The property marks a menu that is already connected. Without it, refilling the same menu
    // would run the heading check several times per showing.
    if (!menu->property("jxKeepsHeadings").toBool()) {
        menu->setProperty("jxKeepsHeadings", true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { KeepHeadingsWithTheirEntries(menu); });
    }
    ushort group = 64; // the character before 'A'
    for (const QString &name : names) {
        // An empty name gives a null character with code 0, which is not above the group, so it is
        // added without a heading. Initials below 'A', such as digits, behave the same.
        const QChar initial = name.isEmpty() ? QChar() : name.at(0).toUpper();
        if (initial.unicode() > group) {
            group = initial.unicode();
            auto *head = new MySeparateAction(QString(initial), menu);
            head->setText(QString(initial));
            menu->addAction(head);
        }
        menu->addAction(name)->setData(itemData.isValid() ? itemData : QVariant(name));
    }
}

// ---- Cursors ---------------------------------------------------------------------------------

int WaveformCursorMenu::CursorX(int c) const
{
    // Maps the cursor's time linearly onto the waveform area and pins times outside the window to
    // its edges. With left 100, width 1000, start 0 and span 2000, a cursor at 500 lands at x 350.
    const uint64_t t = uint64_t(m_view.m_CursorInfo.i64Position[c]), start = m_view.m_range.m_i64DisplayStart;
    // At least 1, so the division below is defined for an empty window.
    const uint64_t span = std::max<uint64_t>(1, m_view.m_range.m_i64DisplaySpan);
    // Tested before t - start is formed, since the unsigned difference would wrap for an earlier
    // time.
    if (t < start)
        return m_view.m_rcWaveform.left();
    if (t > start + span)
        return m_view.m_rcWaveform.right();
    return int(double(m_view.m_rcWaveform.width()) * double(t - start) / double(span) + m_view.m_rcWaveform.left());
}

// Returns the slot of the visible cursor under p, or -1. Below the cursor bar the line itself must
// be within 1 pixel; inside the bar the tag may be up to 4 pixels away, and the height of p
// chooses among cursors sharing one x.
int WaveformCursorMenu::HitTestCursor(const QPoint &p) const
{
    if (p.y() > m_view.m_rcCursorBar.bottom()) {
        for (int c = 0; c < kCursorCount; ++c) {
            if (!m_view.m_CursorInfo.fShow[c])
                continue;
            const int x = CursorX(c);
            // A cursor pinned at the right edge stands for one beyond the window.
            if (x != m_view.m_rcWaveform.right() && std::abs(x - p.x()) <= 1)
                return c;
        }
        return -1;
    }
    if (!m_view.m_rcCursorBar.contains(p))
        return -1;
    for (int c = 0; c < kCursorCount; ++c) {
        if (!m_view.m_CursorInfo.fShow[c] || std::abs(CursorX(c) - p.x()) > 4)
            continue;
        // The first visible cursor near p fixes the column; the others join the stack only at
        // exactly the same x, in slot order.
        const int x = CursorX(c);
        int stacked[kMaxStackedTags], n = 0;
        for (int k = 0; k < kCursorCount && n < kMaxStackedTags; ++k)
            if (m_view.m_CursorInfo.fShow[k] && CursorX(k) == x)
                stacked[n++] = k;
        // Shares the lowest kTagHeight pixels of the bar equally among the n cursors. With bottom
        // 50, n 3 and y 40 this is 3 * 8 / 18 = 1, the second of the stack.
        const int pick = (n * (p.y() - m_view.m_rcCursorBar.bottom() + kTagHeight)) / kTagHeight;
        // The clamp is needed at the ends: y at the bar's bottom gives n, and y above the strip
        // can give a negative number. The cursor that fixed the column is itself at this x, so n
        // is at least 1.
        return stacked[std::clamp(pick, 0, n - 1)];
    }
    return -1;
}

// Puts cursor i at the time under the point, or at the nearest change of the label row under it
// when one lies within kSnapPixels. Without a row or captured entries the plain time is kept. The
// cursor becomes selected and visible either way, and a slot out of range is ignored.
void WaveformCursorMenu::MoveCursorTo(const QPoint &point, int i)
{
    if (i < 0 || i >= kCursorCount)
        return;
    m_view.m_iSelectedCursor = i;
    const int x1 = m_view.m_rcWaveform.left(), x = point.x();
    const uint64_t start = m_view.m_range.m_i64DisplayStart;
    uint64_t t = x < x1 ? start : m_view.TimeAtX(x);
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    const int row = m_view.RowAtY(point.y());
    if (n > 0 && row >= 0) {
        // Time per pixel. With a span of 10000 over 1000 pixels it is 10, so a point 100 pixels in
        // is searched from start + 950 to start + 1050.
        const double per = double(m_view.m_range.m_i64DisplaySpan) / std::max(1, m_view.m_rcWaveform.width());
        const uint64_t lo = start + uint64_t(std::max(0, x - x1 - kSnapPixels) * per);
        const uint64_t hi = start + uint64_t(std::max(0, x - x1 + kSnapPixels) * per);
        const int bytes = m_view.m_pCaptureLists->m_u16SampleBytes;
        const size_t width = static_cast<size_t>(bytes);
        // The mask keeps only the bits of this label's channels, so changes on other channels do
        // not attract the cursor.
        std::vector<uint8_t> mask(width, 0), a(width), b(width);
        const CHINFO &label = m_view.m_pChInfo[row];
        for (int k = 0; label.piChannel && k < label.iChCount; ++k) {
            const int c = label.piChannel[k];
            if (c >= 0 && c < 8 * bytes)
                mask[size_t(c / 8)] |= uint8_t(1u << (c % 8));
        }
        const uint64_t last = n - 1;
        uint64_t from = m_view.m_pCaptureLists->TimeStamp(last) < lo ? 0 : jx::data::FindSampleIndex(*m_view.m_pCaptureLists, 0, last, lo);
        // One entry further back, so that a change at the first candidate has a predecessor to be
        // compared with.
        from = from > 0 ? from - 1 : 0;
        uint64_t to = std::min(last, jx::data::FindSampleIndex(*m_view.m_pCaptureLists, 0, last, hi) + 1);
        bool found = false;
        uint64_t best = 0, bestDistance = 0;
        auto masked = [&](uint64_t u, std::vector<uint8_t> &out) {
            const uint8_t *s = m_view.m_pCaptureLists->Sample(u);
            for (int k = 0; k < bytes; ++k)
                out[size_t(k)] = uint8_t(s[k] & mask[size_t(k)]);
        };
        if (from <= to) {
            masked(from, a);
            for (uint64_t u = from + 1; u <= to; ++u) {
                masked(u, b);
                if (a != b) {
                    // The larger stamp comes first because both are unsigned and a negative
                    // difference would wrap.
                    const uint64_t ts = m_view.m_pCaptureLists->TimeStamp(u), d = ts > t ? ts - t : t - ts;
                    // The strict comparison keeps the earlier of two changes at equal distance.
                    if (!found || d < bestDistance) {
                        found = true;
                        best = ts;
                        bestDistance = d;
                    }
                }
                // Entry u becomes the previous one for the next step; swapping reuses both buffers
                // instead of copying.
                std::swap(a, b);
            }
        }
        // The scan reaches beyond the time window on purpose, so the winner is measured again in
        // pixels before it replaces the plain time.
        if (found && std::abs(m_view.XAtTime(best) - x) <= kSnapPixels)
            t = best;
    }
    m_view.m_CursorInfo.i64Position[i] = int64_t(t);
    m_view.m_CursorInfo.fShow[i] = 1;
    emit m_view.sig_CursorMoved();
    emit m_view.sig_CursorMoved_WithIdx(i);
    m_view.update();
}

// Shows the first hidden slot and places it kNewCursorPixels to the right of the cursor in the
// slot before it. Slot 0 is measured from the left of the window. Nothing happens when all slots
// are in use.
void WaveformCursorMenu::onAddNewCursor()
{
    int c = 0;
    while (c < kCursorCount && m_view.m_CursorInfo.fShow[c])
        ++c;
    if (c == kCursorCount)
        return;
    const uint64_t span = m_view.m_range.m_i64DisplaySpan, start = m_view.m_range.m_i64DisplayStart;
    // Slot c - 1 is visible here, because the search above stopped at the first hidden one, so its
    // position is current.
    const uint64_t before = c == 0 ? start : uint64_t(m_view.m_CursorInfo.i64Position[c - 1]);
    // Time per pixel times 15: a span of 10000 over 1000 pixels puts the new cursor 150 after the
    // previous one.
    uint64_t t = before + span / uint64_t(std::max(1, m_view.m_rcWaveform.width())) * kNewCursorPixels;
    // A place beyond the end of the capture falls back to the middle of the window.
    if (t > m_view.m_range.m_i64CaptureEnd)
        t = start + span / 2;
    m_view.m_CursorInfo.i64Position[c] = int64_t(t);
    m_view.m_CursorInfo.fShow[c] = 1;
    emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
    m_view.update();
}

// Hides one cursor, or all of them for -1. Only the visible flags are cleared; the stored times
// stay, so readers of i64Position have to check fShow where a hidden cursor must not count.
void WaveformCursorMenu::onDelCursor(int iCursorIdx)
{
    if (iCursorIdx == -1) {
        std::fill(std::begin(m_view.m_CursorInfo.fShow), std::end(m_view.m_CursorInfo.fShow), uint8_t(0));
        m_view.m_iSelectedCursor = 0;
    } else {
        if (iCursorIdx < 0 || iCursorIdx >= kCursorCount)
            return;
        // Selection falls back to slot 0 before the visibility test, so it is reset even if the
        // cursor was already hidden.
        if (iCursorIdx == m_view.m_iSelectedCursor)
            m_view.m_iSelectedCursor = 0;
        if (!m_view.m_CursorInfo.fShow[iCursorIdx])
            return;
        m_view.m_CursorInfo.fShow[iCursorIdx] = 0;
    }
    emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
    m_view.update();
}

void WaveformCursorMenu::onTrigCursorPosChanged(qulonglong i64TrigPos, bool fTrigValid)
{
    // The trigger cursor is shown in either case. Without a valid trigger it stands at the last
    // captured entry, and with no entries it keeps its old position.
    m_view.m_CursorInfo.fShow[kTriggerCursor] = 1;
    if (fTrigValid) {
        // The old position has to be saved before the next line overwrites it.
        m_view.m_i64PrevTrigTS = m_view.m_CursorInfo.i64Position[kTriggerCursor];
        m_view.m_CursorInfo.i64Position[kTriggerCursor] = int64_t(i64TrigPos);
        m_view.m_timing.m_i64TrigTS = int64_t(i64TrigPos);
    } else if (const uint64_t n = m_view.m_pCaptureLists->EntryCount()) {
        const int64_t last = int64_t(m_view.m_pCaptureLists->TimeStamp(n - 1));
        m_view.m_CursorInfo.i64Position[kTriggerCursor] = last;
        m_view.m_timing.m_i64TrigTS = last;
    }
    // Stored apart from the time, because m_i64TrigTS is also filled in without a valid trigger.
    // The Move To search reads this flag to tell the two apart.
    m_view.m_timing.m_fTrigValid = fTrigValid;
    m_view.update();
}

// ---- Right-button menus ----------------------------------------------------------------------

void WaveformCursorMenu::ShowRightMenu(const QPoint &point, int type)
{
    if (m_view.m_fPAMode)
        return;
    // The menu is made once and refilled on each call. Connecting here rather than below keeps one
    // click from running the handler several times.
    if (!m_view.m_pMenuRight) {
        m_view.m_pMenuRight = new QMenu(&m_view);
        m_view.m_pMenuRight->setFont(m_view.font());
        QObject::connect(m_view.m_pMenuRight, &QMenu::triggered, &m_view, &WaveformArea::onRBtnMenuClicked);
    }
    m_view.m_pMenuRight->clear();
    // clear() takes away the actions, but a submenu is a child widget and would stay behind, one
    // more for each opening.
    for (QMenu *sub : m_view.m_pMenuRight->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    int selected = 0;
    bool bus = false;
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected) {
            ++selected;
            bus |= m_view.m_pChInfo[i].iType == kLabelGroup;
        }
    const QStringList decoders = m_view.DecoderDisplayNames();
    int flags = kFlagLaView;
    flags |= selected >= 1 ? kFlagSelection : 0;
    flags |= bus ? kFlagBusSelected : 0;
    flags |= selected >= 2 ? kFlagTwoSelected : 0;
    flags |= decoders.isEmpty() ? 0 : kFlagDecoders;
    flags |= m_view.m_iLabelCount > 0 ? kFlagHasLabels : 0;
    // Type 0 is the label menu, 1 the zoom area menu, and any other value the column menu.
    const MenuEntry *table = type == 0 ? kLabelMenu : type == 1 ? kZoomAreaMenu : kColumnMenu;
    const int count = type == 0 ? int(std::size(kLabelMenu)) : type == 1 ? 1 : int(std::size(kColumnMenu));
    for (int k = 0; k < count; ++k) {
        const MenuEntry &e = table[k];
        if (e.id < 0) {
            m_view.m_pMenuRight->addSeparator();
            continue;
        }
        // Every bit of the mask must be present. With one label selected, "Combine Selected
        // Labels" (mask 4) is disabled because kFlagTwoSelected is missing.
        const bool enabled = (flags & e.mask) == e.mask;
        const QString text = WaveformArea::tr(e.text);
        if (e.mask & kFlagDecoders) {
            QMenu *sub = m_view.m_pMenuRight->addMenu(text);
            // All decoder entries carry the same id 2, so the handler finds the chosen decoder by
            // the text of the action.
            FillDecoderMenu(sub, decoders, e.id);
            sub->setEnabled(enabled);
            if (e.icon)
                sub->setIcon(QIcon(QString::fromLatin1(e.icon)));
            continue;
        }
        QAction *a = m_view.m_pMenuRight->addAction(text);
        a->setData(e.id);
        a->setEnabled(enabled);
        if (e.icon)
            a->setIcon(QIcon(QString::fromLatin1(e.icon)));
    }
    // popup() returns at once; the choice arrives later through the triggered signal.
    if (!m_view.m_pMenuRight->actions().isEmpty())
        m_view.m_pMenuRight->popup(m_view.mapToGlobal(point));
}

// Runs the action whose id the entry carries as data. The ids are those of the three menu tables,
// and entries without a number are ignored.
void WaveformCursorMenu::onRBtnMenuClicked(QAction *pAction)
{
    if (!pAction || pAction->isSeparator())
        return;
    bool isInt = false;
    const int id = pAction->data().toInt(&isInt);
    // The upper limit also protects the default branch below, which uses id - 11 as an index into
    // m_fShowColumn.
    if (!isInt || id < 0 || id > 14)
        return;
    switch (id) {
    case 0: m_view.onAddDefaultLabel(true); break;
    case 1: m_view.onAddDefaultParallelBus(true); break;
    case 2: m_view.onAddDefaultProtocol(pAction->text()); break;
    case 3:
        // Adds one default label per channel. The batch flag is on for every label but the last:
        // with three channels it goes true, true, false.
        for (int c = 0; c < m_view.m_iChannelCount; ++c) {
            m_view.SetLabelBatch(c + 1 < m_view.m_iChannelCount);
            m_view.onAddDefaultLabel(false);
        }
        // Also leaves the flag cleared when there are no channels and the loop did not run.
        m_view.SetLabelBatch(false);
        break;
    case 4: m_view.onDeleteBnClicked(); break;
    case 5:
        if (m_view.m_iLabelCount >= 2) {
            // One question covers all deletions. The count is taken at the start and index 0
            // deleted each time, relying on the remaining labels moving up.
            if (m_view.ConfirmLabelDeletion(WaveformArea::tr("Do you wish to delete all labels?")))
                for (int n = m_view.m_iLabelCount; n > 0; --n)
                    m_view.onDelLabel(0, false);
        } else {
            m_view.onDeleteBnClicked();
        }
        break;
    case 6:
        for (int i = 0; i < m_view.m_iLabelCount; ++i)
            if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected) {
                // The merge gets only the first selected label's index, and the loop stops there.
                // The hook may be unset, in which case the entry does nothing.
                if (const auto &merge = GetWaveformLabelEdits().mergeSelected)
                    merge(m_view, i);
                break;
            }
        break;
    case 7:
        // Goes from the last label to the first, so that rows changed by a split at i do not shift
        // the buses still to be visited.
        for (int i = m_view.m_iLabelCount - 1; i >= 0; --i)
            if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected
                && m_view.m_pChInfo[i].iType == kLabelGroup)
                if (const auto &split = GetWaveformLabelEdits().decomposeBus)
                    split(m_view, i);
        break;
    case 8: AddCopyOfSelectedLabels(); break;
    case 9:
        m_view.m_iCsvRow = 0;
        m_view.onLableBtnImportFromCSVClicked();
        break;
    case 10: m_view.ZoomToRange(m_view.TimeAtX(m_view.m_ptZoomAreaStart.x()),
                                m_view.TimeAtX(m_view.m_ptZoomAreaEnd.x())); break;
    default: {
        const int c = id - 11;
        m_view.m_fShowColumn[c] = !m_view.m_fShowColumn[c];
        // Saves every column, not just the one switched. The 11 here is the first settings number
        // and not the menu id.
        for (int k = 0; k < kInfoColumnCount; ++k)
            SetEnvSettingValue(11 + k, m_view.m_fShowColumn[k] ? 1 : 0);
        m_view.LayoutRegions(true);
        m_view.update();
        break;
    }
    }
}

// Appends a copy of each selected label in two passes. The first adds the records and carries over
// decode settings; the second starts the decodes and refreshes the label widgets. What is copied
// gets collected before the first label is added, because adding changes the label arrays.
void WaveformCursorMenu::AddCopyOfSelectedLabels()
{
    std::vector<int> noted;
    std::vector<_PLUGINCFG> settings;
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected) {
            noted.push_back(i);
            // Taken for every selected label, decode or not, so that settings[k] and records[k]
            // belong to the same label.
            _PLUGINCFG block;
            m_view.GetDecodeSetting(&block, i);
            settings.push_back(block);
        }
    if (noted.empty())
        return;
    // Copies go to the end: with 5 labels and two selected, they become labels 5 and 6.
    const int first = m_view.m_iLabelCount;
    std::vector<CHINFO> records;
    for (int j : noted)
        records.push_back(m_view.m_pChInfo[j]);
    // Binding must not start a decode yet: the copied settings go in first.
    const auto &bind = GetWaveformDecodeRows().bindDecode;
    bool decodeCopied = false;
    int added = 0;
    for (size_t k = 0; k < records.size(); ++k) {
        CHINFO copy(records[k]);
        // A refused label ends the copying. Those already added stay, and added limits the second
        // pass to them.
        if (!m_view.onAddLabel(&copy))
            break;
        const int index = first + int(k);
        ++added;
        if (copy.iType == kLabelDecode) {
            decodeCopied = true;
            if (bind)
                bind(m_view, index);
            if (LaDecodeHandler *h = m_view.DecodeHandler(index))
                h->SetDecodeSetting(&settings[k]);
        }
    }
    if (decodeCopied)
        m_view.m_iLastReportLabel = -1;
    for (int k = 0; k < added; ++k) {
        const int index = first + k;
        if (m_view.m_pChInfo[index].iType == kLabelDecode)
            m_view.RunDecode(index);
        if (ChannelLabel *w = m_view.m_pLabelWidget[index]) {
            w->m_fExpandable = m_view.IsLabelExpandable(index);
            w->m_fExpanded = m_view.m_pChInfo[index].uiFlags & kChFlagExpanded;
            w->m_iType = m_view.m_pChInfo[index].iType;
            w->update();
        }
    }
    m_view.update();
}
