// The oscilloscope's catalogue of decoder plug-ins: the plug-in folder's decoders by display
// name, decoder name and file, with the decoders the oscilloscope offers listed apart. The scan
// and its "DecodeEnv.kzr" cache are the analyser's; this catalogue keeps its own lists.
#pragma once

#include "libs/scopecalc/ScopecalcApi.h"

#include <QString>
#include <QStringList>


class SCOPECALC_API LaDecodeInfoLoader
{
public:
    // folder: the application's data folder, where "DecodeEnv.kzr" lives; scans at once (an
    // empty folder scans nothing).
    explicit LaDecodeInfoLoader(const QString &folder = QString());
    LaDecodeInfoLoader(const LaDecodeInfoLoader &) = default;
    LaDecodeInfoLoader &operator=(const LaDecodeInfoLoader &) = default;
    ~LaDecodeInfoLoader() = default;

    void ScanAllDecodeDLL();

    // Parallel lists ordered by display name (valid while the catalogue lives).
    QStringList *GetDLLNameList() { return &m_listDll; }
    QStringList *GetDecodeNameList() { return &m_listDecode; }
    QStringList *GetDecodeDisplayNameLists() { return &m_listDisplay; }
    // Display names of the decoders the oscilloscope offers, ordered without regard to case.
    QStringList *GetDsoDecodeDisplayNameLists() { return &m_listDsoDisplay; }

    static QString ReadDecodeNameFromDLL(const QString &path);
    static QString ReadDisplayNameFromDLL(const QString &path);

    // The file of the first decoder named so exactly, else of the first such display name.
    QString GetDLLNameFromDecodeName(const QString &name) const;
    // Index by decoder name, else display name, without regard to case; -1 when neither. An
    // empty catalogue looks the name up in a fresh one of folder.
    int GetDecodeIndexFromDecodeName(const QString &folder, const QString &name) const;
    QString GetDisplayNameFromDecodeName(const QString &folder, const QString &name) const;

    // True when the name is one of the oscilloscope's decoders, without regard to case.
    static bool IsDecodeValidInDSO(const QString &name);

private:
    QString m_strEnvFile;
    QString m_strFolder;
    QStringList m_listDisplay;
    QStringList m_listDsoDisplay;
    QStringList m_listDecode;
    QStringList m_listDll;
};
