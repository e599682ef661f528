/*
 * Copies an image resource into a buffer of its own and lends that buffer to the library as a
 * ZMPImage. FromResource fills pixels and size together or leaves both empty, which is the state
 * IsNull reports.
 */
#include "ZCharaImage.h"

#include <cstring>

ZCharaImage ZCharaImage::FromResource(const ZResourceSet& p_hResources, const char* p_szName)
{
    ZCharaImage hImage;
    hImage.m_sName = p_szName ? p_szName : "";
    const ZResourceEntry* pEntry = ZFindResource(p_hResources, p_szName);
    if (!pEntry || pEntry->nKind != ZResourceKind_Image || pEntry->nWidth <= 0 || pEntry->nHeight <= 0)
        return hImage;
    const size_t nPixels = size_t(pEntry->nWidth) * size_t(pEntry->nHeight);
    // The byte count must match exactly, because memcpy copies nSize bytes into nPixels words: a
    // 32 x 32 image needs 4096.
    if (pEntry->pData == nullptr || pEntry->nSize != nPixels * sizeof(uint32_t))
        return hImage;
    hImage.m_hPixels.resize(nPixels);
    std::memcpy(hImage.m_hPixels.data(), pEntry->pData, pEntry->nSize);
    hImage.m_nWidth = pEntry->nWidth;
    hImage.m_nHeight = pEntry->nHeight;
    return hImage;
}

void ZCharaImage::MakeKeyTransparent()
{
    // Clears only the alpha byte; the colour bits stay.
    for (uint32_t& nPixel : m_hPixels)
        if (nPixel == ZMP_KEY_COLOR)
            nPixel = ZMP_KEY_COLOR & 0x00FFFFFFu;
}

ZMPImage ZCharaImage::ToAbi() const
{
    ZMPImage stImage{};
    if (IsNull())
        return stImage;
    // The library writes alpha into key pixels in place; the buffer is ours and not shared.
    stImage.pixels = const_cast<uint32_t*>(m_hPixels.data());
    stImage.width = m_nWidth;
    stImage.height = m_nHeight;
    stImage.stride = m_nWidth * int32_t(sizeof(uint32_t));
    return stImage;
}
