// One image owned by a character object: a copy of an image resource of the module.
//
// The object hands its images out again and again and the library turns their key colour
// transparent in place, so every image lives in its own buffer for the object's lifetime and is
// never changed by the module once loaded. An image whose resource is missing is absent: it keeps
// the resource's name for the error that returning it raises.
#pragma once

#include "ZMPluginAbi.h"
#include "ZResourceSet.h"

#include <cstdint>
#include <string>
#include <vector>

class ZCharaImage
{
public:
    ZCharaImage() = default;

    // The image resource p_szName of p_hResources; absent when the set has no image of that name.
    static ZCharaImage FromResource(const ZResourceSet& p_hResources, const char* p_szName);

    const std::string& Name() const { return m_sName; }
    bool IsNull() const { return m_hPixels.empty(); }
    int32_t Width() const { return m_nWidth; }
    int32_t Height() const { return m_nHeight; }
    // 0xAARRGGBB, rows top-down without padding; empty when absent.
    const std::vector<uint32_t>& Pixels() const { return m_hPixels; }

    // Gives key-colour pixels alpha 0, for the icon, which carries its own alpha.
    void MakeKeyTransparent();

    // The image as it crosses to the library; the pixels stay this object's. Pixels are null
    // when the image is absent.
    ZMPImage ToAbi() const;

private:
    std::string m_sName;
    std::vector<uint32_t> m_hPixels;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};
