// zm-charalist: lists the installed characters, and writes the character index for installers.
//
//     zm-charalist                                 list the characters of the plug-in directory
//     zm-charalist --write-index FILE NAME...      write FILE as a character index listing the
//                                                  module file names NAME in this display order
//
// The list shows the characters of "chara.zdx" in display order, then the modules of the
// directory that the index does not list (see ZCharaListing.h). The plug-in directory is the one
// the library uses:
// <library directory>/plugin/chara, where ZMESSAGELIB_LIBRARY_DIR overrides the library directory.
// Exit status: 0 when everything could be read, 1 when the index or a module could not, 2 for a
// wrong command line.

#include "ZCharaListing.h"

#include "platform/ZError.h"
#include "plugin/ZCharaIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {

QTextStream& Out()
{
    static QTextStream s_hOut(stdout);
    return s_hOut;
}

QTextStream& Err()
{
    static QTextStream s_hErr(stderr);
    return s_hErr;
}

int WriteIndex(const QString& p_sPath, const QStringList& p_hNames)
{
    QFile hFile(p_sPath);
    if (!hFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Err() << p_sPath << ": " << hFile.errorString() << Qt::endl;
        return 1;
    }
    try {
        for (qsizetype i = 0; i < p_hNames.size(); ++i) {
            ZCharaIndex hEntry;
            hEntry.m_sName = p_hNames[i];
            hEntry.m_nOrder = qint32(i);
            hEntry.WriteBytes(hFile);
        }
    } catch (const std::exception& e) {
        Err() << p_sPath << ": " << ZErrorMessage(e) << Qt::endl;
        return 1;
    }
    // The records sit in the file's buffer until now; a full disk only shows here.
    if (!hFile.flush()) {
        Err() << p_sPath << ": " << hFile.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList hArgs = app.arguments().mid(1);

    if (hArgs.isEmpty())
        return ZCharaListing::List(Out(), Err());
    if (hArgs.size() >= 2 && hArgs[0] == QLatin1String("--write-index"))
        return WriteIndex(hArgs[1], hArgs.mid(2));

    Err() << "usage: zm-charalist [--write-index FILE NAME...]" << Qt::endl;
    return 2;
}
