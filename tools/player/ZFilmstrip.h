#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class ZCharaManager;

// Pictures of a delivery's stage, composed from its windows' own pixels at their screen
// positions (with their opacity and stacking) over a plain desktop, laid side by side into one
// image.
class ZFilmstrip
{
public:
    // p_hArea: the part of the screen each picture shows.
    explicit ZFilmstrip(QRect p_hArea) : m_hArea(p_hArea) {}

    // Adds a picture of the stage as it is now, captioned p_sCaption.
    void Capture(const ZCharaManager& p_hDelivery, const QString& p_sCaption);
    int Count() const { return int(m_hFrames.size()); }

    // All pictures in one row, each with its caption below it.
    QImage Compose() const;

private:
    struct Frame
    {
        QImage hImage;
        QString sCaption;
    };
    QRect m_hArea;
    QList<Frame> m_hFrames;
};
