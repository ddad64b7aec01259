// User comments made by dragging a mark on the offscreen view, with box doubles behind the box
// interface: the ten-comment limit and the menu states, slot reuse and titles, colours, reversed
// drags, a box left of the view, show and hide, go to the mark, removal by the box itself.
#include "CommentBoxDouble.h"
#include "InteractionFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fixture whose view holds 10000 samples, one per pixel column. While the display starts at 0,
// column n of At() is time T(n), and the tests compare dragged marks with record times on that
// basis.
class Comments : public InteractionTest
{
public:
    // The box factories are registered before the view is made and before a mark can be dragged,
    // so the boxes the view asks for are doubles and are noted in m_made in the order of their
    // making.
    void SetUp() override
    {
        InteractionTest::SetUp();
        WaveformCommentBoxes boxes;
        // The parent widget owns the box; m_made only notes its address. Entries are not taken out
        // when a comment is removed, so after a removal reach a box through CommentBox() instead.
        auto make = [this](LPCOMMENT_INFO record, const QRect &rect, CommentHost &host, QWidget *parent) {
            auto *box = new CommentBoxDouble(record, rect, host, parent);
            m_made.push_back(box);
            return box;
        };
        boxes.makeText = make;
        boxes.makePicture = make;
        SetWaveformCommentBoxes(boxes);
        MakeOwnedView();
        for (int k = 0; k < 10000; ++k)
            Append(T(k), uint16_t(k & 1));
        Prepare();
        m_view->onDelCursor(-1); // no cursor in the way of the presses
    }
    void TearDown() override
    {
        // The registered factories capture this fixture, so they are taken out before it goes
        // away.
        SetWaveformCommentBoxes({});
        InteractionTest::TearDown();
    }
    // Finds an entry by its text or by the title of its submenu and returns the first match, or
    // null when there is none. Most callers use the result unchecked, so a wrong text ends in a
    // null access, not in a failed check.
    QAction *MenuEntry(const QString &text) const
    {
        for (QAction *a : m_view->CommentMenu()->actions())
            if (a->text() == text || (a->menu() && a->menu()->title() == text))
                return a;
        return nullptr;
    }
    QStringList MenuTexts() const
    {
        QStringList s;
        for (QAction *a : m_view->CommentMenu()->actions())
            s << (a->isSeparator() ? QString("-") : a->text());
        return s;
    }
    // Goes through the comment's title, not its index. Titles can repeat after a removal (two
    // comments called "Note 3"), and then the entry of the first one is returned.
    QAction *SubEntry(int comment, const QString &text) const
    {
        QMenu *sub = MenuEntry(Title(comment))->menu();
        for (QAction *a : sub->actions())
            if (a->text() == text || (a->menu() && a->menu()->title() == text))
                return a;
        return nullptr;
    }
    QString Title(int i) const { return QString::fromLocal8Bit(m_view->CommentRecord(i)->szTitle); }
    // Arms a text note (or a picture) from the menu and drags its mark from a to b.
    void Mark(QPoint a, QPoint b, bool picture = false)
    {
        MenuEntry(picture ? "Add Picture" : "Add Text Note")->trigger();
        Press(a);
        Move(b);
        Release(b);
    }
    QPoint At(int column, int dy) const
    {
        return QPoint(m_view->WaveformRect().left() + column, m_view->WaveformRect().top() + dy);
    }
    std::vector<CommentBoxDouble *> m_made;
};

TEST_F(Comments, NoCommentGivesTheTwoAddEntriesAndADisabledRemoveAll)
{
    EXPECT_EQ(MenuTexts(), (QStringList{"Add Text Note", "Add Picture", "-", "-", "Remove all notes"}));
    EXPECT_TRUE(MenuEntry("Add Text Note")->isEnabled());
    EXPECT_TRUE(MenuEntry("Add Picture")->isEnabled());
    EXPECT_FALSE(MenuEntry("Remove all notes")->isEnabled());
}

TEST_F(Comments, TenAtMostAndThenTheAddEntriesAreDisabled)
{
    for (int i = 0; i < 10; ++i)
        Mark(At(400 + 10 * i, 10), At(450 + 10 * i, 40), i % 2);
    ASSERT_EQ(m_view->CommentCount(), 10);
    EXPECT_FALSE(MenuEntry("Add Text Note")->isEnabled());
    EXPECT_FALSE(MenuEntry("Add Picture")->isEnabled());
    EXPECT_TRUE(MenuEntry("Remove all notes")->isEnabled());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_view->CommentRecord(i)->iColor, i) << "colour by the count before it";
        EXPECT_EQ(m_view->CommentRecord(i)->iType, i % 2);
        EXPECT_EQ(Title(i), (i % 2 ? QStringLiteral("Picture %1") : QStringLiteral("Note %1")).arg(i + 1));
    }
    // A picture record starts without data, with length 0 and a null pointer, while a text note
    // has a buffer of 1024 from the start.
    EXPECT_EQ(m_view->CommentRecord(1)->iDataLen, 0);
    EXPECT_EQ(m_view->CommentRecord(1)->pData, nullptr);
    EXPECT_EQ(m_view->CommentRecord(0)->iDataLen, 1024);
    // A mark dragged anyway is dropped.
    m_view->onCommentAdd();
    // The view was armed through its slot because a disabled QAction ignores trigger(). The drag
    // then runs to its end, but no box is asked for, so m_made stays at ten as well.
    Press(At(100, 10));
    Move(At(150, 30));
    Release(At(150, 30));
    EXPECT_EQ(m_view->CommentCount(), 10);
    EXPECT_EQ(m_made.size(), 10u);
    MenuEntry("Remove all notes")->trigger();
    EXPECT_EQ(m_view->CommentCount(), 0);
    // No events are processed between the trigger and this check, so "Remove all notes" takes the
    // boxes away at once, unlike a box's own request, which waits for the event loop.
    EXPECT_EQ(m_main->findChildren<CommentBoxDouble *>().size(), 0);
}

TEST_F(Comments, AFontChangeReachesEveryRemainingBoxOnce)
{
    for (int i = 0; i < 3; ++i)
        Mark(At(300 + 20 * i, 10), At(320 + 20 * i, 30), i == 1);
    ASSERT_EQ(m_made.size(), 3u);
    // The request comes from inside the box's own signal. The removal waits for the event loop, so
    // the box is not destroyed while it is still emitting; hence the processEvents() before the
    // count.
    m_made[0]->AskToBeRemoved();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_view->CommentCount(), 2);
    m_view->RefreshCommentFonts();
    for (int i = 0; i < m_view->CommentCount(); ++i) {
        // Boxes are read through the view, since m_made[0] belongs to the removed comment. Exactly
        // one refresh also shows that the box moved into the freed slot is not served twice.
        auto *box = qobject_cast<CommentBoxDouble *>(m_view->CommentBox(i));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_fontRefreshes, 1) << i;
    }
}

TEST_F(Comments, ARemovedSlotTakesTheLastCommentWhichKeepsItsTitle)
{
    for (int i = 0; i < 3; ++i)
        Mark(At(300 + 20 * i, 10), At(320 + 20 * i, 30));
    // Kept to follow the box itself: removing slot 0 of Note 1, Note 2, Note 3 moves the last into
    // the gap and leaves Note 3, Note 2. Indexes therefore do not stay with a comment.
    QWidget *third = m_view->CommentBox(2);
    SubEntry(0, "Remove")->trigger();
    ASSERT_EQ(m_view->CommentCount(), 2);
    EXPECT_EQ(m_view->CommentBox(0), third);
    EXPECT_EQ(Title(0), QStringLiteral("Note 3"));
    EXPECT_EQ(Title(1), QStringLiteral("Note 2"));
    // The new comment gets index 2, hence the title "Note 3" a second time and colour 2. Titles
    // are no unique key.
    Mark(At(500, 10), At(520, 30));
    EXPECT_EQ(Title(2), QStringLiteral("Note 3")) << "numbered by its index";
    EXPECT_EQ(m_view->CommentRecord(2)->iColor, 2);
    // A box that asks for its own removal is removed once the event loop runs.
    static_cast<CommentBoxDouble *>(m_view->CommentBox(1))->AskToBeRemoved();
    // Still three: the request has been queued but not carried out.
    EXPECT_EQ(m_view->CommentCount(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->CommentCount(), 2);
    // A widget that is no comment's box changes nothing.
    QWidget stranger;
    m_view->onDelUserComment(&stranger);
    EXPECT_EQ(m_view->CommentCount(), 2);
}

TEST_F(Comments, AReversedDragGivesTheSameRecord)
{
    Mark(At(300, 10), At(420, 60));
    Mark(At(420, 60), At(300, 10));
    // Works on copies, so clearing fields below leaves the view's records alone. The copies share
    // pData with the originals; it is only set to null in them, not freed.
    COMMENT_INFO a = *m_view->CommentRecord(0), b = *m_view->CommentRecord(1);
    EXPECT_EQ(a.i64MarkStartTS, T(300));
    EXPECT_EQ(a.i64MarkEndTS, T(420));
    EXPECT_EQ(a.iMarkTop, m_view->WaveformRect().top() + 10);
    EXPECT_EQ(a.iMarkHeight, 50);
    // All but the colour, the title, the data and its pointer.
    for (COMMENT_INFO *r : {&a, &b}) {
        r->iColor = 0;
        std::memset(r->szTitle, 0, sizeof r->szTitle);
        r->pData = nullptr;
    }
    // Compares whole records byte by byte, so a field added to COMMENT_INFO that depends on the
    // drag's direction or on the comment's index makes this fail.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(a.dwSize, 136u);
    EXPECT_EQ(a.iShow, 100);
    EXPECT_EQ(a.iBoxWidth, 250);
    EXPECT_EQ(a.iBoxHeight, 200);
}

TEST_F(Comments, ABoxNearTheLeftEdgeStartsLeftOfTheViewBeforeTheShownRange)
{
    m_view->SetDisplayStart(T(2000));
    m_view->onDataUpdate();
    Mark(At(100, 10), At(200, 30));
    const COMMENT_INFO &c = *m_view->CommentRecord(0);
    // The mark starts at column 100 and the box 375 pixels further left, so its x is 275 pixels
    // left of the waveform. It is not pushed back into view.
    const int left = m_view->WaveformRect().left() + 100 - 375;
    EXPECT_EQ(c.iBoxX, left);
    EXPECT_EQ(c.iBoxY, m_view->WaveformRect().top() + 30 + 100);
    // Compared as signed numbers, since a box left of the start could otherwise have a time below
    // zero. Here it is T(2000) less 275 columns, which is T(1725).
    EXPECT_LT(c.i64BoxTS, int64_t(m_view->GetDisplayStart()));
    EXPECT_EQ(c.i64BoxTS, int64_t(T(2000)) - int64_t(275 * kPsPerPixel)); // 275 px left of the rows
    CommentBoxDouble *box = m_made.at(0);
    EXPECT_EQ(box->m_record, m_view->CommentRecord(0));
    EXPECT_EQ(box->parentWidget(), m_owner) << "the box belongs to the analyser window";
    EXPECT_EQ(box->geometry(), QRect(left, c.iBoxY, 250, 200));
    EXPECT_TRUE(box->isVisible());
    // The box reaches the view through its host only.
    EXPECT_EQ(box->m_host.CommentTimeAtX(m_view->WaveformRect().left() + 10), int64_t(T(2010)));
    EXPECT_EQ(box->m_host.CommentXAtTime(int64_t(T(2050))), m_view->WaveformRect().left() + 50);
    // Earlier steps may already have counted range changes, so only the difference made by
    // GoToTime() is checked.
    const int changes = box->m_rangeChanges;
    m_view->GoToTime(T(9000), false);
    EXPECT_EQ(box->m_rangeChanges, changes + 1);
}

TEST_F(Comments, HidingThroughShowKeepsItHiddenAndColourAndGotoWork)
{
    m_view->SetDisplayStart(T(5000));
    m_view->onDataUpdate();
    Mark(At(300, 10), At(400, 30)); // T(5300) to T(5400)
    QAction *show = SubEntry(0, "Show");
    ASSERT_TRUE(show->isChecked());
    show->trigger(); // unchecks
    EXPECT_EQ(m_view->CommentRecord(0)->iShow, 0);
    EXPECT_FALSE(m_view->CommentBox(0)->isVisible());
    m_view->onReloadUserCommentMenu();
    // The entry is looked up again because the reload rebuilds the menu; the pointer in show
    // belongs to the menu before it.
    EXPECT_FALSE(SubEntry(0, "Show")->isChecked()) << "the rebuilt menu keeps it hidden";
    QMenu *colours = SubEntry(0, "Color")->menu();
    ASSERT_EQ(colours->actions().size(), 16);
    colours->actions().at(7)->trigger();
    EXPECT_EQ(m_view->CommentRecord(0)->iColor, 7);
    m_view->SetDisplayStart(0);
    m_view->onDataUpdate();
    SubEntry(0, "Move to mark area")->trigger();
    // The middle of the mark, (T(5300) + T(5400)) / 2 = T(5350), lands in the middle of the view.
    EXPECT_EQ(m_view->GetDisplayStart(), T(5350) - m_view->GetDisplaySpan() / 2);
    EXPECT_TRUE(m_view->IsGotoMarkerShown());
}

TEST_F(Comments, TheViewPaintsEachBoxsMarkerOverTheWaveformOnly)
{
    struct Call {
        QWidget *box;
        LPCOMMENT_INFO record;
        uint64_t start, end;
        int yOffset;
        QRect data;
    };
    std::vector<Call> calls;
    // Starts from the registered set so that both factories stay in place; a fresh set would leave
    // them empty. The painter added here refers to locals of this test, which is why it is taken
    // out again at the end.
    WaveformCommentBoxes boxes = GetWaveformCommentBoxes();
    // Paints the mark's band from the view's left edge, so that what the view lets through shows.
    boxes.drawMarker = [&](QWidget *box, QPainter &p, LPCOMMENT_INFO record, uint64_t start, uint64_t end,
                           int yOffset, const QRect &data, QWidget *) {
        calls.push_back({box, record, start, end, yOffset, data});
        const int xe = m_view->CommentXAtTime(int64_t(record->i64MarkEndTS));
        p.fillRect(QRect(QPoint(0, record->iMarkTop + yOffset), QPoint(xe, record->iMarkTop + yOffset + record->iMarkHeight)),
                   Qt::red);
    };
    SetWaveformCommentBoxes(boxes);
    m_view->SetDisplayStart(T(1000));
    m_view->onDataUpdate();
    Mark(At(300, 10), At(400, 40));
    Mark(At(500, 60), At(600, 80), true);
    // The drags may have caused paints of their own. Clearing here makes the count of two belong
    // to the single grab that follows.
    calls.clear();
    const QImage shot = m_view->grab().toImage();
    ASSERT_EQ(calls.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(calls[size_t(i)].box, m_view->CommentBox(i));
        EXPECT_EQ(calls[size_t(i)].record, m_view->CommentRecord(i));
        EXPECT_EQ(calls[size_t(i)].start, m_view->GetDisplayStart());
        EXPECT_EQ(calls[size_t(i)].end, m_view->GetDisplayStart() + m_view->GetDisplaySpan());
        EXPECT_EQ(calls[size_t(i)].yOffset, -m_view->LabelScroll());
        EXPECT_EQ(calls[size_t(i)].data, m_view->WaveformRect());
    }
    // Both points are at the height of the first mark, rows 10 to 40. The painter fills from x =
    // 0, so only the view's clipping can keep the point five pixels left of the waveform from
    // turning red.
    const QPoint inside = At(350, 25), labels(m_view->WaveformRect().left() - 5, At(0, 25).y());
    EXPECT_EQ(shot.pixelColor(inside * shot.devicePixelRatio()), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(labels * shot.devicePixelRatio()), QColor(Qt::red)) << "no mark over the label names";
    // Without a painter registered the view paints and asks nothing.
    boxes.drawMarker = nullptr;
    SetWaveformCommentBoxes(boxes);
    calls.clear();
    m_view->grab();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Comments, ChoosingAnAddEntryAgainCancelsTheMarking)
{
    MenuEntry("Add Text Note")->trigger();
    // State 1 means armed for a text note. The second trigger sets it back to 0, and the drag
    // below then makes no comment.
    EXPECT_EQ(m_view->CommentAddState(), 1);
    MenuEntry("Add Text Note")->trigger();
    EXPECT_EQ(m_view->CommentAddState(), 0);
    Press(At(300, 10));
    Release(At(350, 30));
    EXPECT_EQ(m_view->CommentCount(), 0);
}

TEST_F(Comments, StartingACaptureAsksAndRemovesTheComments)
{
    Mark(At(300, 10), At(400, 30));
    // The answer is queued first, because the question is asked inside onStartCapture().
    m_dialogs.answerNext(QMessageBox::Yes);
    m_view->onStartCapture();
    ASSERT_FALSE(m_dialogs.shown().isEmpty());
    EXPECT_EQ(m_dialogs.shown().last().text, QStringLiteral("Remove all the User Notes?"));
    EXPECT_EQ(m_view->CommentCount(), 0);
    m_view->onStopCaptureEx(false);
}

} // namespace
