#pragma once

#include <QString>

// The raw texts of received mails: <root>/<yyyyMM>/<yyyyMMdd>/<NNNN>.txt, one file per mail in
// UTF-16LE without byte-order mark, numbered from 0000 in the order they were stored (more
// digits past 9999).
//
// The number is chosen under the day's named lock "ZMESSENGER_MESSAGE_MAIL_<yyyyMM>_<yyyyMMdd>",
// shared by every process of the user; creating the file only if it is absent guards it again.
class ZMailLog
{
public:
    static constexpr int LockTimeoutMs = 10000;

    // Stores p_sMailText in the next free mail file of today. False, after the time-out line,
    // when the day's lock stayed taken; throws ZError on any other failure (an abandoned lock
    // included), in which case no mail file is left behind.
    static bool Save(const QString& p_sRoot, const QString& p_sMailText);
};
