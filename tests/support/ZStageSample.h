#pragma once

#include "message/ZSendRecvIndex.h"

// The received message the stage's tests and benchmarks deliver: from Alice to Bob and Carol,
// with a 300 x 200 talk balloon and an HTML body, played by the character module p_sPluginName.
inline ZSendRecvIndex ZStageSampleMessage(const QString& p_sPluginName)
{
    ZSendRecvIndex stMessage;
    stMessage.m_sFrom = QStringLiteral("Alice");
    stMessage.m_sTo = QStringLiteral("Bob, Carol");
    stMessage.m_sDate = QStringLiteral("2026/12/22 10:15");
    stMessage.m_nBalloonWidth = 300;
    stMessage.m_nBalloonHeight = 200;
    stMessage.m_nBodyType = 0;
    stMessage.m_nSendRecv = 1;
    stMessage.m_sPluginName = p_sPluginName;
    return stMessage;
}
