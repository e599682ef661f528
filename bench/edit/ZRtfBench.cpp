// Reading and writing RTF text of a message body, in MB/s of RTF text, at sizes from 64 KB to
// 16 MB, so that a person can see how the time per MB holds as the size grows. Reading is
// measured on three shapes of the same text: Japanese written as \uN with a "?" fallback (what
// this library writes), as code page 932 bytes \'hh (what most RTF writers write), and mixed:
// every other Japanese run as \'hh bytes in a double-byte run with an associated font
// ({\dbch\af0 ...}), as word processors write Japanese beside Latin text.
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
#include "platform/ZCodePage.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

enum class Shape { Unicode, Bytes, Mixed };

// One chunk of 200 words of mixed Latin and Japanese text with a change of format every
// p_nWords words (a styled mail changes format about once a sentence), continuing at word p_n.
void AppendChunk(QTextCursor& p_hCursor, int& p_n, int p_nWords)
{
    static const QString aWords[] = {QStringLiteral("Message "), QStringLiteral("本文の"), QStringLiteral("text {with} "),
                                     QStringLiteral("添付ファイル "), QStringLiteral("and\ttabs ")};
    static const auto aFormats = [] {
        std::array<QTextCharFormat, 4> aResult;
        aResult[1].setFontWeight(QFont::Bold);
        aResult[2].setFontItalic(true);
        aResult[2].setForeground(QColor(200, 0, 0));
        aResult[3].setFontPointSize(14);
        aResult[3].setFontUnderline(true);
        return aResult;
    }();
    for (int i = 0; i < 200; ++i, ++p_n) {
        p_hCursor.insertText(aWords[p_n % 5], aFormats[(p_n / p_nWords) % 4]);
        if (p_n % 40 == 39)
            p_hCursor.insertBlock();
    }
}

// A document whose RTF is about p_nBytes long.
void FillDocument(QTextDocument& p_hDocument, qsizetype p_nBytes, int p_nWords)
{
    QTextCursor hCursor(&p_hDocument);
    // One edit block: a cursor outside one lays out each paragraph again after every insert.
    hCursor.beginEditBlock();
    int n = 0;
    const int nProbe = 20;
    for (int i = 0; i < nProbe; ++i)
        AppendChunk(hCursor, n, p_nWords);
    const qsizetype nPerChunk = ZRtfWriter::Write(p_hDocument).size() / nProbe;
    for (qsizetype nChunks = nProbe; nChunks * nPerChunk < p_nBytes; ++nChunks)
        AppendChunk(hCursor, n, p_nWords);
    hCursor.endEditBlock();
}

// Code page 932 bytes of p_sText as \'hh escapes.
QString BytesOf(const QString& p_sText)
{
    QString sOut;
    for (const char c : ZCodePage::ToCp932(p_sText))
        sOut += QStringLiteral("\\'%1").arg(uint(static_cast<unsigned char>(c)), 2, 16, QLatin1Char('0'));
    return sOut;
}

// p_sText as \uN? escapes.
QString UnicodeOf(const QString& p_sText)
{
    QString sOut;
    for (const QChar c : p_sText)
        sOut += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
    return sOut;
}

// The writer's RTF with its \uN? runs rewritten in the shape asked for.
QString Reshaped(const QString& p_sRtf, Shape p_eShape)
{
    if (p_eShape == Shape::Unicode)
        return p_sRtf;
    const QStringView sRtf(p_sRtf);
    const auto UnicodeAt = [&](qsizetype p_n) {
        return sRtf.mid(p_n, 2) == QLatin1String("\\u") && p_n + 2 < sRtf.size()
            && (sRtf[p_n + 2].isDigit() || sRtf[p_n + 2] == u'-');
    };
    QString sOut;
    sOut.reserve(sRtf.size() * 3 / 2);
    int nRun = 0;
    qsizetype i = 0;
    while (i < sRtf.size()) {
        if (!UnicodeAt(i)) {
            sOut += sRtf[i++];
            continue;
        }
        QString sText;
        while (UnicodeAt(i)) {
            qsizetype j = i + 2;
            while (j < sRtf.size() && (sRtf[j].isDigit() || sRtf[j] == u'-'))
                ++j;
            sText += QChar(char16_t(sRtf.mid(i + 2, j - i - 2).toInt()));
            i = j + 1; // the "?" fallback
        }
        if (p_eShape == Shape::Bytes)
            sOut += BytesOf(sText);
        else if (nRun++ % 2 == 1)
            sOut += QStringLiteral("{\\dbch\\af0 ") + BytesOf(sText) + u'}';
        else
            sOut += UnicodeOf(sText);
    }
    return sOut;
}

void BM_ReadRtf(benchmark::State& p_hState, Shape p_eShape)
{
    QTextDocument hSource;
    FillDocument(hSource, p_hState.range(0), int(p_hState.range(1)));
    const QString sRtf = Reshaped(ZRtfWriter::Write(hSource), p_eShape);
    for (auto _ : p_hState) {
        // As the rich-text box loads a body: a new content keeps no undo history.
        auto hDocument = std::make_unique<QTextDocument>();
        hDocument->setUndoRedoEnabled(false);
        QTextCursor hCursor(hDocument.get());
        ZRtfReader::Read(sRtf, hCursor);
        benchmark::DoNotOptimize(hDocument->characterCount());
        // Throwing the document away is not part of reading it.
        p_hState.PauseTiming();
        hCursor = QTextCursor();
        hDocument.reset();
        p_hState.ResumeTiming();
    }
    p_hState.SetBytesProcessed(p_hState.iterations() * sRtf.size());
    // The cost of one MB, the figure that shows whether reading stays linear.
    p_hState.counters["ms_per_MB"] = benchmark::Counter(
        double(p_hState.iterations()) * double(sRtf.size()) / (1 << 20) / 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteRtf(benchmark::State& p_hState)
{
    QTextDocument hSource;
    FillDocument(hSource, p_hState.range(0), int(p_hState.range(1)));
    qsizetype nSize = 0;
    for (auto _ : p_hState) {
        const QString sRtf = ZRtfWriter::Write(hSource);
        nSize = sRtf.size();
        benchmark::DoNotOptimize(sRtf.constData());
    }
    p_hState.SetBytesProcessed(p_hState.iterations() * nSize);
}

// Arguments: RTF size in bytes, words per format change (10: a change about once a sentence;
// 3: densely styled text, for comparison).
void Sizes(benchmark::internal::Benchmark* p_hBench)
{
    for (const int nWords : {10, 3})
        for (const int nSize : {64 << 10, 256 << 10, 1 << 20, 4 << 20, 16 << 20})
            p_hBench->Args({nSize, nWords});
    p_hBench->ArgNames({"bytes", "words_per_format"})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_ReadRtf, unicode, Shape::Unicode)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ReadRtf, cp932_bytes, Shape::Bytes)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ReadRtf, mixed, Shape::Mixed)->Apply(Sizes);
BENCHMARK(BM_WriteRtf)->Apply(Sizes);

} // namespace
