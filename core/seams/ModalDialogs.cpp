#include "core/seams/ModalDialogs.h"

#include <QMessageBox>

#include <atomic>

ModalDialogs::~ModalDialogs() = default;

namespace {

class RealModalDialogs final : public ModalDialogs
{
public:
    int execMessageBox(QMessageBox &box) override { return box.exec(); }
};

RealModalDialogs g_real;
std::atomic<ModalDialogs *> g_installed{nullptr};

} // namespace

ModalDialogs &modalDialogs()
{
    ModalDialogs *installed = g_installed.load();
    return installed ? *installed : g_real;
}

void setModalDialogs(ModalDialogs *dialogs)
{
    g_installed.store(dialogs);
}
