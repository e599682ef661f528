/*
 * Loads images on first request and lends out their addresses.
 */
#include "ZCharaImageStore.h"

const ZCharaImage& ZCharaImageStore::Image(const char* p_szName)
{
    const std::string sName = p_szName ? p_szName : "";
    auto it = m_hImages.find(sName);
    // Absent images are kept too, so a missing name is searched once. Map nodes never move, which
    // keeps earlier slot pointers valid.
    if (it == m_hImages.end())
        it = m_hImages.emplace(sName, ZCharaImage::FromResource(m_hResources, p_szName)).first;
    return it->second;
}

std::vector<const ZCharaImage*> ZCharaImageStore::Slots(const std::vector<const char*>& p_hNames)
{
    std::vector<const ZCharaImage*> hSlots;
    hSlots.reserve(p_hNames.size());
    for (const char* szName : p_hNames)
        hSlots.push_back(&Image(szName));
    return hSlots;
}
