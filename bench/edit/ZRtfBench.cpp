// Reading and writing RTF text of a message body, in MB/s of RTF text, at sizes from 64 KB to
// 4 MB so that a person can see that the time grows linearly with the size.
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A document of about p_nBytes bytes of RTF: paragraphs of mixed Latin and Japanese text with
// a change of format every p_nWords words (a styled mail changes format about once a sentence).
void FillDocument(QTextDocument& p_hDocument, qsizetype p_nBytes, int p_nWords)
{
    QTextCursor hCursor(&p_hDocument);
    const QString aWords[] = {QStringLiteral("Message "), QStringLiteral("本文の"), QStringLiteral("text {with} "),
                              QStringLiteral("添付ファイル "), QStringLiteral("and\ttabs ")};
    QTextCharFormat aFormats[4];
    aFormats[1].setFontWeight(QFont::Bold);
    aFormats[2].setFontItalic(true);
    aFormats[2].setForeground(QColor(200, 0, 0));
    aFormats[3].setFontPointSize(14);
    aFormats[3].setFontUnderline(true);
    int n = 0;
    while (ZRtfWriter::Write(p_hDocument).size() < p_nBytes) {
        for (int i = 0; i < 200; ++i, ++n) {
            hCursor.insertText(aWords[n % 5], aFormats[(n / p_nWords) % 4]);
            if (n % 40 == 39)
                hCursor.insertBlock();
        }
    }
}

void BM_ReadRtf(benchmark::State& p_hState)
{
    QTextDocument hSource;
    FillDocument(hSource, p_hState.range(0), int(p_hState.range(1)));
    const QString sRtf = ZRtfWriter::Write(hSource);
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
        for (const int nSize : {64 << 10, 256 << 10, 1 << 20, 4 << 20})
            p_hBench->Args({nSize, nWords});
    p_hBench->ArgNames({"bytes", "words_per_format"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadRtf)->Apply(Sizes);
BENCHMARK(BM_WriteRtf)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication hApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
