/*
 * Finds the samples in a WAVE stream held in memory and feeds them to ALSA from a worker thread.
 * Playing stops any earlier sound, parses the stream and starts the thread, which reads m_hWave
 * without a lock because nothing changes those bytes after construction. The atomic m_bStop is the
 * only signal between the two threads. Stopping sets it and then joins, so the thread has ended
 * before the flag is cleared again or the player goes away.
 */
#include "platform/ZWavePlayer.h"

#include <alsa/asoundlib.h>

#include <cstring>
#include <mutex>

namespace {

// Each byte passes through quint8 first: where char is signed, a byte of 0x80 or more would
// otherwise sign-extend into the higher bits.
quint32 ReadU32(const char* p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 | quint32(quint8(p[3])) << 24;
}

quint16 ReadU16(const char* p)
{
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

// WAVE packs 24-bit samples into three bytes, hence S24_3LE and not the four-byte S24_LE.
snd_pcm_format_t AlsaFormat(quint16 p_nBits)
{
    switch (p_nBits) {
    case 8: return SND_PCM_FORMAT_U8;
    case 16: return SND_PCM_FORMAT_S16_LE;
    case 24: return SND_PCM_FORMAT_S24_3LE;
    case 32: return SND_PCM_FORMAT_S32_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
    }
}

// ALSA prints its own complaints to stderr; a silent failure is what the player promises.
void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

} // namespace

ZWavePlayer::ZWavePlayer(QByteArray p_hWave) : m_hWave(std::move(p_hWave)) {}

ZWavePlayer::~ZWavePlayer()
{
    // Destroying a std::thread that is still joinable would end the program.
    Stop();
}

bool ZWavePlayer::ParseWave(const QByteArray& p_hWave, Format& p_stFormat)
{
    const char* p = p_hWave.constData();
    const qsizetype nSize = p_hWave.size();
    if (nSize < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return false;
    Format stFormat;
    bool bHaveFormat = false;
    qsizetype nPos = 12;
    while (nPos + 8 <= nSize) {
        const char* pChunk = p + nPos;
        const qsizetype nChunk = ReadU32(pChunk + 4);
        const qsizetype nBody = nPos + 8;
        if (std::memcmp(pChunk, "fmt ", 4) == 0) {
            // Only the first 16 bytes of the chunk are read; a longer header, such as the
            // extensible one, has its rest skipped by the chunk length.
            if (nChunk < 16 || nBody + 16 > nSize)
                return false;
            const quint16 nTag = ReadU16(p + nBody);
            // 1 is plain PCM; 0xFFFE (extensible) carries PCM in these files too.
            if (nTag != 1 && nTag != 0xFFFE)
                return false;
            stFormat.nChannels = ReadU16(p + nBody + 2);
            stFormat.nSampleRate = ReadU32(p + nBody + 4);
            stFormat.nBitsPerSample = ReadU16(p + nBody + 14);
            bHaveFormat = true;
        } else if (std::memcmp(pChunk, "data", 4) == 0) {
            // The format must come before the data. These checks also keep nFrame below from being
            // 0 and thus a zero divisor.
            if (!bHaveFormat || stFormat.nChannels == 0 || stFormat.nSampleRate == 0
                || AlsaFormat(stFormat.nBitsPerSample) == SND_PCM_FORMAT_UNKNOWN)
                return false;
            const qsizetype nFrame = qsizetype(stFormat.nChannels) * (stFormat.nBitsPerSample / 8);
            const qsizetype nAvailable = qMin(nChunk, nSize - nBody);
            stFormat.nDataOffset = nBody;
            // Drops an incomplete last frame: 16-bit stereo has 4-byte frames, so 1003 available
            // bytes become 1000.
            stFormat.nDataSize = nAvailable - nAvailable % nFrame;
            p_stFormat = stFormat;
            return true;
        }
        // A 5-byte chunk whose body starts at 20 is followed by one pad byte, so the next chunk
        // starts at 26.
        nPos = nBody + nChunk + (nChunk & 1); // chunks are padded to even sizes
    }
    return false;
}

void ZWavePlayer::Play()
{
    Stop();
    Format stFormat;
    if (!ParseWave(m_hWave, stFormat) || stFormat.nDataSize == 0)
        return;
    // Cleared only after Stop has joined the old thread, which would otherwise miss the request
    // and play on.
    m_bStop = false;
    try {
        m_hThread = std::thread([this, stFormat] { PlayOnThread(stFormat); });
    } catch (const std::system_error&) {
        // No thread, no sound.
    }
}

void ZWavePlayer::Stop()
{
    m_bStop = true;
    if (m_hThread.joinable())
        m_hThread.join();
}

void ZWavePlayer::PlayOnThread(Format p_stFormat)
{
    static std::once_flag s_hSilence;
    std::call_once(s_hSilence, [] { snd_lib_error_set_handler(SilentAlsaErrors); });

    snd_pcm_t* hPcm = nullptr;
    if (snd_pcm_open(&hPcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return;
    const int nFrameBytes = p_stFormat.nChannels * (p_stFormat.nBitsPerSample / 8);
    // The last two arguments let ALSA resample when the device lacks the rate, and ask for a
    // latency of 100000 microseconds.
    if (snd_pcm_set_params(hPcm, AlsaFormat(p_stFormat.nBitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED,
                           p_stFormat.nChannels, p_stFormat.nSampleRate, 1, 100000) >= 0) {
        const char* pData = m_hWave.constData() + p_stFormat.nDataOffset;
        snd_pcm_uframes_t nLeft = p_stFormat.nDataSize / nFrameBytes;
        // Small pieces, so that Stop is noticed within a few milliseconds.
        const snd_pcm_uframes_t nPiece = qMax<snd_pcm_uframes_t>(p_stFormat.nSampleRate / 100, 64);
        while (nLeft > 0 && !m_bStop) {
            snd_pcm_sframes_t nWritten = snd_pcm_writei(hPcm, pData, qMin(nLeft, nPiece));
            // A successful recovery returns 0, so neither the pointer nor the count moves and the
            // same piece is written again.
            if (nWritten < 0)
                nWritten = snd_pcm_recover(hPcm, int(nWritten), 1);
            if (nWritten < 0)
                break;
            pData += nWritten * nFrameBytes;
            nLeft -= snd_pcm_uframes_t(nWritten);
        }
        // Dropping discards what is still queued, so a stop is heard at once; draining waits until
        // the queued end has played.
        if (m_bStop)
            snd_pcm_drop(hPcm);
        else
            snd_pcm_drain(hPcm);
    }
    snd_pcm_close(hPcm);
}
