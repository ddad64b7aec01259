// A private copy of libacqlink.so (beside the stand-in firmware store) loaded by name, with the
// exports the logger tests call.
#pragma once

#include "libs/acqlink/acqlink.h"

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#define LOGGER_TEST_EXPORTS(X)                                                                     \
    X(paInit) X(paClose) X(paConnectDev) X(paSetDemoModel) X(paDisConnectDev) X(laLogInit) X(laLogClose) \
    X(laLogStart) X(laLogStop) X(laLogCancel) X(laLogGetInfo) X(laLogGetDiskInfo) X(laLogIsCorrupted) \
    X(laLogRepair) X(laLogRepairErrMsg) X(laLogReadFile) X(laLogReadHeader) X(laLogReadUserParam)     \
    X(laLogReadData) X(laLogSplitFile) X(laLogSplitFileInfo) X(laLogSplitFileRead) X(laLogSetSplitBaseSize) \
    X(dgInit) X(dgClose) X(dgFindDev) X(dgSelectDev) X(dgEnableDev) X(dgSendParam) X(dgSendPattern) X(dgRun) X(dgStop) X(DevFind)   \
    X(DevSelect) X(LoadCtrlA) X(SetFPGAMasterEnd) X(paDevGetModelInfo) X(paSetUSBSuspend) X(paSystemInfo) X(paDiagTest) X(paDevQueryCnt)

class LoggerLibrary
{
public:
    LoggerLibrary()
    {
        const QString to = dir_.path();
        if (!QFile::copy(QStringLiteral(JX_BUILD_DIR "/lib/libacqlink.so"), to + "/libacqlink.so"))
            return;
        QFile::copy(QStringLiteral(ACQLINK_STANDIN_STORE), to + "/libfwstore.so");
        handle_ = dlopen((to + "/libacqlink.so").toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            return;
#define LOGGER_TEST_RESOLVE(name) name = reinterpret_cast<decltype(&::name)>(dlsym(handle_, #name));
        LOGGER_TEST_EXPORTS(LOGGER_TEST_RESOLVE)
#undef LOGGER_TEST_RESOLVE
    }
    ~LoggerLibrary()
    {
        if (handle_) {
            if (paClose)
                paClose();
            dlclose(handle_);
        }
    }
    bool loaded() const { return handle_ != nullptr; }

#define LOGGER_TEST_POINTER(name) decltype(&::name) name = nullptr;
    LOGGER_TEST_EXPORTS(LOGGER_TEST_POINTER)
#undef LOGGER_TEST_POINTER

private:
    QTemporaryDir dir_;
    void *handle_ = nullptr;
};
