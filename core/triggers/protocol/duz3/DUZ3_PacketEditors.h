#pragma once
// The two DUZ3 packet field editors: DUZ3_TrigSVD for a packet on the SVD line, DUZ3_TrigSVT for
// one on the SVT line. Each works on a field record its condition editor owns: the user picks a
// packet type, which enables the entries of that type's fields, and types each field's digits
// (hexadecimal, binary or decimal, X for a don't-care digit). An entry is parsed into its field
// when editing finishes; a register offset the bus does not allow is reported and dropped to
// don't care.

#include "core/triggers/protocol/duz3/DUZ3_Fields.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class cEditValueChecker;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class DUZ3_PacketEditor : public QWidget
{
    Q_OBJECT

public:
    ~DUZ3_PacketEditor() override;

    // The list to the record's packet type, then every entry from its field.
    void Refresh();
    // Re-checks the register offset once the editor is built (the voltage type changed).
    void RecheckRegOffset();

    QGroupBox *gbPacket = nullptr;
    QComboBox *cbPacketTypes = nullptr;
    QLineEdit *leAddress = nullptr;
    QLineEdit *leMfg = nullptr;
    QLineEdit *leRegOfs = nullptr;

    cEditValueChecker *Checker() const { return m_checker.get(); }

public slots:
    void on_cbPacketTypes_currentIndexChanged(int index);
    void on_leRegOfs_editingFinished();

protected:
    struct Entry
    {
        QLineEdit *edit = nullptr;
        int bits = 0;        // 0: the width follows the packet type (EntryBits)
        bool watched = true; // by the checker
        std::function<void(uint32_t &value, uint32_t &mask)> get;
        std::function<void(uint32_t value, uint32_t mask)> set;
    };

    DUZ3_PacketEditor(int builtMode, QWidget *parent);
    // The form: title of the group, list texts, entries (label text and names), form size and
    // the row of the separating line.
    void BuildForm(const QString &objectName, const QString &title, const QStringList &types, QSize size,
                   int lineRow);
    QLineEdit *AddEntry(const QString &label, const char *labelName, const char *editName, Entry entry);
    void FinishConstruction();

    virtual int RecordPacketType() const = 0;
    virtual void SetRecordPacketType(int type) = 0;
    virtual bool RecordVoltType1() const = 0;
    virtual std::vector<QLineEdit *> EnabledEntries(int type) const = 0;
    virtual int EntryBits(const Entry &entry) const { return entry.bits; }
    virtual QString DontCareText(const Entry &entry) const;
    virtual void RegisterEntries();
    virtual QString RegOffsetErrorText() const = 0;

    void ParseEntry(QLineEdit *edit);
    Entry *Find(QLineEdit *edit);

    std::unique_ptr<cEditValueChecker> m_checker;
    std::vector<Entry> m_entries;
    int m_iMode = -1;
    const int m_iBuiltMode;
    bool m_fCheckingRegOfs = false;
    class QGridLayout *m_content = nullptr;
};

class DUZ3_TrigSVD : public DUZ3_PacketEditor
{
    Q_OBJECT

public:
    explicit DUZ3_TrigSVD(DUZ3_SVDFields *fields, QWidget *parent = nullptr);

    void SetVoltType1(bool type1);

    QLineEdit *leVID = nullptr;
    QLineEdit *lePSI = nullptr;
    QLineEdit *leDat = nullptr;
    QLineEdit *leRegType = nullptr;
    QLineEdit *leGCmd = nullptr;

public slots:
    void on_leAddress_editingFinished();
    void on_leVID_editingFinished();
    void on_lePSI_editingFinished();
    void on_leMfg_editingFinished();
    void on_leDat_editingFinished();
    void on_leRegType_editingFinished();
    void on_leGCmd_editingFinished();

protected:
    int RecordPacketType() const override { return m_fields->u8PacketType; }
    void SetRecordPacketType(int type) override { m_fields->u8PacketType = uint8_t(type); }
    bool RecordVoltType1() const override { return m_fields->u8VoltType1 != 0; }
    std::vector<QLineEdit *> EnabledEntries(int type) const override;
    QString RegOffsetErrorText() const override;

private:
    DUZ3_SVDFields *m_fields;
};

class DUZ3_TrigSVT : public DUZ3_PacketEditor
{
    Q_OBJECT

public:
    explicit DUZ3_TrigSVT(DUZ3_SVTFields *fields, QWidget *parent = nullptr);

    void SetVoltType1(bool type1);

    QLineEdit *leTeleRegIdx = nullptr;
    QLineEdit *leTeleDat = nullptr;
    QLineEdit *leRegDat = nullptr;
    QLineEdit *leAckResp = nullptr;

public slots:
    void on_leAddress_editingFinished();
    void on_leTeleRegIdx_editingFinished();
    void on_leTeleDat_editingFinished();
    void on_leMfg_editingFinished();
    void on_leRegDat_editingFinished();
    void on_leAckResp_editingFinished();

protected:
    int RecordPacketType() const override { return m_fields->u8PacketType; }
    void SetRecordPacketType(int type) override { m_fields->u8PacketType = uint8_t(type); }
    bool RecordVoltType1() const override { return m_fields->u8VoltType1 != 0; }
    std::vector<QLineEdit *> EnabledEntries(int type) const override;
    int EntryBits(const Entry &entry) const override;
    QString DontCareText(const Entry &entry) const override;
    void RegisterEntries() override;
    QString RegOffsetErrorText() const override;

private:
    DUZ3_SVTFields *m_fields;
};
