#pragma once
// The opcode table of Debian's sigrok atsha204a decoder, read from its source by Python (value ->
// name); empty when the decoder is not installed.

#include "testing/python/RunPython.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

inline const char *AtshaDecoderPath() { return "/usr/share/libsigrokdecode/decoders/atsha204a/pd.py"; }

inline std::map<int, std::string> AtshaOpcodes()
{
    std::map<int, std::string> names;
    if (!QFile::exists(AtshaDecoderPath()))
        return names;
    const jxtest::PythonRun p = jxtest::RunPython(
        {"-c", "import ast,sys\ntree=ast.parse(open(sys.argv[1]).read())\n"
               "for n in tree.body:\n"
               " if isinstance(n,ast.Assign) and getattr(n.targets[0],'id','')=='OPCODES':\n"
               "  for k,v in ast.literal_eval(n.value).items(): print(k, v)\n",
         AtshaDecoderPath()});
    for (const QString &line : QString::fromLatin1(p.out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList kv = line.split(' ');
        if (kv.size() == 2)
            names[kv[0].toInt()] = kv[1].toStdString();
    }
    return names;
}
