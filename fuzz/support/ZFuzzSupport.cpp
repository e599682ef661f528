/*
 * Sets up the process a fuzz target runs in and supplies the helpers its checks and seeds share.
 * LLVMFuzzerInitialize fills the environment, makes the temporary directory and creates the
 * application, in that order, then either returns to the fuzzing or writes the seeds and exits.
 * The directory is a single static object, made by the first call that asks for it. Failures in
 * making it or in writing a file end in Fail, which does not return.
 */
#include "support/ZFuzzSupport.h"

#include "platform/ZPlatform.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace ZFuzz {

namespace {

// The process's temporary library directory; removed when the process exits.
QTemporaryDir& TemporaryLibraryDirectory()
{
    static QTemporaryDir s_hDirectory(QDir::tempPath() + QStringLiteral("/zm-fuzz-XXXXXX"));
    return s_hDirectory;
}

} // namespace

void ZSeedWriter::Add(const QByteArray& p_hInput) const
{
    // The name depends on the content alone, so a seed added twice lands in one file instead of
    // two.
    const QString sName = QString::fromLatin1(QCryptographicHash::hash(p_hInput, QCryptographicHash::Sha1).toHex());
    WriteFile(m_sDirectory + QLatin1Char('/') + sName, p_hInput);
}

void Fail(const char* p_szCondition, const char* p_szFile, int p_nLine)
{
    std::fprintf(stderr, "\n*** property broken: %s (%s:%d)\n", p_szCondition, p_szFile, p_nLine);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

QByteArray Bytes(const uint8_t* p_pData, size_t p_nSize)
{
    return QByteArray(reinterpret_cast<const char*>(p_pData), static_cast<qsizetype>(p_nSize));
}

QString CodeUnits(const QByteArray& p_hBytes)
{
    QString sText(p_hBytes.size() / 2, Qt::Uninitialized);
    // The uchar casts keep a byte of 0x80 or more from widening to a negative number whose sign
    // bits would fill the high half. The bytes 3D D8 give 0xD83D, one half of a pair, kept as it
    // is.
    for (qsizetype i = 0; i < sText.size(); ++i)
        sText[i] = QChar(static_cast<char16_t>(static_cast<uchar>(p_hBytes[2 * i]) |
                                               (static_cast<uchar>(p_hBytes[2 * i + 1]) << 8)));
    return sText;
}

QByteArray CodeUnitBytes(const QString& p_sText)
{
    QByteArray hBytes;
    hBytes.reserve(p_sText.size() * 2);
    for (const QChar c : p_sText) {
        hBytes.append(static_cast<char>(c.unicode() & 0xff));
        hBytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return hBytes;
}

QString Escaped(const QString& p_sText)
{
    QString sOut;
    for (const QChar c : p_sText)
        sOut += (c.unicode() >= 0x20 && c.unicode() < 0x7f) ? QString(c)
                                                            : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return sOut;
}

QString LibraryDirectory()
{
    return TemporaryLibraryDirectory().path();
}

void WriteFile(const QString& p_sPath, const QByteArray& p_hBytes)
{
    if (!QDir().mkpath(QFileInfo(p_sPath).path()))
        Fail("the folder of a fuzz file can be created", __FILE__, __LINE__);
    QFile hFile(p_sPath);
    // A short write counts as a failure too, not just an error.
    if (!hFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || hFile.write(p_hBytes) != p_hBytes.size())
        Fail("a fuzz file can be written", __FILE__, __LINE__);
}

} // namespace ZFuzz

extern "C" int LLVMFuzzerInitialize(int* p_pArgc, char*** p_pArgv)
{
    // The platform is chosen while QApplication is constructed, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings about odd documents would drown libFuzzer's report.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    if (!ZFuzz::TemporaryLibraryDirectory().isValid())
        ZFuzz::Fail("a temporary library directory can be created", __FILE__, __LINE__);
    qputenv(ZPlatform::LibraryDirectoryOverrideVariable, ZFuzz::LibraryDirectory().toLocal8Bit());

    // One application for the whole run, as a host has.
    new QApplication(*p_pArgc, *p_pArgv); // never destroyed: Qt's own statics go first at exit

    const QString sSeeds = qEnvironmentVariable("ZM_FUZZ_WRITE_SEEDS");
    if (!sSeeds.isEmpty()) {
        QDir().mkpath(sSeeds);
        ZFuzzWriteSeeds(ZFuzz::ZSeedWriter(sSeeds));
        // exit still runs static destructors, so the temporary directory is removed on this path
        // as well.
        std::exit(0);
    }
    return 0;
}
