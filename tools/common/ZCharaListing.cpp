/*
 * Writes a table of character modules, first those in the index, then the remaining *.zpl files of
 * the plug-in directory. List sets up a TraceEcho before it calls the library, because failure
 * reasons are read back from the trace files. ListCharacter writes one row and then the trace
 * lines that arrived with it. A failed module makes the result 1 but does not stop the listing.
 */
#include "ZCharaListing.h"

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"
#include "plugin/ZCharaIndex.h"
#include "plugin/ZPluginManager.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {

// The library reports why a module can't be opened only in its trace; the tool keeps a private
// trace and shows whatever each step added to it.
class TraceEcho
{
public:
    // The temporary directory is removed with this object, so it has to outlive the library calls
    // being traced.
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
        // Each call reads all files again and skips the lines already returned: with 5 seen and 7
        // present, the last 2 are new. This relies on new lines coming last, in name order of the
        // files.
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
bool ListCharacter(QTextStream& p_hOut, QTextStream& p_hErr, const QString& p_sOrder, const QString& p_sFile, TraceEcho& p_hTrace)
{
    ZPluginManager hManager;
    QStringList hColumns{p_sOrder, p_sFile};
    bool bOk = hManager.OpenPlugin(p_sFile);
    if (bOk) {
        try {
            // Values join the row one by one, so if GetWidth throws, the name is already there and
            // the failure text takes the size column.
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
    p_hOut << hColumns.join(QLatin1Char('\t')) << Qt::endl;
    // Fetched for successful modules too, so that their lines are not shown under the next one.
    for (const QString& sLine : p_hTrace.NewLines())
        p_hErr << p_sFile << ": " << sLine << Qt::endl;
    return bOk;
}

} // namespace

int ZCharaListing::List(QTextStream& p_hOut, QTextStream& p_hErr)
{
    TraceEcho hTrace;
    const QString sDirectory = ZPlatform::PluginDirectory();
    p_hOut << "# " << sDirectory << Qt::endl;
    p_hOut << "order\tfile\tname\tsize\tfrom suffix\tto suffix" << Qt::endl;

    bool bOk = true;
    QSet<QString> hListed;
    const auto hIndex = ZPluginManager::GetCharaIndex();
    if (!hIndex) {
        for (const QString& sLine : hTrace.NewLines())
            p_hErr << "chara.zdx: " << sLine << Qt::endl;
        bOk = false;
    } else {
        for (const ZCharaIndex& hEntry : *hIndex) {
            hListed.insert(hEntry.m_sName);
            // The call stands before bOk; the other way round, one failure would skip the
            // remaining modules.
            bOk = ListCharacter(p_hOut, p_hErr, QString::number(hEntry.m_nOrder), hEntry.m_sName, hTrace) && bOk;
        }
    }

    const QStringList hModules = QDir(sDirectory).entryList({QStringLiteral("*.zpl")}, QDir::Files, QDir::Name);
    for (const QString& sFile : hModules) {
        // The comparison is case-sensitive, so a file whose case differs from its index entry is
        // listed here as well.
        if (!hListed.contains(sFile))
            bOk = ListCharacter(p_hOut, p_hErr, QStringLiteral("-"), sFile, hTrace) && bOk;
    }
    return bOk ? 0 : 1;
}
