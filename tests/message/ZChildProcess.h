#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A helper process for the tests that need a second holder of a lock or a second writer: the
// test program itself, started with "--zm-child <role> <arguments>". The role runs before the
// tests (see ZChildProcess.cpp) and the process ends with it, so no test runs in the child.
//
// Roles:
//   hold <name>...         takes every named lock, prints "held <pid>", then keeps them until its
//                          standard input closes (or until it is killed)
//   append <count> <tag>   appends <count> sent records to the send list of the month, with the
//                          identifiers "<tag>-0" ...; exit code 0 when every append succeeded
//
// The child inherits the environment, so it works in the same temporary library directory.
class ZChildProcess
{
public:
    explicit ZChildProcess(const QStringList& p_hArguments);
    ~ZChildProcess();

    // Waits for the child's next line of output; an empty text when none came in time.
    QString ReadLine(int p_nTimeoutMs = 30000);
    // Closes the child's input, which ends a "hold", and waits for its exit code (-1 on a crash
    // or when it did not end in time).
    int Finish(int p_nTimeoutMs = 60000);
    // Kills the child with SIGKILL and waits until it is gone.
    void Kill();

    qint64 ProcessId() const { return m_hProcess.processId(); }

private:
    QProcess m_hProcess;
};
