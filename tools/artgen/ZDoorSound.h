// The door sounds: short chimes synthesised as RIFF WAVE files of 16-bit PCM.
#pragma once

#include <QByteArray>

class ZDoorSound
{
public:
    struct Format {
        int nChannels;
        int nSampleRate;
        int nDataBytes; // a whole number of sample frames
    };

    // The standard door sound: one channel, 22050 samples per second, 6356 data bytes.
    static Format OpenFormat();
    // The second door sound: two channels, 44100 samples per second, 29400 data bytes.
    static Format Open2Format();

    // A two-note chime of exactly the given format; the second format's notes are spread
    // across the two channels.
    static QByteArray Chime(const Format& p_stFormat, double p_dFirstHz, double p_dSecondHz);

private:
    static QByteArray Header(const Format& p_stFormat);
};
