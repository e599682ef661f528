// The compose page's rich body at 1 MB of RTF: reading it back with GetBody (target: under
// 50 ms) and one keystroke in it, as the user types, with the toolbar following the caret and
// the box repainting (target: under 16 ms, one frame).
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About p_nBytes of RTF: paragraphs of Latin and Japanese text with a change of format about
// once a sentence.
QString RichBody(qsizetype p_nBytes)
{
    QString sRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 MS UI Gothic;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs18 ");
    const QString sParagraph = QStringLiteral(
        "The meeting {\\b moves to Thursday} at ten, {\\i room 4}. \\u26412?\\u26085?\\u12398?\\u36039?\\u26009? "
        "{\\cf1 please read it} before we meet, and {\\ul bring your notes}.\\par ");
    while (sRtf.size() < p_nBytes)
        sRtf += sParagraph;
    return sRtf + u'}';
}

struct ZRichPage
{
    explicit ZRichPage(qsizetype p_nBytes) : hEditor(ZMsgEditHome::ZMsgEditBodyType::Rich)
    {
        hEditor.resize(600, 500);
        hEditor.show();
        hEditor.SetBody(RichBody(p_nBytes));
        QApplication::processEvents();
    }
    ZMsgEditHome hEditor;
};

void BM_GetBodyRtf(benchmark::State& p_hState)
{
    ZRichPage hPage(p_hState.range(0));
    qsizetype nSize = 0;
    for (auto _ : p_hState) {
        const QString sBody = hPage.hEditor.GetBody();
        nSize = sBody.size();
        benchmark::DoNotOptimize(sBody.constData());
    }
    p_hState.SetBytesProcessed(p_hState.iterations() * nSize);
}

// One character typed in the middle of the body, then the events that follow it (the
// toolbar's update, the repaint) until the box is idle again.
void BM_Keystroke(benchmark::State& p_hState)
{
    ZRichPage hPage(p_hState.range(0));
    ZRichTextBox* hBox = hPage.hEditor.RichBody();
    hBox->setFocus();
    QTextCursor hCursor = hBox->textCursor();
    hCursor.setPosition(hBox->document()->characterCount() / 2);
    hBox->setTextCursor(hCursor);
    QApplication::processEvents();
    for (auto _ : p_hState) {
        QKeyEvent hPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(hBox, &hPress);
        QKeyEvent hRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(hBox, &hRelease);
        QApplication::processEvents();
    }
}

BENCHMARK(BM_GetBodyRtf)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
