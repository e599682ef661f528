#pragma once

#include "ZMessageLibExport.h"

#include <QList>
#include <QPixmap>
#include <QSize>

// A list of images of one size, shared by the controls that paint them (the tabs of a tab
// control, its buttons). Owners hand it around as a std::shared_ptr; an image asked for outside
// the list is a null pixmap.
class ZM_EXPORT ZImageList
{
public:
    explicit ZImageList(QSize p_stImageSize = QSize(16, 16)) : m_stImageSize(p_stImageSize) {}

    QSize ImageSize() const { return m_stImageSize; }
    int Count() const { return int(m_hImages.size()); }
    // Adds an image; a pixmap of another size is kept as it is and scaled where it is drawn.
    void Add(const QPixmap& p_hImage) { m_hImages.append(p_hImage); }
    QPixmap Image(int p_nIndex) const { return m_hImages.value(p_nIndex); }

private:
    QSize m_stImageSize;
    QList<QPixmap> m_hImages;
};
