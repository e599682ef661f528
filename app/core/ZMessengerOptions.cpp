/*
 * Turns the command line into a ZMessengerOptions and prepares the folder given as data directory.
 * Parse declares the options, lets QCommandLineParser split the arguments, then checks the values
 * one after another; the first bad one ends it with a reason and no options. Options not given
 * keep the defaults of the struct or become empty strings. UseDataDirectory works through the file
 * system and this process's environment, so it affects lookups of the library directory made after
 * it.
 */
#include "ZMessengerOptions.h"

#include "platform/ZPlatform.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The value of an option as a number from p_nMin to p_nMax, both included. An empty value,
// trailing letters as in "80x" and a number too large for an int all give none, so the caller
// needs one test for every kind of bad input.
std::optional<int> Number(const QCommandLineParser& p_hParser, const QString& p_sName, int p_nMin, int p_nMax)
{
    bool bOk = false;
    const int nValue = p_hParser.value(p_sName).toInt(&bOk);
    if (!bOk || nValue < p_nMin || nValue > p_nMax)
        return std::nullopt;
    return nValue;
}

} // namespace

std::optional<ZMessengerOptions> ZMessengerOptions::Parse(const QStringList& p_hArguments, QString& p_sError)
{
    QCommandLineParser hParser;
    hParser.addHelpOption();
    // An option declared with a value name takes an argument; one declared without, as in fnFlag,
    // is a mere switch whose presence isSet tells.
    auto fnValue = [&hParser](const char* p_szName, const char* p_szHelp, const char* p_szValue) {
        hParser.addOption({QString::fromLatin1(p_szName), QString::fromLatin1(p_szHelp), QString::fromLatin1(p_szValue)});
    };
    auto fnFlag = [&hParser](const char* p_szName, const char* p_szHelp) {
        hParser.addOption({QString::fromLatin1(p_szName), QString::fromLatin1(p_szHelp)});
    };
    fnValue("data-dir", "Keeps profile, settings, logs and trace in this folder.", "folder");
    fnValue("port", "Listens on this port (0: any free port) instead of the profile's.", "port");
    fnValue("bind", "Listens on this address instead of the one in the settings.", "address");
    fnValue("name", "The sender name instead of the one in the settings.", "name");
    fnFlag("compose", "Opens a compose window at start.");
    fnFlag("events", "Writes one line per event (listening, stored, delivered...) to the output.");
    fnValue("deliver", "play (default), dismiss (the character goes back once it stands) or off.", "mode");
    fnValue("tick-ms", "Milliseconds between the ticks of a delivery (15).", "ms");
    fnValue("idle-timeout-ms", "The longest silence of a peer before its connection is dropped (30000).", "ms");
    fnValue("send", "Sends one message to host:port and exits.", "host:port");
    fnFlag("reply-last", "Sends one message back to the sender of the newest received message and exits.");
    fnValue("text", "The message, plain text.", "text");
    fnValue("html", "The message, an HTML fragment.", "html");
    fnValue("rich-file", "The message, rich text read from an RTF file.", "file");
    fnValue("attach", "Attaches a file (repeatable).", "file");
    fnFlag("sealed", "Seals the message: it opens with the receiver's maintenance password.");
    fnValue("plugin", "The character that delivers it (a module file name, e.g. ZMPPombo.zpl).", "name");
    fnValue("door", "left (default) or right.", "side");
    fnValue("to-name", "The recipient's name as shown.", "name");

    // parse() reports an unknown option or a missing value back to us, where process() would print
    // the error and end the program itself.
    if (!hParser.parse(p_hArguments)) {
        p_sError = hParser.errorText();
        return std::nullopt;
    }
    // Help leaves by the same way as an error: no options, and the text to show in p_sError.
    if (hParser.isSet(QStringLiteral("help"))) {
        p_sError = hParser.helpText();
        return std::nullopt;
    }
    ZMessengerOptions stOptions;
    stOptions.m_sDataDir = hParser.value(QStringLiteral("data-dir"));
    // m_nPort stays unset when the option is absent, because 0 is a real choice here: any free
    // port.
    if (hParser.isSet(QStringLiteral("port"))) {
        const auto nPort = Number(hParser, QStringLiteral("port"), 0, 65535);
        if (!nPort) {
            p_sError = QStringLiteral("--port takes a number from 0 to 65535.");
            return std::nullopt;
        }
        stOptions.m_nPort = static_cast<quint16>(*nPort);
    }
    stOptions.m_sBindAddress = hParser.value(QStringLiteral("bind"));
    stOptions.m_sName = hParser.value(QStringLiteral("name"));
    stOptions.m_bEvents = hParser.isSet(QStringLiteral("events"));
    stOptions.m_bCompose = hParser.isSet(QStringLiteral("compose"));
    if (hParser.isSet(QStringLiteral("deliver"))) {
        const QString sMode = hParser.value(QStringLiteral("deliver"));
        if (sMode == QLatin1String("play"))
            stOptions.m_eDeliver = ZDeliveryQueue::Mode::Play;
        else if (sMode == QLatin1String("dismiss"))
            stOptions.m_eDeliver = ZDeliveryQueue::Mode::Dismiss;
        else if (sMode == QLatin1String("off"))
            stOptions.m_eDeliver = ZDeliveryQueue::Mode::Off;
        else {
            // The modes are compared with case, so "Play" ends here as well.
            p_sError = QStringLiteral("--deliver takes play, dismiss or off.");
            return std::nullopt;
        }
    }
    // Each row holds an option, the field it fills and its smallest value: a tick may be 0 ms, a
    // timeout must be at least 1 ms. Both end at 3600000 ms, one hour.
    for (const auto& [szName, pTarget, nMin] : {std::tuple{"tick-ms", &stOptions.m_nTickMs, 0},
                                                std::tuple{"idle-timeout-ms", &stOptions.m_nIdleTimeoutMs, 1}}) {
        const QString sName = QString::fromLatin1(szName);
        if (!hParser.isSet(sName))
            continue;
        const auto nValue = Number(hParser, sName, nMin, 3600000);
        if (!nValue) {
            p_sError = QStringLiteral("--%1 takes a number of milliseconds.").arg(sName);
            return std::nullopt;
        }
        *pTarget = *nValue;
    }

    stOptions.m_sSendTo = hParser.value(QStringLiteral("send"));
    // Sending is chosen by a non-empty address, so an empty --send value leaves the command at
    // Run.
    if (!stOptions.m_sSendTo.isEmpty())
        stOptions.m_eCommand = Command::Send;
    // Comes after --send and therefore wins when both are given.
    if (hParser.isSet(QStringLiteral("reply-last")))
        stOptions.m_eCommand = Command::ReplyLast;
    // One body is taken, in the order html, rich-file, text: with --html and --text together the
    // text is ignored. The body type must go with the source, 0 for HTML and 4 for RTF; plain text
    // keeps the default 1.
    if (hParser.isSet(QStringLiteral("html"))) {
        stOptions.m_sBody = hParser.value(QStringLiteral("html"));
        stOptions.m_nBodyType = 0;
    } else if (hParser.isSet(QStringLiteral("rich-file"))) {
        QFile hFile(hParser.value(QStringLiteral("rich-file")));
        if (!hFile.open(QIODevice::ReadOnly)) {
            p_sError = QStringLiteral("The rich text file %1 cannot be read: %2").arg(hFile.fileName(), hFile.errorString());
            return std::nullopt;
        }
        stOptions.m_sBody = QString::fromLatin1(hFile.readAll()); // RTF is 7-bit text
        stOptions.m_nBodyType = 4;
    } else {
        // Without any of the three options the body is empty, which is no error here.
        stOptions.m_sBody = hParser.value(QStringLiteral("text"));
    }
    // values() returns each --attach in the order given. The paths are made absolute now, so a
    // later change of the working directory does not matter.
    for (const QString& sFile : hParser.values(QStringLiteral("attach")))
        stOptions.m_hAttachFiles << QFileInfo(sFile).absoluteFilePath();
    stOptions.m_bSealed = hParser.isSet(QStringLiteral("sealed"));
    stOptions.m_sPluginName = hParser.value(QStringLiteral("plugin"));
    const QString sDoor = hParser.value(QStringLiteral("door"));
    // An absent --door reads as an empty string and must pass; it then counts as left.
    if (!sDoor.isEmpty() && sDoor != QLatin1String("left") && sDoor != QLatin1String("right")) {
        p_sError = QStringLiteral("--door takes left or right.");
        return std::nullopt;
    }
    // The door travels in the speed field: 2 for right, 0 for left or none.
    stOptions.m_nSpeed = sDoor == QLatin1String("right") ? 2 : 0;
    stOptions.m_sToName = hParser.value(QStringLiteral("to-name"));
    return stOptions;
}

bool ZMessengerOptions::UseDataDirectory(const QString& p_sDataDir, const QString& p_sInstalledPluginDir,
                                         QString& p_sError)
{
    // The path goes into the environment below and must mean the same folder whatever the working
    // directory is later.
    const QString sDir = QFileInfo(p_sDataDir).absoluteFilePath();
    // mkpath also succeeds when the folder is already there, so the same data folder can be used
    // again and again.
    if (!QDir().mkpath(sDir)) {
        p_sError = QStringLiteral("The data folder %1 cannot be created.").arg(sDir);
        return false;
    }
    // The library finds its characters in <library directory>/plugin/chara.
    const QString sPluginLink = sDir + QStringLiteral("/plugin");
    // A plugin entry already in the data folder is kept, be it the link of an earlier run or a
    // folder of the person's own.
    if (!QFileInfo(sPluginLink).exists() && QFileInfo(p_sInstalledPluginDir).isDir()) {
        // The link points one level above the characters' folder: for /opt/z/plugin/chara it leads
        // to /opt/z/plugin, so that <data folder>/plugin/chara is found. canonicalFilePath
        // resolves the ".." and any links on the way.
        const QString sTarget = QFileInfo(p_sInstalledPluginDir + QStringLiteral("/..")).canonicalFilePath();
        QFile::link(sTarget, sPluginLink);
    }
    // encodeName gives the bytes the file system uses for the path, so names outside ASCII survive
    // the environment.
    qputenv(ZPlatform::LibraryDirectoryOverrideVariable, QFile::encodeName(sDir));
    return true;
}
