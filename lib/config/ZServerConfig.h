#pragma once

#include "ZMessageLibExport.h"

// The user's delivery settings ("Setting/serverconfig.xml"), read by every delivery.
class ZM_EXPORT ZServerConfig
{
public:
    ZServerConfig() = default;

    // Whether a delivery plays the door sound.
    bool Sound() const { return m_bSound; }
    void SetSound(bool p_bSound) { m_bSound = p_bSound; }

    friend bool operator==(const ZServerConfig&, const ZServerConfig&) = default;

private:
    bool m_bSound = false;
};
