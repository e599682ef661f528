#pragma once

#include "config/ZAddressCollection.h"
#include "config/ZGMailSetting.h"
#include "config/ZPopSetting.h"
#include "config/ZPrivateProfile.h"
#include "config/ZSecretPassword.h"
#include "config/ZSelectedAddressCollection.h"
#include "config/ZServerConfig.h"
#include "config/ZSystemProfile.h"

#include <QByteArray>
#include <QVariantList>

// The XML form of the settings files, one record per file. What one version writes the next
// must read, so the element names and the written order are fixed here.
//
// Records: the root is named after the record, with one child per property in a fixed order;
// an absent text has no element. Reading takes the children in any order, skips elements it
// does not know and leaves missing ones at their defaults.
//
// Plain lists (root "ArrayOfAnyType"): one "anyType" per item, typed xsi:type="xsd:string", or
// xsi:nil="true" for an absent item, or xsi:type="ArrayOfAnyType" for a nested list. In a
// QVariantList an item is a QString (null: absent), an invalid QVariant (absent) or a nested
// QVariantList or QStringList; reading gives QString items (null when absent) and QVariantLists.
//
// Lists nest at most MaxListDepth levels, the root's list counting as the first: far deeper
// than any file the system writes, and a bound on what a damaged file can make the reader do.
// Deeper lists are refused by Read (ZError) and by Write (ZArgumentError).
//
// A single text (root "string"): the text, or xsi:nil="true" when absent.
//
// Write throws ZError when a text holds a character XML cannot carry; Read throws ZError when
// the root is wrong, the document is not well-formed or a value does not convert, and then
// leaves its out-argument untouched.
class ZSettingsXml
{
public:
    static constexpr int MaxListDepth = 256;

    static QByteArray Write(const ZSystemProfile& p_hRecord);
    static QByteArray Write(const ZPrivateProfile& p_hRecord);
    static QByteArray Write(const ZPopSetting& p_hRecord);
    static QByteArray Write(const ZGMailSetting& p_hRecord);
    static QByteArray Write(const ZServerConfig& p_hRecord);
    static QByteArray Write(const ZSecretPassword& p_hRecord);
    static QByteArray Write(const ZAddress& p_hRecord);
    static QByteArray Write(const ZAddressCollection& p_hRecord);
    static QByteArray Write(const ZSelectedAddressCollection& p_hRecord);

    static void Read(const QByteArray& p_hArrayBytes, ZSystemProfile& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZPrivateProfile& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZPopSetting& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZGMailSetting& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZServerConfig& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZSecretPassword& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZAddress& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZAddressCollection& p_hRecord);
    static void Read(const QByteArray& p_hArrayBytes, ZSelectedAddressCollection& p_hRecord);

    // Throws ZArgumentError for an item that is neither a text nor a list.
    static QByteArray WritePlainList(const QVariantList& p_hList);
    static QVariantList ReadPlainList(const QByteArray& p_hArrayBytes);

    static QByteArray WriteString(const QString& p_sText);
    static QString ReadString(const QByteArray& p_hArrayBytes);
};
