#pragma once

#include <QString>

// The monthly message files of one log folder: <folder>/<yyyyMM>/<yyyyMM>_<NN>.zxt.
//
// A message file is UTF-16LE text: the byte-order mark FF FE, then one entry per message back
// to back, each the header text, CR LF, the body text, CR LF. An entry is found only through
// its index record (file name, byte offset, byte length). A file takes entries while it holds
// at most MaxFileSize bytes, tested before writing, so the entry that crosses the limit stays in
// it and the next one opens the file with the next number. Numbers run from 00 to 99; file 99
// takes every further entry of its month, so a message is never refused for want of a number.
//
// One writer at a time: a writer holds an exclusive lock on the file while it appends; a second
// writer, in this process or another, waits for it (at most WriterWaitMs) instead of
// interleaving its bytes or losing its message. Readers take no lock; they read entries that
// were complete before the writer that follows them began.
//
// Every operation throws ZError on failure; outputs are only assigned on success.
class ZMessageFile
{
public:
    static constexpr qint64 MaxFileSize = 0x200000; // 2 MiB
    static constexpr int LastNumber = 99;
    static constexpr int WriterWaitMs = 10000;

    // Appends one entry to the current message file of p_sFolder for the current month,
    // creating the month folder and the file as needed. Outputs: the entry's byte offset and
    // byte length, and the file name (13 characters, e.g. 200801_00.zxt).
    static void Append(const QString& p_sFolder, const QString& p_sHeader, const QString& p_sBody,
                       qint32& p_nFileOffset, qint32& p_nFileSize, QString& p_sFileName);

    // Reads the entry at p_nFileOffset of length p_nFileSize in the message file p_sFileName of
    // p_sFolder (its month folder is the name's first six characters) and splits it at its first
    // empty line: the header is the text before CR LF CR LF, the body the text after it; without
    // an empty line the whole entry is the header and the body is empty. A file name that is not
    // of the form yyyyMM_NN.zxt, or an offset and length that do not lie inside the file, is an
    // error: nothing outside the file is read or allocated.
    static void Read(const QString& p_sFolder, const QString& p_sFileName, qint32 p_nFileOffset, qint32 p_nFileSize,
                     QString& p_sHeader, QString& p_sBody);

    // True for a name of the form yyyyMM_NN.zxt (digits only).
    static bool IsMessageFileName(const QString& p_sFileName);
};
