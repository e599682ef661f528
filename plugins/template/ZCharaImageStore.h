// The images of one character object, each loaded from the module's resource set the first time
// it is asked for and then kept, at the same address, until the object is destroyed.
#pragma once

#include "ZCharaImage.h"
#include "ZResourceSet.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class ZCharaImageStore
{
public:
    explicit ZCharaImageStore(const ZResourceSet& p_hResources) : m_hResources(p_hResources) {}
    ZCharaImageStore(const ZCharaImageStore&) = delete;
    ZCharaImageStore& operator=(const ZCharaImageStore&) = delete;

    // The image named p_szName; an absent image when the set has none of that name.
    const ZCharaImage& Image(const char* p_szName);
    // One image per name, in order: an animation's slots.
    std::vector<const ZCharaImage*> Slots(const std::vector<const char*>& p_hNames);

    const ZResourceSet& Resources() const { return m_hResources; }

private:
    const ZResourceSet& m_hResources;
    std::map<std::string, ZCharaImage, std::less<>> m_hImages;
};
