// The behaviour every character of the family shares: the door that opens and closes, the walk
// from the door to the standing point and back, standing and talking. A module's ZMsgChara
// derives from it, hands it the module's profile, and overrides the frame operations where its
// character does something of its own.
//
// One object serves one delivery and is called from one thread. Every image is loaded once, in
// Initialize, and the same image is returned tick after tick; a frame operation only moves
// counters and picks a slot. The icon and the door sound are read from the resource set anew on
// every read.
#pragma once

#include "ZCharaImage.h"
#include "ZCharaImageStore.h"
#include "ZCharaProfile.h"
#include "ZMPluginAbi.h"
#include "ZResourceSet.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ZCharaTemplate
{
public:
    ZCharaTemplate(const ZCharaProfile& p_stProfile, const ZResourceSet& p_hResources);
    virtual ~ZCharaTemplate();
    ZCharaTemplate(const ZCharaTemplate&) = delete;
    ZCharaTemplate& operator=(const ZCharaTemplate&) = delete;

    // Properties.
    std::u16string_view Name() const { return m_stProfile.sName; }
    int32_t Width() const { return m_stProfile.nWidth; }
    int32_t Height() const { return m_stProfile.nHeight; }
    int32_t MsgPos() const { return 0; }
    ZMPColor Opacity() const { return ZMP_KEY_COLOR; }
    // The 16 x 16 icon with its key colour made transparent; valid until the next read.
    const ZCharaImage& CharaIcon();
    std::u16string_view FromSuffix() const { return m_stProfile.sFromSuffix; }
    std::u16string_view ToSuffix() const { return m_stProfile.sToSuffix; }
    // A fresh copy of the RIFF WAVE door sound; valid until the next read. Throws
    // ZCharaResourceError when the module has no such sound.
    const std::vector<uint8_t>& DoorSound();

    // Prepares the object for its delivery and returns the door point's y. Only p_nHeight, the
    // screen height, is used.
    virtual int32_t Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight);

    // The door, placed at the door point plus p_ptMargin.
    virtual const ZCharaImage& DoorImage(ZMPPoint& p_ptMargin);
    virtual const ZCharaImage& BackgroundDoorImage(ZMPPoint& p_ptMargin);
    // Opening plays frames 0 to 7, closing 7 to 0; both share one counter that starts over
    // after eight frames.
    virtual const ZCharaImage& OpenDoorImage(ZMPPoint& p_ptMargin);
    virtual const ZCharaImage& CloseDoorImage(ZMPPoint& p_ptMargin);

    // The character; p_ptSecretMargin is the companion's offset from the character window.
    virtual const ZCharaImage& StandAppear(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin);
    virtual const ZCharaImage& MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY,
                                          bool& p_bEnd, ZMPPoint& p_ptSecretMargin);
    virtual const ZCharaImage& MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY,
                                             bool& p_bEnd, ZMPPoint& p_ptSecretMargin);
    virtual const ZCharaImage& Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin);
    virtual const ZCharaImage& Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin);

    // Fixes the seed of the object's random events (taken at the next Initialize), so that a
    // delivery can be replayed; without it the seed comes from the clock.
    void SetRandomSeed(uint32_t p_nSeed) { m_nRandomSeed = p_nSeed; }

    // The name of the module's resource set, for messages.
    const char* ResourceSetName() const;

protected:
    // One walking tick towards the goal: WalkSideways, then at most m_stProfile.nStep pixels
    // along y, p_bEnd set on arrival.
    const ZCharaImage& WalkTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY, bool& p_bEnd,
                                   ZMPPoint& p_ptSecretMargin);
    // The sideways half of a walking tick: the walk slot and the companion's walk margin of the
    // direction, at most m_stProfile.nStep pixels towards p_nGoalX, the walk counter advanced.
    const ZCharaImage& WalkSideways(int32_t& p_x, int32_t p_nGoalX, ZMPPoint& p_ptSecretMargin);
    // The talk slot for the talk counter after advancing it one tick.
    const ZCharaImage& NextTalkSlot();
    // Advances the stand counter one tick, wrapping at the stand cycle; returns the stand slot
    // index it now points at.
    int32_t AdvanceStandSequence();
    // The stand slot for the stand counter after advancing it one tick.
    const ZCharaImage& NextStandSlot();
    // Moves p_nValue towards p_nGoal by at most p_nStep.
    static void Approach(int32_t& p_nValue, int32_t p_nGoal, int32_t p_nStep);

    const ZCharaImage& Image(const char* p_szName) { return m_hImages.Image(p_szName); }
    std::vector<const ZCharaImage*> Slots(const std::vector<const char*>& p_hNames) { return m_hImages.Slots(p_hNames); }
    // The seed for a random generator created in Initialize.
    uint32_t RandomSeed() const;
    // Slot p_nIndex of p_hSlots. Throws std::logic_error when the slots were never loaded (a
    // frame operation before Initialize), naming p_szWhat.
    static const ZCharaImage& SlotAt(const std::vector<const ZCharaImage*>& p_hSlots, int32_t p_nIndex,
                                     const char* p_szWhat);
    // The image p_pImage points at; throws std::logic_error like SlotAt when it was never loaded.
    static const ZCharaImage& Loaded(const ZCharaImage* p_pImage, const char* p_szWhat);

    const ZCharaProfile& m_stProfile;

    int32_t m_nStartY = 0;        // y of the door point
    int32_t m_nCharaSequence = 0; // walk slot counter
    int32_t m_nDoorSequence = 0;  // door frame counter, 0 to 8
    int32_t m_nTalkSequence = 0;  // talk cycle counter
    int32_t m_nStandSequence = 0; // stand cycle counter

    std::vector<const ZCharaImage*> m_hArrayImageDoor;      // door frames 0 to 7, shut to open
    const ZCharaImage* m_hImageDoorBack = nullptr;          // door background
    std::vector<const ZCharaImage*> m_hArrayImageRChara;    // walk slots moving right
    std::vector<const ZCharaImage*> m_hArrayImageLChara;    // walk slots moving left or not sideways
    std::vector<const ZCharaImage*> m_hArrayImageCharStand; // stand slots
    std::vector<const ZCharaImage*> m_hArrayImageTLKChara;  // talk slots
    const ZCharaImage* m_hImageCharaStand = nullptr;        // the doorway image


private:
    ZCharaImageStore m_hImages;
    ZCharaImage m_hIcon;
    std::vector<uint8_t> m_hDoorSound;
    std::optional<uint32_t> m_nRandomSeed;
};
