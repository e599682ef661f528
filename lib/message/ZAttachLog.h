#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The attachment folders of one log: <root>/<yyyyMM>/<yyyyMMdd>/<NNNN>/<file name>, one new
// folder per message. The folder text that goes into the index record is yyyyMM\yyyyMMdd\NNNN
// with backslashes, exactly 20 characters.
//
// A new folder takes the lowest free number of the day; it is claimed by creating it, which
// succeeds for one creator only, so two savers (threads or processes) at the same moment never
// share a folder. Numbers run from 0000 to 9999 per day.
//
// Every operation throws ZError on failure; files written before the failure stay.
class ZAttachLog
{
public:
    static constexpr int LastNumber = 9999;

    // Copies each listed file into a new folder of p_sRoot, under the name after its last path
    // separator, replacing a file of that name (the later of two equal names wins). Returns the
    // folder text.
    static QString SaveSent(const QString& p_sRoot, const QStringList& p_hSources);
    // Writes item i of p_hContents into a new folder of p_sRoot under item i of p_hNames reduced
    // to its last path element (after the last "\" or "/"). Returns the folder text. The lists
    // must have the same length.
    static QString SaveReceived(const QString& p_sRoot, const QList<QByteArray>& p_hContents, const QStringList& p_hNames);

    // The text after the last "\" or "/" of p_sName. Throws when that is empty, "." or "..", or
    // holds a NUL character, since it could not name a file inside the folder.
    static QString FileNameOf(const QString& p_sName);

private:
    // Claims the next free numbered folder of today; returns its path and its folder text.
    static QString CreateFolder(const QString& p_sRoot, QString& p_sFolderText);
};
