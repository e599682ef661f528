/*
 * Builds a complete WAV file in memory: a 44-byte header, then two decaying bell notes, the second
 * starting while the first still rings. Chime takes the number of samples from the format's byte
 * count, so the format alone fixes the file's length. Bell computes a note purely from the time,
 * with no state carried between samples.
 */
#include "ZDoorSound.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

void AppendLE32(QByteArray& p_hBytes, quint32 p_nValue)
{
    char aBytes[4];
    // RIFF numbers are little-endian, so the bytes are ordered explicitly, whatever the host uses.
    qToLittleEndian(p_nValue, aBytes);
    p_hBytes.append(aBytes, 4);
}

void AppendLE16(QByteArray& p_hBytes, quint16 p_nValue)
{
    char aBytes[2];
    qToLittleEndian(p_nValue, aBytes);
    p_hBytes.append(aBytes, 2);
}

// A struck bell partial: instant attack softened over a few milliseconds, exponential decay.
double Bell(double p_dTime, double p_dHz, double p_dDecay)
{
    // Chime passes a negative time until the second note is due; without this test the exponential
    // would grow instead of decay.
    if (p_dTime < 0.0)
        return 0.0;
    const double dAttack = std::min(1.0, p_dTime / 0.003);
    const double dTwoPi = 2.0 * std::numbers::pi;
    const double dTone = std::sin(dTwoPi * p_dHz * p_dTime) + 0.35 * std::sin(dTwoPi * 2.0 * p_dHz * p_dTime)
        + 0.12 * std::sin(dTwoPi * 3.01 * p_dHz * p_dTime);
    return dAttack * std::exp(-p_dTime * p_dDecay) * dTone;
}

} // namespace

ZDoorSound::Format ZDoorSound::OpenFormat()
{
    return {1, 22050, 6356};
}

ZDoorSound::Format ZDoorSound::Open2Format()
{
    return {2, 44100, 29400};
}

QByteArray ZDoorSound::Header(const Format& p_stFormat)
{
    const quint16 nBlockAlign = quint16(p_stFormat.nChannels * 2);
    QByteArray hBytes;
    hBytes.append("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 6356 data bytes give 6392 here and a file of
    // 6400.
    AppendLE32(hBytes, quint32(36 + p_stFormat.nDataBytes));
    hBytes.append("WAVE", 4);
    hBytes.append("fmt ", 4);
    AppendLE32(hBytes, 16);
    AppendLE16(hBytes, 1); // PCM
    AppendLE16(hBytes, quint16(p_stFormat.nChannels));
    AppendLE32(hBytes, quint32(p_stFormat.nSampleRate));
    AppendLE32(hBytes, quint32(p_stFormat.nSampleRate) * nBlockAlign);
    AppendLE16(hBytes, nBlockAlign);
    AppendLE16(hBytes, 16);
    hBytes.append("data", 4);
    AppendLE32(hBytes, quint32(p_stFormat.nDataBytes));
    return hBytes;
}

QByteArray ZDoorSound::Chime(const Format& p_stFormat, double p_dFirstHz, double p_dSecondHz)
{
    QByteArray hBytes = Header(p_stFormat);
    // 6356 bytes in mono are 3178 frames, about 0.144 seconds at 22050 Hz. A byte count with a
    // partial frame would make the header promise more data than the loop writes.
    const int nFrames = p_stFormat.nDataBytes / (2 * p_stFormat.nChannels);
    const double dLength = double(nFrames) / p_stFormat.nSampleRate;
    const double dSecondStart = dLength * 0.38;
    for (int i = 0; i < nFrames; ++i) {
        const double t = double(i) / p_stFormat.nSampleRate;
        // The last few milliseconds fade to silence so the sound ends without a click.
        const double dTail = std::min(1.0, (dLength - t) / 0.012);
        const double dFirst = Bell(t, p_dFirstHz, 16.0) * dTail;
        const double dSecond = Bell(t - dSecondStart, p_dSecondHz, 14.0) * dTail;
        for (int c = 0; c < p_stFormat.nChannels; ++c) {
            // In stereo the first note leans left and the second right.
            double dMix = dFirst + dSecond;
            // The two weights of each note add up to 2, so the average of both channels equals the
            // mono mix.
            if (p_stFormat.nChannels == 2)
                dMix = c == 0 ? 1.25 * dFirst + 0.75 * dSecond : 0.75 * dFirst + 1.25 * dSecond;
            // The partials of a note peak at 1.47 at most, so two notes reach 2.94 * 0.32, about
            // 0.94, and stay below full scale. Louder settings would be clipped here rather than
            // wrap in the 16-bit cast.
            const double dSample = std::clamp(dMix * 0.32, -1.0, 1.0);
            AppendLE16(hBytes, quint16(qint16(std::lround(dSample * 32767.0))));
        }
    }
    return hBytes;
}
