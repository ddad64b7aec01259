#pragma once
// The destination address dialog of the MCTP-over-I3C settings: edits a copy of the settings
// dialog's working address list (address and device type per row) and gives it back on OK
// once the list passes its check.

#include "common/mctp/MctpAddressList.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// A typed address: hexadecimal digits, with or without "0x", blanks around them allowed; false
// for an empty text, any other character, or a value above 0x7F.
bool ParseMctpAddress(const QString &text, int *address);

class cJxMctpAddrDlg : public QDialog
{
    Q_OBJECT
public:
    // The caller's list is copied at once; OK copies the edited list back (when one was given).
    explicit cJxMctpAddrDlg(std::vector<mctp::MctpAddressEntry> *list, QWidget *parent = nullptr);

    QTreeWidget *List() const { return m_list; }
    QLineEdit *Address() const { return m_address; }
    QComboBox *Type() const { return m_type; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    const std::vector<mctp::MctpAddressEntry> &Entries() const { return m_entries; }

public slots:
    void OnAddUpdate();
    void OnRemove();
    void OnDefault();
    void accept() override;

private:
    void fillList();
    void onSelection();

    std::vector<mctp::MctpAddressEntry> *m_caller;
    std::vector<mctp::MctpAddressEntry> m_entries;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_address = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_default = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
