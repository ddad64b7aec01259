/*
 * Supplies simple protocol modules for tests by filling rows of callbacks and registering them
 * under protocol ids. A create callback hangs columns, parameters, word decoder, statistics and
 * filter on the session, with a second set of tables where needed. The decode callback then feeds
 * capture words to the session's decoder, where each data word becomes one record at once, so a
 * test can predict the records from the words. Creation, decoding and tree resets are counted in
 * one global that all sessions share.
 */
#include "apps/mixscope/protocol/testing/TestModules.h"

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QString>

#include <cstring>

// Nothing in this code sets the counts back to zero, so a test has to do so itself or compare
// before and after.
TestModuleCounters g_testCounters;

bool TestParam::GetSummary(char *buffer, int size)
{
    std::strncpy(buffer, "test", size_t(size));
    return true;
}

int TestParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Too small a buffer gives 0 and leaves buffer and tag untouched. The tag needs room for 4
    // bytes, terminator included.
    if (size < 8)
        return 0;
    std::memset(buffer, 0x5A, 8);
    std::strcpy(tag, "TST");
    return 8;
}

bool TestFilter::RecordPasses(const PAReportRecord *record, int)
{
    // EmitRecord writes type 1 into cell 0, so with the filter on, a 1 in byte 8 passes all its
    // records and any other value hides them.
    return !IsEnabled() || record->m_cells[0].toUInt() == m_block[8];
}

void TestStat::ResetTree()
{
    // Clearing first keeps the tree at one root however often it is reset.
    ClearTree(m_tree);
    PAStatItem root;
    root.id = 0;
    root.SetName("Test Bus");
    m_tree.append(root);
    ++g_testCounters.resets;
}

namespace {

const CaptureWordField *layoutOf(TestFwData *r)
{
    // Static, so the returned pointer outlives the call; each thread has one array, refilled for
    // the object passed last.
    static thread_local CaptureWordField fields[4];
    // Top bit and width select the bits: the word 0x0ABC0155 gives byteField 0x55, flagField 1 and
    // wideField 0xABC.
    fields[0] = {&r->byteField, 7, 8, 0, 0};
    fields[1] = {&r->flagField, 8, 1, 0, 0};
    fields[2] = {&r->wideField, 27, 12, 0, 0};
    fields[3] = {};
    return fields;
}

} // namespace

TestFwData::TestFwData(PAProtocolSession *s) : cPAFWData(s) { SetWordLayout(layoutOf(this)); }

bool TestFwData::ParseWord()
{
    EmitRecord();
    return true;
}

void TestFwData::EmitRecord()
{
    PAReportRecord r;
    r.m_u64Time = Time();
    r.m_u8Flags = Trigger() ? PAReportRecord::kTriggerMark : 0;
    r.m_cells[0] = 1u; // record type
    r.m_cells[1] = byteField;
    r.m_cells[2] = flagField;
    r.m_cells[3] = wideField;
    // Must come before AddRecord: the count is then the index this record is about to get, 5 when
    // five are already stored.
    if (Trigger())
        AddTriggerMark(uint32_t(RecordCount()));
    AddRecord(r);
    ++Counter();
}

namespace {

const PAColumnDesc kColumns[] = {
    {1, 2, "Timestamp", 280, 0, {}}, {10, 9, "Type", 120, 0, {}}, {3, 4, "Data", 300, 1, {}}, {0, 0, "", 0, 0, {}}};
const PAColumnDesc kColumns2[] = {{1, 2, "Time", 200, 0, {}}, {2, 1, "Message", 400, 0, {}}, {0, 0, "", 0, 0, {}}};

void fillObjects(PAProtocolSession *s, uint32_t id)
{
    ++g_testCounters.created;
    g_testCounters.lastId = id;
    s->m_pColumns = std::make_unique<PAColumnTable>(kColumns);
    s->m_columnOrder = {3, 0, 2, 1};
    s->m_pParam = std::make_unique<TestParam>();
    // TestParam's constructor resets the block header, so the id goes in after it.
    PAParamBlock::Put<uint32_t>(s->m_pParam->Block(), PAParamBlock::kProtocolId, id);
    s->m_pFwData = std::make_unique<TestFwData>(s);
    s->m_pStat = std::make_unique<TestStat>(s);
    s->m_pFilter = std::make_unique<TestFilter>(s, 0);
}

int createOne(PAProtocolSession *s, uint32_t id)
{
    fillObjects(s, id);
    return 1;
}

int createTwo(PAProtocolSession *s, uint32_t id)
{
    fillObjects(s, id);
    s->m_pColumns2 = std::make_unique<PAColumnTable>(kColumns2);
    s->m_columnOrder2 = {2, 1, 0};
    s->m_pStat2 = std::make_unique<TestStat>(s);
    s->m_pFilter2 = std::make_unique<TestFilter>(s, 1);
    PASetColumnTable(s->m_pColumns.get(), 0);
    PASetColumnTable(s->m_pColumns2.get(), 1);
    return 2;
}

void preCreate(PAProtocolSession *) { ++g_testCounters.preCreated; }

// Phase 3 prepares the decoder and still reads the data of the same call; phase 0 flushes and
// ignores the data; other phases just read on. The result is the decoder's own counter, which
// EmitRecord raises by one per record.
int decode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    ++g_testCounters.decoded;
    cPAFWData *r = s->GetFwData();
    if (phase == 3)
        r->Prepare(length, false, 0, false);   // 32-bit trace words
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        return int(r->Counter());
    }
    if (!r->SetSource(data, length))
        return int(r->Counter());
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// Each call allocates a new array and hands it to the caller, who has to release it with delete[].
int fwConfig(PAProtocolSession *, uint8_t **block)
{
    *block = new uint8_t[4]{1, 2, 3, 4};
    return 4;
}

class TestSetPage : public cCommonSetDlg
{
public:
    void SettingOK() override {}
    void SettingDefault() override {}
};

class TestFilterPage : public cCommonFilterDlg
{
public:
    void FilterApply() override {}
    void FilterClear() override {}
    void FilterUpdate2UI() override {}
};

cCommonSetDlg *settingPage(PAProtocolSession *) { return new TestSetPage; }
cCommonFilterDlg *filterPage(PAProtocolSession *, int) { return new TestFilterPage; }
QString typeName(PAProtocolSession *, int type) { return QStringLiteral("type %1").arg(type); }

// Two-table rows pick the object of the requested table.
PAStatList *statOfTable(PAProtocolSession *s, int table)
{
    cProtocolStat *st = table == 1 ? s->m_pStat2.get() : s->m_pStat.get();
    return st ? st->Tree() : nullptr;
}
int filterBlockOfTable(PAProtocolSession *s, uint8_t *buffer, int size, int table)
{
    cProtocolFilter *f = table == 1 ? s->m_pFilter2.get() : s->m_pFilter.get();
    return f ? f->SaveBlock(buffer, size) : 0;
}

void cellText(PAProtocolSession *, jXListBase<PAReportRecord> *, uint32_t number, const QByteArray &,
              const QModelIndex &, QString &out)
{
    out = QStringLiteral("cell %1").arg(number);
}
QString adjust(PAProtocolSession *, const QString &t) { return t + QStringLiteral("!"); }
bool chart(PAProtocolSession *, QObject *) { return true; }
uint32_t pcap(PAProtocolSession *) { return 2; }
bool link(PAProtocolSession *, const QString &, QTextBrowser *) { return true; }

PAProtocolOps rowFor(uint32_t id, bool twoTables)
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = twoTables ? &createTwo : &createOne;
    ops.PreCreateProtocol = &preCreate;
    ops.RunProtocolDecode = &decode;
    ops.GetFwConfig = &fwConfig;
    ops.CreateSettingWidget = &settingPage;
    ops.CreateFilterWidget = &filterPage;
    ops.GetRecordTypeName = &typeName;
    if (twoTables) {
        ops.GetStatData = &statOfTable;
        ops.GetFilterBlock = &filterBlockOfTable;
    }
    // An id outside the fixed table gives -1, and its row then gets none of the optional slots.
    const int i = [id] {
        for (int k = 0; k < kPAProtocolCount; ++k)
            if (PAProtocolFixedEntry(k).id == id)
                return k;
        return -1;
    }();
    const uint32_t listed = i >= 0 ? PAProtocolFixedEntry(i).optionalSlots : 0;
    if (listed & PASlotGetCellText)
        ops.GetCellText = &cellText;
    if (listed & PASlotAdjustCellText)
        ops.AdjustCellText = &adjust;
    if (listed & PASlotAttachChart)
        ops.AttachChart = &chart;
    if (listed & PASlotGetCapabilities)
        ops.GetCapabilities = &pcap;
    if (listed & PASlotHandleDetailLink)
        ops.HandleDetailLink = &link;
    return ops;
}

// RegisterAllTestModules relies on this list: an id left out of it gets the single-table row.
bool twoTableId(uint32_t id) { return id == 68158840 || id == 68158890 || id == 68158990; }

} // namespace

bool RegisterTestModule(uint32_t id) { return PARegisterProtocolModule(id, rowFor(id, false)); }

bool RegisterTwoTableModule(uint32_t id) { return PARegisterProtocolModule(id, rowFor(id, true)); }

void RegisterAllTestModules()
{
    for (int k = 0; k < kPAProtocolCount; ++k) {
        const uint32_t id = PAProtocolFixedEntry(k).id;
        PARegisterProtocolModule(id, rowFor(id, twoTableId(id)));
    }
}

// Walks the fixed table, so it also removes rows registered singly under those ids.
void UnregisterAllTestModules()
{
    for (int k = 0; k < kPAProtocolCount; ++k)
        PAUnregisterProtocolModule(PAProtocolFixedEntry(k).id);
}
