// The resources every character module carries: names, kinds and sizes, module by module.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct ZArtResource {
    enum Kind { Image, Wave };
    QString sName;
    Kind nKind = Image;
    QSize stSize; // pixels of an image; empty for a sound
};

class ZArtCatalog
{
public:
    // The resource set the library itself embeds: the twelve frames of a sealed message's
    // companion ("skulkinman001.bmp" ...), on the lime key colour.
    static const QString CompanionSet;
    // The twelve character modules, in their display order.
    static QStringList Modules();
    // Every resource of a module (or of the companion set), in the order they are embedded;
    // empty for an unknown module.
    static QList<ZArtResource> Resources(const QString& p_sModule);
    // The number of a module's walk images per direction; 0 for an unknown module.
    static int WalkImages(const QString& p_sModule);
};
