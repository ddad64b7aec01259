// The Trigger page of the MIPI two-wire buses (RFFE, SPMI): the command type of the frame to
// trigger on, bit-pattern entries for the slave address, two register address fields and the
// data bytes, and a fixed data offset or any. A value checker watches the entries; each of its
// reports sets or clears the entry's error bit (first register field, second register field,
// slave address, then the data bytes in order) and goes out as sig_Valid with all the bits. The
// form is one shape for both buses: each gives its names, sizes and texts (marked in its own
// translation context) and keeps its own rules for the fields.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <QComboBox>
#include <QString>

#include <cstdint>
#include <memory>

class cEditValueChecker;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// The form's widgets, as the bus's form object holds them.
struct EvMipiTriggerForm
{
    static constexpr int kMaxDataBytes = 16;

    // How a bus lays the form out.
    struct Shape
    {
        const char *objectName;
        int width, height;
        // The rows of the two register fields below the slave address: row, label and entry names.
        struct Row
        {
            const char *row, *label, *edit;
        };
        Row registers[2];
        // The data entries, in grids of four rows side by side.
        int dataBytes;
        // The command list only as high as its text.
        bool fixedTypeHeight = false;
        // Layout names (null: unnamed): the command rows' column, the data box's column, the row
        // of data grids and each grid.
        const char *sequenceLayout = nullptr, *dataLayout = nullptr, *gridsLayout = nullptr;
        const char *const *gridNames = nullptr;
        // The fixed-offset choice on a row widget of this name; null: on a layout in the data box.
        const char *fixedOffsetRow = nullptr;
        // Each grid but the last: its horizontal spacing and the gap after it (-1, 0: none).
        int gridSpacing = -1, gridGap = 0;
    };
    // The texts, translated in the bus page's context; data is the data entries' label with %1
    // for the byte's number from 1.
    struct Texts
    {
        QString form, sequence, type, slave, registers[2], data, anyOffset, fixedOffset, bytes, dataByte;
    };

    QComboBox *cbCmdType = nullptr;
    QWidget *wdSlaveAddr = nullptr;
    QLabel *lbSlaveAddr = nullptr;
    QLineEdit *leSlaveAddr = nullptr;
    QWidget *wdRegister[2] = {};
    QLabel *lbRegister[2] = {};
    QLineEdit *leRegister[2] = {};
    QRadioButton *raAnyOffset = nullptr, *raFixedOffset = nullptr;
    QWidget *wdFixedOffset = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffsetUnit = nullptr;
    QLabel *lbData[kMaxDataBytes] = {};
    QLineEdit *leData[kMaxDataBytes] = {};
    int dataBytes = 0;

    void build(QWidget *page, const Shape &shape, const Texts &texts);

    // The data entries the bus carries, in order.
    struct Entries
    {
        QLineEdit *const *first, *const *last;
        QLineEdit *const *begin() const { return first; }
        QLineEdit *const *end() const { return last; }
    };
    Entries dataEntries() const { return {leData, leData + dataBytes}; }
};

class EvMipiTriggerPage : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    ~EvMipiTriggerPage() override;

    // One bit per entry while the checker finds it invalid, in the order above.
    uint32_t errorBits() const { return m_errorBits; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_EditValueErr(QObject *edit, bool error);

protected:
    // The checker reports to on_EditValueErr from the start.
    EvMipiTriggerPage(VirtualEVStruct *data, QWidget *parent);
    // The form set up: its entries watched for the error bits, the slots bound by name, then the
    // command list filled from the bus's table (the first row "Any Command" with item data -1,
    // each other row with its code), which selects the first row.
    template <class Row>
    void startForm(const EvMipiTriggerForm *form, const Row *rows, int count)
    {
        m_form = form;
        QMetaObject::connectSlotsByName(this);
        for (int i = 0; i < count; ++i)
            form->cbCmdType->addItem(QLatin1String(rows[i].name), i == 0 ? -1 : int(rows[i].code));
    }

    // The defaults after the bus's address entries: every data entry "XXh", "Any Offset" with the
    // offset 0 and disabled (its unit too), the first command; then the checker judges them all.
    void setDataDefaults();

    std::unique_ptr<cEditValueChecker> m_checker;

private:
    const EvMipiTriggerForm *m_form = nullptr;
    uint32_t m_errorBits = 0;
};
