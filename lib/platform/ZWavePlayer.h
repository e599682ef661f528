#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

// Plays one WAVE sound (uncompressed PCM, 8 to 32 bits, any rate and channel count) on the
// default ALSA device, on a thread of its own, so the caller never waits for the sound.
//
// Any failure (no sound card, a busy device, a stream that is no WAVE PCM sound) leaves the
// sound silent and is reported nowhere: a missing sound must never stop what it accompanies.
// Destroying the player stops a sound still playing and waits for its thread.
//
// Threads: construct, Play and destroy on one thread; the sound itself plays on its own.
class ZWavePlayer
{
public:
    // p_hWave: the whole WAVE file, copied.
    explicit ZWavePlayer(QByteArray p_hWave);
    ~ZWavePlayer();
    ZWavePlayer(const ZWavePlayer&) = delete;
    ZWavePlayer& operator=(const ZWavePlayer&) = delete;

    // Starts the sound from its beginning; a sound already playing is stopped first.
    void Play();
    // Stops the sound; nothing happens when none plays.
    void Stop();

    // The PCM layout of a WAVE stream, and where its samples lie in it.
    struct Format
    {
        quint16 nChannels = 0;
        quint32 nSampleRate = 0;
        quint16 nBitsPerSample = 0;
        qsizetype nDataOffset = 0;
        qsizetype nDataSize = 0; // whole frames only
    };
    // Reads the RIFF chunks of p_hWave; false when it is not a playable PCM WAVE stream. A
    // data chunk longer than the stream is cut at the stream's end.
    static bool ParseWave(const QByteArray& p_hWave, Format& p_stFormat);

private:
    void PlayOnThread(Format p_stFormat);

    QByteArray m_hWave;
    std::thread m_hThread;
    std::atomic<bool> m_bStop{false};
};
