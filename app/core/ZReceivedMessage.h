#pragma once

#include "message/ZSendRecvIndex.h"

#include <QMetaType>
#include <QString>

// A message as it was stored: its index record and its texts, what a delivery plays.
struct ZReceivedMessage
{
    ZSendRecvIndex m_hIndex;
    QString m_sHeader;
    QString m_sBody;
};
Q_DECLARE_METATYPE(ZReceivedMessage)
