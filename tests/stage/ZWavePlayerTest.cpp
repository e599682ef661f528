/*
 * Builds small WAVE streams in memory and checks how ZWavePlayer parses them, then times playback
 * calls. The helpers nest: the integer writers feed the format chunk, and Wave wraps the joined
 * chunks in a RIFF header. Parsing is checked by its result and by where the sample data starts
 * and how long it is.
 */
#include "platform/ZWavePlayer.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray U32(quint32 n) { QByteArray b(4, 0); qToLittleEndian(n, b.data()); return b; }
QByteArray U16(quint16 n) { QByteArray b(2, 0); qToLittleEndian(n, b.data()); return b; }

QByteArray FormatChunk(quint16 nTag, quint16 nChannels, quint32 nRate, quint16 nBits)
{
    // Bytes per frame: 2 channels of 16 bits give 4. The division drops fractions, so one 4-bit
    // channel gives 0.
    const quint16 nAlign = nChannels * nBits / 8;
    return "fmt " + U32(16) + U16(nTag) + U16(nChannels) + U32(nRate) + U32(nRate * nAlign) + U16(nAlign) + U16(nBits);
}

QByteArray Wave(const QByteArray& p_hChunks)
{
    // The RIFF size counts "WAVE" and the chunks but not the 8 bytes before them. Chunks of odd
    // length must arrive already padded.
    return "RIFF" + U32(quint32(4 + p_hChunks.size())) + "WAVE" + p_hChunks;
}

} // namespace

TEST(WavePlayer, ParseWave)
{
    const QByteArray hSamples(400, '\x10');
    struct Case { const char* szName; QByteArray hWave; bool bOk; qsizetype nOffset; qsizetype nSize; };
    // Offsets count from the start of the stream: 12 bytes of RIFF header, 24 of format chunk and
    // 8 of data header make 44. The 3-byte LIST chunk adds 8 + 3 + 1 pad, giving 56. In the cut
    // row 399 bytes remain at 4 per frame, so 99 whole frames or 396 bytes count.
    const Case hCases[] = {
        {"mono 16 bit", Wave(FormatChunk(1, 1, 22050, 16) + "data" + U32(400) + hSamples), true, 44, 400},
        {"odd chunk padded before data", Wave(FormatChunk(1, 2, 8000, 8) + "LIST" + U32(3) + "abc" + QByteArray(1, 0) + "data" + U32(400) + hSamples), true, 56, 400},
        {"data longer than the file is cut to whole frames", Wave(FormatChunk(1, 2, 44100, 16) + "data" + U32(100000) + hSamples.left(399)), true, 44, 396},
        {"extensible tag", Wave(FormatChunk(0xFFFE, 1, 8000, 16) + "data" + U32(4) + "abcd"), true, 44, 4},
        {"compressed", Wave(FormatChunk(2, 1, 8000, 4) + "data" + U32(4) + "abcd"), false, 0, 0},
        {"12-bit samples", Wave(FormatChunk(1, 1, 8000, 12) + "data" + U32(4) + "abcd"), false, 0, 0},
        {"no channels", Wave(FormatChunk(1, 0, 8000, 16) + "data" + U32(4) + "abcd"), false, 0, 0},
        {"data before format", Wave("data" + U32(4) + "abcd" + FormatChunk(1, 1, 8000, 16)), false, 0, 0},
        {"not RIFF", QByteArray("RIFX") + U32(4) + "WAVE", false, 0, 0},
        {"empty", QByteArray(), false, 0, 0},
        {"format chunk cut short", Wave(QByteArray("fmt ") + U32(16) + U16(1)), false, 0, 0},
    };
    for (const Case& c : hCases) {
        ZWavePlayer::Format stFormat;
        EXPECT_EQ(ZWavePlayer::ParseWave(c.hWave, stFormat), c.bOk) << c.szName;
        // Rejected rows carry zeros as fillers, which are not compared.
        if (c.bOk) {
            EXPECT_EQ(stFormat.nDataOffset, c.nOffset) << c.szName;
            EXPECT_EQ(stFormat.nDataSize, c.nSize) << c.szName;
        }
    }
}

TEST(WavePlayer, PlayNeverWaitsForTheSoundAndDestroyingStopsIt)
{
    // A minute of sound, or a stream that is none: with or without a sound device, playing,
    // replaying and stopping return at once, and destroying the player ends a sound still
    // playing instead of waiting for it to run out.
    const QByteArray hMinute = Wave(FormatChunk(1, 1, 8000, 8) + "data" + U32(480000) + QByteArray(480000, '\x80'));
    for (const QByteArray& hStream : {hMinute, QByteArray("no sound")}) {
        QElapsedTimer hTimer;
        hTimer.start();
        {
            // The inner scope destroys the player before the timer is read, so the destructor's
            // time is counted too.
            ZWavePlayer hPlayer(hStream);
            hPlayer.Play();
            hPlayer.Play();
            hPlayer.Stop();
            hPlayer.Play();
        }
        // The limit is half the length of the sound, so waiting for one full playback would exceed
        // it.
        EXPECT_LT(hTimer.elapsed(), 30000);
    }
}
