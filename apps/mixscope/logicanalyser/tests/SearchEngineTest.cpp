// The report search: the condition tree and both walks over one table of cases, the two walks
// against each other on random tables and on tables of many team runs (also beside processes
// that hold every processor), and the handler's collect-all cache and lifetime.
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchThread.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/TimeFactor.h"
#include "testing/subwindow/TextTableModel.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Hits = std::vector<std::pair<qint64, int>>;

// A table from rows of cell texts; "~" stands for a cell without any display value.
std::unique_ptr<TextTableModel> table(const std::vector<std::vector<const char *>> &rows, int columns = -1)
{
    // With columns at -1 the first row sets the width. An explicit count is needed for a table
    // without rows, which would otherwise have no columns either.
    const int cols = columns >= 0 ? columns : rows.empty() ? 0 : int(rows[0].size());
    auto m = std::make_unique<TextTableModel>(int(rows.size()), cols);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()) && c < cols; ++c)
            m->setCell(r, c, std::strcmp(rows[r][c], "~") == 0 ? QString() : QString::fromLatin1(rows[r][c]));
    return m;
}

SEARCH_OPTION option(int op, int flags, const char *text, uint64_t mask = ~0ULL, char separator = ',')
{
    SEARCH_OPTION o;
    o.op = op;
    o.flags = flags;
    o.columnMask = mask;
    o.separator = uint8_t(separator);
    // The copy stops one byte short of the field, which leaves room for the terminator; longer
    // texts are cut.
    std::strncpy(o.text, text, sizeof o.text - 1);
    return o;
}

SEARCH_OPTION range(int compare, const char *low, const char *high)
{
    // Starts from an empty text and then fills both halves of the buffer: the low bound in bytes 0
    // to 31, the high bound from byte 32. Each is limited to 31 characters, so the low bound
    // always ends before the high one begins. The single-column flag is set because a range
    // compares one column.
    SEARCH_OPTION o = option(kOpValue, compare | kSingleColumn, "");
    std::strncpy(o.text, low, 31);
    std::strncpy(o.text + 32, high, 31);
    return o;
}

Hits walk(const QAbstractItemModel &model, const SEARCH_OPTION &o, bool multicore, bool collectAll = true,
          bool upward = false, qint64 row = 0, int column = 0)
{
    // Walk is called directly, so the search is driven from the calling thread and results can be
    // read as soon as it returns. The stop flag stays 0 throughout, so nothing ends the walk
    // early. The options have to be set before Walk, since they also tell the worker where to put
    // its hits.
    std::atomic<uint8_t> stop{0};
    AdvSearchThread worker(&stop, &model, row, column, collectAll);
    QList<SEARCH_HIT> results;
    worker.SetSearchOption(o, upward, &results);
    worker.Walk(multicore);
    Hits out;
    // The hits become plain pairs, which the expectations can compare and print.
    for (const SEARCH_HIT &h : results)
        out.emplace_back(h.row, h.column);
    return out;
}

// One search and its expected hits as (row, column) pairs. The members with defaults describe a
// collect-all walk downward from cell (0, 0), so a case lists them only where it differs.
struct Case
{
    const char *name;
    std::vector<std::vector<const char *>> rows;
    SEARCH_OPTION options;
    Hits cellByCell;
    Hits multicore;   // the same unless the single-blank rule tells them apart
    bool collectAll = true;
    bool upward = false;
    qint64 row = 0;
    int column = 0;
    int columns = -1;
};

// Ignores case without the regular expression flag. The value operators use the same low bits for
// their comparison code.
constexpr int kPlainIgnore = 2;
constexpr int kAnd = kAllColumns;

std::vector<Case> cases()
{
    const std::vector<std::vector<const char *>> values = {{"10"}, {"20"}, {"11"}, {"1F"}, {"0x15"}, {" 1f "}};
    std::vector<Case> c;
    // The cells read as 0x10, 0x20, 0x11, 0x1F, no number and 0x1F. Strictly between 0x10 and 0x20
    // lie rows 2, 3 and 5; blanks around " 1f " do not matter.
    c.push_back({"InRangeExcludesTheBoundsAndNonHex", values, range(5, "10", "20"), {{2, 0}, {3, 0}, {5, 0}}, {}});
    // Row 4 does not match although reading "0x15" up to its x would give 0, which is below 0x11:
    // a cell that is not entirely hexadecimal is left out.
    c.push_back({"OutOfRange", values, range(6, "11", "1F"), {{0, 0}, {1, 0}}, {}});
    // A bound is read more loosely than a cell. "0x15" stops at the x and gives 0, so the range is
    // 0 to 0x11 and only 0x10 in row 0 lies inside.
    c.push_back({"BoundsReadUpToTheirFirstNonHexDigit", values, range(5, "0x15", "11"), {{0, 0}}, {}});
    const std::vector<std::vector<const char *>> codes = {{"1a"}, {"2B"}, {"3C"}, {"~"}, {"zz"}};
    c.push_back({"EqualsEitherValue", codes, option(kOpValue, 1 | kSingleColumn, "1A|2B"), {{0, 0}, {1, 0}}, {}});
    // "&" demands that the cell differ from both values, which leaves 3C. The cell without a value
    // and "zz" are no numbers, so they do not count as different.
    c.push_back({"NotEqualsNeither", codes, option(kOpValue, 2 | kSingleColumn, "1A&2B"), {{2, 0}}, {}});
    c.push_back({"GreaterThan", codes, option(kOpValue, 3 | kSingleColumn, "1a"), {{1, 0}, {2, 0}}, {}});
    const std::vector<std::vector<const char *>> pairs = {
        {"a", "b", "x"}, {"a", "c", "b"}, {"x", "a", "b"}, {"b", "a", "x"}};
    // Each further term is tested one column further on, and the hit is the column of the first
    // term. Row 0 has a, b from column 0 and row 2 from column 1; in row 1 a c follows the a, and
    // in row 3 an x.
    c.push_back({"AndAcrossTheNextColumns", pairs, option(kOpInclude, kPlainIgnore | kAnd, "A,B"),
                 {{0, 0}, {2, 1}}, {}});
    // In row 0 column 0 is not q, but column 1 is b, so the hit is reported at column 0. The b in
    // column 0 of row 3 gives no hit, as no column lies before it.
    c.push_back({"OrAcrossTheNextColumns", pairs, option(kOpWhole, kPlainIgnore | kAnyColumn, "q,b"),
                 {{0, 0}, {1, 1}, {2, 1}}, {}});   // where q fails, b must follow
    // Only row 1, with a, c, b, has a b two columns after the a; the term between them puts no
    // condition on the c.
    c.push_back({"AnEmptyMiddleTermTakesAnyCell", pairs, option(kOpInclude, kPlainIgnore | kAnd, "A,,B"),
                 {{1, 0}}, {}});
    // The start is row 4, one past the end, so the walk takes in the whole last row. There the a
    // in column 1 has the b on its left in column 0.
    c.push_back({"UpwardTheNextColumnIsToTheLeft", pairs, option(kOpInclude, kPlainIgnore | kAnd, "A,B"),
                 {{3, 1}}, {}, false, true, 4, 0});
    // With a single column the comma belongs to the text, so "a,b" matches as a whole cell and "a"
    // does not.
    c.push_back({"SingleColumnTakesTheSeparatorLiterally", {{"a,b"}, {"a"}},
                 option(kOpWhole, kPlainIgnore | kSingleColumn, "A,B"), {{0, 0}}, {}});
    c.push_back({"NoColumnSelectedMatchesNothing", pairs, option(kOpHasText, kSingleColumn, "", 0), {}, {}});
    // 65 columns are the fewest that include column 64. Mask 1 has to select it together with
    // column 0, while the 63 columns between stay out.
    std::vector<const char *> wide(65, "x");
    wide[0] = wide[64] = "hit";
    c.push_back({"Column64IsSelectedByBit0", {wide}, option(kOpWhole, kPlainIgnore | kSingleColumn, "hit", 1),
                 {{0, 0}, {0, 64}}, {}});
    // The four cells are no value, a single blank, an empty string and a letter, the cases in
    // which the two walks may differ.
    const std::vector<std::vector<const char *>> blanks = {{"~", " ", "", "t"}};
    // The cell-by-cell walk takes only the missing value as empty; the multicore walk takes the
    // single blank too. The empty string counts as text in both.
    c.push_back({"EmptyIsOnlyNoValueCellByCell", blanks, option(kOpEmpty, kSingleColumn, ""), {{0, 0}},
                 {{0, 0}, {0, 1}}});
    // In each walk the complement of the empty search: the blank at column 1 has text cell by
    // cell, but not for the multicore walk.
    c.push_back({"HasTextAndTheSingleBlank", blanks, option(kOpHasText, kSingleColumn, ""),
                 {{0, 1}, {0, 2}, {0, 3}}, {{0, 2}, {0, 3}}});
    // None of the cells contains q, yet only "t" is a hit, and here both walks agree.
    c.push_back({"NegatedTextOpsNeverMatchEmptyOrBlank", blanks,
                 option(kOpNotInclude, kPlainIgnore | kSingleColumn, "q"), {{0, 3}}, {}});
    c.push_back({"NotWholeNeverMatchesEmptyOrBlank", blanks,
                 option(kOpNotWhole, kPlainIgnore | kSingleColumn, "q"), {{0, 3}}, {}});
    c.push_back({"MatchCase", {{"ABC", "abc"}}, option(kOpInclude, kFlagMatchCase | kSingleColumn, "bc"),
                 {{0, 1}}, {}});
    // The whole cell has to match the pattern, so "xab12" fails on its leading x, while "AB12"
    // passes because case is ignored.
    c.push_back({"RegExpWhole", {{"ab12", "xab12", "AB12"}},
                 option(kOpWhole, 2 | kFlagRegExp | kSingleColumn, "ab[0-9]+"), {{0, 0}, {0, 2}}, {}});
    // Here the pattern may match anywhere in the cell, so "xab12" is a hit, and case now rules out
    // "AB12".
    c.push_back({"RegExpIncludesWithCase", {{"ab12", "xab12", "AB12"}},
                 option(kOpInclude, kFlagMatchCase | kFlagRegExp | kSingleColumn, "ab[0-9]"), {{0, 0}, {0, 1}}, {}});
    // Single hit: from the cell after the current one, without wrapping.
    const std::vector<std::vector<const char *>> grid = {{"h", "-"}, {"-", "h"}, {"h", "-"}};
    const SEARCH_OPTION h = option(kOpWhole, kPlainIgnore | kSingleColumn, "h");
    // The start cell (0, 0) holds an h itself, so finding (1, 1) shows that the current cell is
    // skipped.
    c.push_back({"SingleHitDownFromTheCurrentCell", grid, h, {{1, 1}}, {}, false, false, 0, 0});
    c.push_back({"SingleHitUpFromTheCurrentCell", grid, h, {{1, 1}}, {}, false, true, 2, 0});
    c.push_back({"SingleHitDownFromTheLastCellFindsNothing", grid, h, {}, {}, false, false, 2, 1});
    c.push_back({"SingleHitUpFromTheFirstCellFindsNothing", grid, h, {}, {}, false, true, 0, 0});
    // The empty operator is used for the tables without cells because a read outside the table,
    // which has no value, could pass for a hit.
    c.push_back({"NoRowsNoHit", {}, option(kOpEmpty, kSingleColumn, ""), {}, {}, true, false, 0, 0, 3});
    c.push_back({"NoColumnsNoHit", {{}, {}}, option(kOpEmpty, kSingleColumn, ""), {}, {}, true, false, 0, 0, 0});
    return c;
}

} // namespace

TEST(SearchWalks, EdgeCasesInBothWalks)
{
    for (const Case &c : cases()) {
        const auto model = table(c.rows, c.columns);
        // An empty multicore list means the same hits as cell by cell. A case therefore cannot say
        // that only the multicore walk finds nothing.
        const Hits multi = c.multicore.empty() ? c.cellByCell : c.multicore;
        EXPECT_EQ(walk(*model, c.options, false, c.collectAll, c.upward, c.row, c.column), c.cellByCell)
            << c.name << " cell by cell";
        EXPECT_EQ(walk(*model, c.options, true, c.collectAll, c.upward, c.row, c.column), multi)
            << c.name << " multicore";
    }
}

TEST(SearchWalks, RandomTablesGiveTheSameHitsInBothWalks)
{
    // A single blank is missing on purpose: the two walks treat it differently, so a table holding
    // one could not be compared.
    const char *const texts[] = {"~", "", "a", "b", "ab", "1A", "2b", "ff", "abc", "A B", "10"};
    const SEARCH_OPTION options[] = {
        option(kOpInclude, kPlainIgnore | kSingleColumn, "a"),
        option(kOpNotInclude, kPlainIgnore | kSingleColumn, "b"),
        option(kOpWhole, kFlagMatchCase | kSingleColumn, "ab"),
        option(kOpInclude, kPlainIgnore | kAnd, "a,b"),
        option(kOpInclude, kPlainIgnore | kAnyColumn, "a;1", ~0ULL, ';'),
        option(kOpInclude, 2 | kFlagRegExp | kSingleColumn, "^[ab]+$"),
        option(kOpValue, 1 | kSingleColumn, "1a|ff"),
        option(kOpValue, 3 | kSingleColumn, "b"),
        range(5, "2", "1A"),
        option(kOpHasText, kSingleColumn, "", 0x5),
        option(kOpEmpty, kSingleColumn, ""),
    };
    // The fixed seed repeats the same tables and starts in each run, so a failure can be
    // reproduced from its round number.
    QRandomGenerator g(1234);
    for (int round = 0; round < 16; ++round) {
        // bounded leaves out its upper limit, so the tables have 1 to 16 rows and 1 to 9 columns.
        // Narrow ones leave multi-column conditions without a next column.
        const int rows = 1 + int(g.bounded(16)), cols = 1 + int(g.bounded(9));
        TextTableModel model(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const char *t = texts[g.bounded(int(sizeof texts / sizeof *texts))];
                model.setCell(r, c, std::strcmp(t, "~") == 0 ? QString() : QString::fromLatin1(t));
            }
        for (const SEARCH_OPTION &o : options) {
            const bool upward = g.bounded(2) == 1;
            // The start is a valid cell, drawn anew for each option, and both walks get the same
            // one.
            const qint64 row = g.bounded(rows);
            const int col = int(g.bounded(cols));
            EXPECT_EQ(walk(model, o, false), walk(model, o, true)) << round << " op " << o.op;
            EXPECT_EQ(walk(model, o, false, false, upward, row, col), walk(model, o, true, false, upward, row, col))
                << round << " op " << o.op << " single";
        }
    }
}

// Cells computed from their place (hexadecimal counts), so that a table of many team runs costs
// no memory.
class CountingModel : public QAbstractTableModel
{
public:
    explicit CountingModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex & = QModelIndex()) const override { return m_rows; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 8; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        // Row 3, column 2 gives 3 * 8 + 2 = 26, the text "1a". The mask makes the values repeat
        // every 4096 cells, or 512 rows, so hits are spread over the whole table. Nothing is
        // changed here, so several threads may read at once.
        return QString::number((index.row() * 8 + index.column()) & 0xFFF, 16);
    }

private:
    int m_rows;
};

TEST(SearchWalks, TheTeamFindsTheSameHitsOverManyRuns)
{
    const CountingModel model(40000);   // 320,000 cells: many runs for every member of the team
    const SEARCH_OPTION options[] = {option(kOpValue, 1 | kSingleColumn, "1A|2B"),
                                     option(kOpInclude, kPlainIgnore | kSingleColumn, "Ff"),
                                     option(kOpInclude, kPlainIgnore | kAnd, "fe,ff")};
    struct Start
    {
        bool upward;
        qint64 row;
        int column;
    };
    // From the top, the middle and next to either end; a start past the last hit finds none.
    const Start starts[] = {{false, 0, 0}, {false, 20000, 3}, {true, 20000, 3}, {true, 39999, 7},
                            {false, 39999, 5}, {true, 0, 0}};
    for (const SEARCH_OPTION &o : options) {
        const Hits all = walk(model, o, false);
        // Makes sure that the comparisons mean something: two empty lists would be equal as well.
        ASSERT_GT(all.size(), 100u) << o.text;
        EXPECT_EQ(walk(model, o, true), all) << o.text;
        // From (39999, 5) downward the value search finds nothing, but the two text searches still
        // have a hit, as the last two cells hold 1fe and 1ff. Upward from (0, 0) no cell is left
        // for any of them.
        for (const Start &s : starts)
            EXPECT_EQ(walk(model, o, true, false, s.upward, s.row, s.column),
                      walk(model, o, false, false, s.upward, s.row, s.column))
                << o.text << " from " << s.row << "," << s.column << (s.upward ? " upward" : " downward");
    }
}

// Processes that keep every processor busy, ended by their own ids when the test ends.
struct BusyLoops
{
    BusyLoops()
    {
        // One loop for each processor, and at least one whatever idealThreadCount returns. start
        // does not wait for the process, so Running tells when they are really up.
        for (int i = 0; i < qMax(1, QThread::idealThreadCount()); ++i) {
            auto p = std::make_unique<QProcess>();
            // The program yes prints without end. The null device takes the output, which QProcess
            // would otherwise collect in memory.
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(QStringLiteral("yes"), QStringList());
            loops.push_back(std::move(p));
        }
    }
    ~BusyLoops()
    {
        for (auto &p : loops) {
            p->kill();
            // kill only asks for the end. Waiting without a time limit makes sure that no loop
            // outlives the test.
            p->waitForFinished(-1);
        }
    }
    int Running() const
    {
        int n = 0;
        for (const auto &p : loops)
            n += p->state() == QProcess::Running;
        return n;
    }
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> loops;
};

TEST(SearchWalks, TheTeamFinishesWhileOtherProcessesHoldEveryProcessor)
{
    const CountingModel model(100000);
    const SEARCH_OPTION o = option(kOpValue, 1 | kSingleColumn, "1A|2B");
    // Computed before the loops start, so that the reference walk is not slowed by them.
    const Hits expected = walk(model, o, false);
    BusyLoops busy;
    ASSERT_TRUE(WaitUntil([&] { return busy.Running() == int(busy.loops.size()); }))
        << "waited for the busy loops to start; " << busy.Running() << " running";

    std::atomic<uint8_t> stop{0};
    AdvSearchThread worker(&stop, &model, 0, 0, true);
    QList<SEARCH_HIT> results;
    worker.SetSearchOption(o, false, &results);
    std::atomic<bool> done{false};
    // The walk runs on a thread of its own, so that this one can give up waiting and stop it
    // instead of hanging with it.
    std::thread team([&] {
        worker.Walk(true);
        done.store(true);
    });
    const bool finished = WaitUntil([&] { return done.load(); });
    if (!finished)
        stop.store(1);   // let the walk end before the test's objects go
    // Joined before the ASSERT, which may leave the function: destroying a std::thread that is
    // still joinable ends the program. The join also makes it sound to read results here.
    team.join();
    ASSERT_TRUE(finished) << "waited for the team walk beside " << busy.loops.size() << " busy loops; row "
                          << worker.GetCurrentRow() << " of 100000";
    Hits got;
    for (const SEARCH_HIT &h : results)
        got.emplace_back(h.row, h.column);
    EXPECT_EQ(got, expected);
}

TEST(SearchCondition, TermsAndAlternatives)
{
    // Ignoring case stores the terms in lower case. The parts become a chain through allNext: "a",
    // then a condition that always holds for the empty part, then "b".
    const SEARCH_COND a = SEARCH_COND_CREATE_HELPER::CreateSearchCond(option(kOpInclude, kPlainIgnore | kAnd, "A,,B"));
    EXPECT_EQ(a.term, "a");
    ASSERT_TRUE(a.allNext);
    EXPECT_EQ(a.allNext->op, kOpAlways);
    ASSERT_TRUE(a.allNext->allNext);
    EXPECT_EQ(a.allNext->allNext->term, "b");
    EXPECT_FALSE(a.anyNext);
    // Alternatives for the same cell are chained through anyAlt, not through the links to the next
    // columns. Blanks around a number are skipped.
    const SEARCH_COND v = SEARCH_COND_CREATE_HELPER::CreateSearchCond(option(kOpValue, 1, " 1A | 2B |"));
    EXPECT_EQ(v.low, 0x1A);
    ASSERT_TRUE(v.anyAlt);
    EXPECT_EQ(v.anyAlt->low, 0x2B);
    ASSERT_TRUE(v.anyAlt->anyAlt);
    EXPECT_EQ(v.anyAlt->anyAlt->low, 0);   // an empty part
    // The text has 17 digits, one more than 64 bits can hold, so the leading 1 is shifted out and
    // the last 16 digits remain.
    EXPECT_EQ(LeadingHexValue(" 123456789ABCDEF01 "), 0x23456789ABCDEF01ULL);
    EXPECT_EQ(LeadingHexValue("0x15"), 0u);
}

// ---- The handler ----------------------------------------------------------------------------

namespace {

// Runs the handler, its worker and a real search bar over a table of 7 rows and 2 columns. The
// hits are (2, 1) and (5, 0), in downward order numbers 1 and 2, and the tests choose their start
// cells around them.
class SearchHandler : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        model = table({{"-", "-"}, {"-", "-"}, {"-", "hit"}, {"-", "-"}, {"-", "-"}, {"hit", "-"}, {"-", "-"}});
        handler = std::make_unique<AdvSearchHandler>(nullptr);
        bar.reset(handler->CreateSearchWidget(nullptr));
        handler->SetSearchModel(model.get(), true);
        // Written straight into the handler's own record, so no typing in the bar is needed before
        // a search.
        handler->Options() = option(kOpWhole, kPlainIgnore | kSingleColumn, "hit");
    }
    void TearDown() override
    {
        // The handler goes first because its destruction waits for a running worker, which still
        // reads the model. The model is a member and lives until the fixture itself is destroyed.
        handler.reset();
        bar.reset();
        ShellFolderTest::TearDown();
    }

    // Starts a search and waits for its end; whether a worker ran.
    bool search(bool upward, qint64 row, int col)
    {
        // The spy has to exist before StartSearch: an answer from the cache sends the signal
        // during the call. For the same reason wait is used only if a worker runs, as it waits for
        // a further signal. Either way exactly one signal must arrive.
        QSignalSpy finished(handler.get(), &AdvSearchHandler::sig_SearchFinished);
        handler->StartSearch(upward, row, col);
        const bool ran = handler->IsSearching();
        if (ran) {
            EXPECT_TRUE(finished.wait(jx::test::HangBound()));
        }
        EXPECT_EQ(finished.size(), 1);
        return ran;
    }
    std::pair<qint64, int> hit()
    {
        // Values that no hit can have, so that a lookup that writes nothing shows up in the
        // comparison.
        qint64 r = -1;
        int c = -1;
        EXPECT_TRUE(handler->GetSearchHit(&r, &c));
        return {r, c};
    }
    QString fieldStyle() const { return bar->findChild<QLineEdit *>("edText1")->styleSheet(); }
    QString indexText() const { return bar->findChild<QSpinBox *>("spSearchIndex")->text(); }

    std::unique_ptr<TextTableModel> model;
    std::unique_ptr<AdvSearchHandler> handler;
    std::unique_ptr<AdvSearchWidget> bar;
};

// The same style as the bar's normal look, so a hit after a miss also has to clear the red
// background.
const char kFound[] = "QLineEdit:focus{ background: rgb(0, 255, 255); }";
const char kNotFound[] = "QLineEdit { background: rgb(255, 128, 128); }";

} // namespace

TEST_F(SearchHandler, CollectAllStepsThroughItsCacheInBothWalks)
{
    for (int multicore : {0, 1}) {
        ASSERT_TRUE(SetEnvSettingValue(15, multicore));
        // The separator has no effect on a single-column search, but it changes the record.
        // Without that the second round would be answered from the first round's cache and its
        // walk would not run.
        handler->Options().separator = uint8_t(multicore ? 44 : 59);   // new options: a new search
        EXPECT_TRUE(search(false, 3, 0)) << multicore;
        // Downward from (3, 0) the next hit is (5, 0), the second of two.
        EXPECT_EQ(hit(), std::make_pair(qint64(5), 0));
        EXPECT_EQ(indexText(), "2 / 2");
        EXPECT_EQ(fieldStyle(), kFound);

        EXPECT_FALSE(search(false, 5, 0)) << multicore;   // the cache: no worker
        // No hit follows (5, 0). The handler keeps the last one, and only the colour of the field
        // tells that the step failed.
        EXPECT_EQ(hit(), std::make_pair(qint64(5), 0));
        EXPECT_EQ(fieldStyle(), kNotFound);

        EXPECT_FALSE(search(true, 3, 0)) << multicore;
        // Upward from (3, 0) the nearest hit is (2, 1), again taken from the cache although the
        // direction has changed.
        EXPECT_EQ(hit(), std::make_pair(qint64(2), 1));
        EXPECT_EQ(indexText(), "1 / 2");
        EXPECT_EQ(fieldStyle(), kFound);
    }
}

TEST_F(SearchHandler, ChangedOptionsSearchAgain)
{
    EXPECT_TRUE(search(false, 0, 0));
    EXPECT_FALSE(search(false, 0, 0));
    std::strcpy(handler->Options().text, "HIT");   // ignore case: the same hits, but new options
    EXPECT_TRUE(search(false, 0, 0));
    EXPECT_EQ(handler->Hits().size(), 2);
    qint64 r = 0;
    int c = 0;
    EXPECT_TRUE(handler->GetSearchHitAt(1, &r, &c));
    EXPECT_EQ(r, 5);
    // There are two hits, so 2 and -1 are both outside the list. The call returns false and leaves
    // the outputs alone, which is why r is still 5 below.
    EXPECT_FALSE(handler->GetSearchHitAt(2, &r, &c));
    EXPECT_FALSE(handler->GetSearchHitAt(-1, &r, &c));
    EXPECT_EQ(r, 5);
}

TEST_F(SearchHandler, SingleHitModeSearchesEveryTime)
{
    // false turns collect-all off, so there is no list to step through and each search below needs
    // a worker.
    handler->SetSearchModel(model.get(), false);
    EXPECT_TRUE(search(false, 0, 0));
    EXPECT_EQ(hit(), std::make_pair(qint64(2), 1));
    EXPECT_TRUE(search(false, 2, 1));
    EXPECT_EQ(hit(), std::make_pair(qint64(5), 0));
    EXPECT_TRUE(search(false, 5, 0));
    // Unlike collect-all, which stays on its last hit, a single-hit search that finds nothing
    // leaves no hit to return.
    EXPECT_FALSE(handler->GetSearchHit(nullptr, nullptr));
    EXPECT_EQ(fieldStyle(), kNotFound);
}

namespace {

// A large table whose first read waits for the test, so that a search is sure to be running.
class GateModel : public TextTableModel
{
public:
    // A million cells, so that a stopped search can be told from a finished one by the number of
    // reads.
    GateModel() : TextTableModel(20000, 50) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        // exchange lets exactly one reader take the gate, even if several threads arrive together.
        // That reader reports through entered and then blocks until the test releases go; later
        // reads pass straight through.
        if (first.exchange(false)) {
            entered.release();
            go.acquire();
        }
        ++reads;
        return TextTableModel::data(index, role);
    }
    mutable std::atomic<bool> first{true};
    mutable QSemaphore entered, go;
    mutable std::atomic<int> reads{0};
};

} // namespace

TEST_F(SearchHandler, DestroyingTheHandlerStopsAndWaitsForTheWorker)
{
    GateModel gate;
    handler->SetSearchModel(&gate, true);
    handler->StartSearch(false, 0, 0);
    ASSERT_TRUE(handler->IsSearching());
    // Returns once the worker is inside its first read, so the handler is destroyed during a
    // search and not before it.
    gate.entered.acquire();
    // The gate has to open before the reset. The worker would otherwise stay blocked in data while
    // the handler waits for it.
    gate.go.release();
    handler.reset();   // must stop the worker and wait for it
    const int reads = gate.reads;
    QCoreApplication::processEvents();
    // An unchanged count after the queued events shows that no thread is still reading the model.
    EXPECT_EQ(gate.reads, reads);
    EXPECT_LT(reads, 20000 * 50);   // it was stopped, not finished
}

TEST_F(SearchHandler, ProgressShowsTheRowBeingSearched)
{
    GateModel gate;
    handler->SetSearchModel(&gate, true);
    handler->StartSearch(false, 0, 0);
    gate.entered.acquire();   // the worker stands at row 0
    // The timer's slot is called by hand, so the test does not depend on when the timer fires.
    handler->on_ProgressTimer();
    auto *progress = bar->findChild<QProgressBar *>("pbProgress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->format(), "Searching...0/20000");
    // The stop is requested while the worker is still held in its first read, so the search cannot
    // run to its end before the request is made.
    handler->on_ForceStopSearch();
    gate.go.release();
    QSignalSpy finished(handler.get(), &AdvSearchHandler::sig_SearchFinished);
    EXPECT_TRUE(finished.wait(jx::test::HangBound()));
    EXPECT_FALSE(handler->IsSearching());
}
