/*
 * Compares the colour functions of ZColorMan with a table of red, green and blue values at alpha
 * 255, on the calling thread, on a repeated call and on a new thread.
 */
#include "style/ZColorMan.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Every surface of the library is painted with these values; a drifted one shows as a seam
// between two controls.
TEST(ColorMan, TableIsFixedOpaqueAndTheSameOnEveryThread)
{
    struct Case { QColor (*fnColor)(); int r, g, b; };
    const Case aCases[] = {
        {&ZColorMan::BaseColor, 246, 245, 244},          {&ZColorMan::MenuSeparatorColor, 166, 166, 166},
        {&ZColorMan::BaseColor2, 218, 215, 208},         {&ZColorMan::CaptionColor2, 128, 128, 128},
        {&ZColorMan::OpenBorderColor, 102, 102, 102},    {&ZColorMan::SepDarkColor, 166, 166, 166},
        {&ZColorMan::TrackLightLightColor, 213, 214, 218}, {&ZColorMan::TrackLightLightColor2, 213, 214, 218},
        {&ZColorMan::BtnOver, 181, 189, 210},            {&ZColorMan::BtnDown, 132, 145, 180},
        {&ZColorMan::BtnBorder, 83, 101, 150},
    };
    for (const Case& c : aCases) {
        const QColor hExpected(c.r, c.g, c.b, 255);
        EXPECT_EQ(c.fnColor(), hExpected);
        EXPECT_EQ(c.fnColor(), c.fnColor());
        QColor hOnWorker;
        // The join comes before the comparison, so the write to hOnWorker is finished when it is
        // read. A default QColor is invalid and would not equal hExpected.
        std::thread([&] { hOnWorker = c.fnColor(); }).join();
        EXPECT_EQ(hOnWorker, hExpected);
    }
}

} // namespace
