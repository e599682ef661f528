#pragma once

#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

// A private X server for one test: Xvfb on a free display number (it picks one itself and says
// which), 1024 x 768 at 24 bits, optionally with a window manager (openbox) and a compositing
// manager (xcompmgr) running on it. Everything started is stopped with the object.
class ZXServer
{
public:
    struct Options
    {
        bool bWindowManager = false;
        bool bCompositor = false;
    };

    explicit ZXServer(Options p_stOptions);
    ~ZXServer();
    ZXServer(const ZXServer&) = delete;
    ZXServer& operator=(const ZXServer&) = delete;

    // Empty when everything asked for runs; else why not.
    const QString& Error() const { return m_sError; }
    // Whether Xvfb itself could not start (the test may then be skipped).
    bool NoServer() const { return m_bNoServer; }
    // ":<number>"
    const QString& Display() const { return m_sDisplay; }

private:
    bool StartServer();
    bool StartHelper(const QString& p_sProgram, const QStringList& p_hArguments, const char* p_szReadyAtom);

    QString m_sError;
    bool m_bNoServer = false;
    QString m_sDisplay;
    std::vector<std::unique_ptr<QProcess>> m_hProcesses; // the server first
};
