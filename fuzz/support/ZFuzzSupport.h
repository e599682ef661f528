#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. Each target defines LLVMFuzzerTestOneInput and ZFuzzWriteSeeds;
// the support's LLVMFuzzerInitialize sets up the process once before the first input:
//   - the offscreen platform and one QApplication, for the targets that need widgets or fonts;
//   - a temporary library directory (ZMESSAGELIB_LIBRARY_DIR), so every file the library reads or
//     writes lies in a folder of the run's own, removed when the process ends;
//   - with ZM_FUZZ_WRITE_SEEDS=<dir>, the target's seed inputs, built with the library's own
//     writers, are written into <dir> and the process ends without fuzzing.
namespace ZFuzz {

// Collects the seed inputs of a target; each one becomes a file named after its hash.
class ZSeedWriter
{
public:
    explicit ZSeedWriter(const QString& p_sDirectory) : m_sDirectory(p_sDirectory) {}
    void Add(const QByteArray& p_hInput) const;

private:
    QString m_sDirectory;
};

// A broken property: prints what failed and where, then aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* p_szCondition, const char* p_szFile, int p_nLine);

QByteArray Bytes(const uint8_t* p_pData, size_t p_nSize);
// The bytes read as UTF-16LE code units, lone surrogates and all (an odd last byte is dropped).
QString CodeUnits(const QByteArray& p_hBytes);
// The text as UTF-16LE bytes, the inverse of CodeUnits.
QByteArray CodeUnitBytes(const QString& p_sText);

// The text with every code unit outside printable ASCII written as \uXXXX, for reports.
QString Escaped(const QString& p_sText);

// The run's temporary library directory.
QString LibraryDirectory();
// Writes p_hBytes to p_sPath, creating its folders; aborts when that fails.
void WriteFile(const QString& p_sPath, const QByteArray& p_hBytes);

// A small deterministic generator, for the choices a target derives from its input.
class ZRandom
{
public:
    explicit ZRandom(quint32 p_nSeed) : m_nState(p_nSeed ? p_nSeed : 0x9e3779b9u) {}
    quint32 Next()
    {
        m_nState ^= m_nState << 13;
        m_nState ^= m_nState >> 17;
        m_nState ^= m_nState << 5;
        return m_nState;
    }

private:
    quint32 m_nState;
};

} // namespace ZFuzz

#define ZFUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ZFuzz::Fail(#condition, __FILE__, __LINE__))

// Defined by each target: the seed inputs, written with the library's own writers.
void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds);
