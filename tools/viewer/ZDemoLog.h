#pragma once

#include <QString>

// Fills the current user data directory with a few dozen sent and received messages, stored as
// a host stores them: texts with SaveData, received attachments with SaveAttachForReceiveLog,
// records with AppendIndex. So the viewer has something to show on a fresh machine.
class ZDemoLog
{
public:
    // Stores the messages; false, with the reason in p_sError, when the store refused one.
    static bool Fill(QString& p_sError);
    // The number of messages Fill stores.
    static constexpr int MessageCount = 36;
};
