// zm-charalist: lists the installed characters, and writes the character index for installers.
//
//     zm-charalist                                 list the characters of the plug-in directory
//     zm-charalist --write-index FILE NAME...      write FILE as a character index listing the
//                                                  module file names NAME in this display order
//
// The list shows the characters of "chara.zdx" in display order, then the modules of the
// directory that the index does not list, one tab-separated line each: order (or "-"), file,
// display name, window size, sender and recipient suffixes. A module that can't be opened is
// listed with the trace lines that say why. The plug-in directory is the one the library uses:
// <library directory>/plugin/chara, where ZMESSAGELIB_LIBRARY_DIR overrides the library directory.
// Exit status: 0 when everything could be read, 1 when the index or a module could not, 2 for a
// wrong command line.

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"
#include "plugin/ZCharaIndex.h"
#include "plugin/ZPluginManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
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

// The library reports why a module can't be opened only in its trace; the tool keeps a private
// trace and shows whatever each step added to it.
class TraceEcho
{
public:
    TraceEcho()
    {
        ZTrace::SetTraceDirectory(m_hDir.path());
        ZTrace::SetTraceLogLevel(2);
    }

    // The trace lines written since the last call, without their time stamps.
    QStringList NewLines()
    {
        QStringList hAll;
        const QDir hDir(m_hDir.path());
        for (const QString& sFile : hDir.entryList({QStringLiteral("ZM*.log")}, QDir::Files, QDir::Name)) {
            QFile hFile(hDir.filePath(sFile));
            if (hFile.open(QIODevice::ReadOnly))
                hAll << ZCodePage::FromCp932(hFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        }
        QStringList hNew = hAll.mid(m_nSeen);
        m_nSeen = hAll.size();
        for (QString& sLine : hNew)
            sLine = sLine.section(QLatin1Char(','), 1);
        return hNew;
    }

private:
    QTemporaryDir m_hDir;
    qsizetype m_nSeen = 0;
};

// One line for one module; false when it can't be opened or read.
bool ListCharacter(const QString& p_sOrder, const QString& p_sFile, TraceEcho& p_hTrace)
{
    ZPluginManager hManager;
    QStringList hColumns{p_sOrder, p_sFile};
    bool bOk = hManager.OpenPlugin(p_sFile);
    if (bOk) {
        try {
            hColumns << hManager.GetName()
                     << QStringLiteral("%1x%2").arg(hManager.GetWidth()).arg(hManager.GetHeight())
                     << hManager.GetFromSuffix() << hManager.GetToSuffix();
        } catch (const std::exception& e) {
            hColumns << QStringLiteral("(failed: %1)").arg(ZErrorMessage(e));
            bOk = false;
        }
    } else {
        hColumns << QStringLiteral("(cannot be opened)");
    }
    Out() << hColumns.join(QLatin1Char('\t')) << Qt::endl;
    for (const QString& sLine : p_hTrace.NewLines())
        Err() << p_sFile << ": " << sLine << Qt::endl;
    return bOk;
}

int ListCharacters()
{
    TraceEcho hTrace;
    const QString sDirectory = ZPlatform::PluginDirectory();
    Out() << "# " << sDirectory << Qt::endl;
    Out() << "order\tfile\tname\tsize\tfrom suffix\tto suffix" << Qt::endl;

    bool bOk = true;
    QSet<QString> hListed;
    const auto hIndex = ZPluginManager::GetCharaIndex();
    if (!hIndex) {
        for (const QString& sLine : hTrace.NewLines())
            Err() << "chara.zdx: " << sLine << Qt::endl;
        bOk = false;
    } else {
        for (const ZCharaIndex& hEntry : *hIndex) {
            hListed.insert(hEntry.m_sName);
            bOk = ListCharacter(QString::number(hEntry.m_nOrder), hEntry.m_sName, hTrace) && bOk;
        }
    }

    const QStringList hModules = QDir(sDirectory).entryList({QStringLiteral("*.zpl")}, QDir::Files, QDir::Name);
    for (const QString& sFile : hModules) {
        if (!hListed.contains(sFile))
            bOk = ListCharacter(QStringLiteral("-"), sFile, hTrace) && bOk;
    }
    return bOk ? 0 : 1;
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
        return ListCharacters();
    if (hArgs.size() >= 2 && hArgs[0] == QLatin1String("--write-index"))
        return WriteIndex(hArgs[1], hArgs.mid(2));

    Err() << "usage: zm-charalist [--write-index FILE NAME...]" << Qt::endl;
    return 2;
}
