/*
 * Plays a profile as a sequence of frames. Initialize must come first: it resolves the profile's
 * image names into slot lists and returns the y of the door point. After that each frame operation
 * sets the margins, moves a counter where it has one and returns a reference to a stored image.
 * Opening and closing share the door counter, both walks share the walk counter, and talking and
 * standing have one each. Calling a frame operation too early ends in the std::logic_error of
 * SlotAt or Loaded, while a missing resource comes back as an absent image for the caller to test.
 */
#include "ZCharaTemplate.h"

#include "ZCharaRandom.h"
#include "ZCharaResourceError.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Keeps references to the profile and the resource set, so both must outlive the object. No image
// is loaded yet.
ZCharaTemplate::ZCharaTemplate(const ZCharaProfile& p_stProfile, const ZResourceSet& p_hResources)
    : m_stProfile(p_stProfile), m_hImages(p_hResources)
{
}

ZCharaTemplate::~ZCharaTemplate() = default;

const char* ZCharaTemplate::ResourceSetName() const
{
    const char* szName = m_hImages.Resources().szSetName;
    // Never null, so that messages can append it directly.
    return szName ? szName : "";
}

const ZCharaImage& ZCharaTemplate::CharaIcon()
{
    // Loaded apart from the image store, because the next step changes pixels and must not touch a
    // stored frame.
    m_hIcon = ZCharaImage::FromResource(m_hImages.Resources(), "icon");
    m_hIcon.MakeKeyTransparent();
    return m_hIcon;
}

const std::vector<uint8_t>& ZCharaTemplate::DoorSound()
{
    const ZResourceEntry* pEntry = ZFindResource(m_hImages.Resources(), m_stProfile.szDoorSound);
    // An empty sound may have a null data pointer; a sound with a size may not.
    if (!pEntry || pEntry->nKind != ZResourceKind_Bytes || (pEntry->nSize > 0 && !pEntry->pData))
        throw ZCharaResourceError(std::string("The door sound \"") + m_stProfile.szDoorSound
                                  + "\" is missing from the resource set " + ResourceSetName() + ".");
    m_hDoorSound.assign(pEntry->pData, pEntry->pData + pEntry->nSize);
    return m_hDoorSound;
}

int32_t ZCharaTemplate::Initialize(int32_t, int32_t, int32_t, int32_t p_nHeight)
{
    // The talk and stand counters run on from construction: every delivery has a new object.
    m_nCharaSequence = 0;
    m_nDoorSequence = 0;
    // With the default of 128, a screen 1080 pixels high puts the door point at y 952.
    m_nStartY = p_nHeight - m_stProfile.nDoorAboveBottom;

    // A missing image does not fail here. It is stored as absent, and only the operation that
    // returns it reports the error.
    m_hImageDoorBack = &Image(m_stProfile.szDoorBack);
    m_hArrayImageDoor = Slots({m_stProfile.hDoorFrames.begin(), m_stProfile.hDoorFrames.end()});
    m_hArrayImageRChara = Slots(m_stProfile.hWalkRight);
    m_hArrayImageLChara = Slots(m_stProfile.hWalkLeft);
    m_hArrayImageCharStand = Slots(m_stProfile.hStand);
    m_hArrayImageTLKChara = Slots(m_stProfile.hTalk);
    m_hImageCharaStand = &Image(m_stProfile.szDoorway);
    return m_nStartY;
}

const ZCharaImage& ZCharaTemplate::DoorImage(ZMPPoint& p_ptMargin)
{
    p_ptMargin = m_stProfile.ptDoorMargin;
    return SlotAt(m_hArrayImageDoor, 0, "door");
}

const ZCharaImage& ZCharaTemplate::BackgroundDoorImage(ZMPPoint& p_ptMargin)
{
    p_ptMargin = m_stProfile.ptDoorMargin;
    return Loaded(m_hImageDoorBack, "door background");
}

const ZCharaImage& ZCharaTemplate::OpenDoorImage(ZMPPoint& p_ptMargin)
{
    p_ptMargin = m_stProfile.ptDoorMargin;
    // The counter reaches 8 after the last frame and wraps on the next call, not at once.
    if (m_nDoorSequence == 8)
        m_nDoorSequence = 0;
    return SlotAt(m_hArrayImageDoor, m_nDoorSequence++, "door");
}

const ZCharaImage& ZCharaTemplate::CloseDoorImage(ZMPPoint& p_ptMargin)
{
    p_ptMargin = m_stProfile.ptDoorMargin;
    if (m_nDoorSequence == 8)
        m_nDoorSequence = 0;
    // Eight opening calls leave the counter at 8, so closing wraps to 0 and begins at frame 7.
    // After only three opening calls it would begin at frame 4.
    return SlotAt(m_hArrayImageDoor, 7 - m_nDoorSequence++, "door");
}

const ZCharaImage& ZCharaTemplate::StandAppear(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptMargin = m_stProfile.ptStandAppearMargin;
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    return Loaded(m_hImageCharaStand, "doorway");
}

const ZCharaImage& ZCharaTemplate::MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY,
                                              bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    // The offset moves the goal itself, so the walk reports its end at the shifted point.
    return WalkTowards(p_x, p_y, p_nStandX + m_stProfile.ptGoalOffsetIn.x, p_nStandY + m_stProfile.ptGoalOffsetIn.y,
                       p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZCharaTemplate::MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY,
                                                 bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return WalkTowards(p_x, p_y, p_nDoorX + m_stProfile.ptGoalOffsetOut.x, p_nDoorY + m_stProfile.ptGoalOffsetOut.y,
                       p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZCharaTemplate::Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptMargin = {0, 0};
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    return NextTalkSlot();
}

const ZCharaImage& ZCharaTemplate::Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptMargin = {0, 0};
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    return NextStandSlot();
}

const ZCharaImage& ZCharaTemplate::WalkTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY,
                                               bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    const ZCharaImage& hImage = WalkSideways(p_x, p_nGoalX, p_ptSecretMargin);
    // Both axes move in the same tick, independently. With step 4, a walk from x 100 to 110 at the
    // right height passes 104 and 108 and ends at 110 on the third tick.
    Approach(p_y, p_nGoalY, m_stProfile.nStep);
    // Overwritten on every tick, so the incoming value has no effect.
    p_bEnd = p_x == p_nGoalX && p_y == p_nGoalY;
    return hImage;
}

const ZCharaImage& ZCharaTemplate::WalkSideways(int32_t& p_x, int32_t p_nGoalX, ZMPPoint& p_ptSecretMargin)
{
    // Decided before Approach changes p_x, so the last step to the right still shows a right-hand
    // slot. With x already at the goal, the left-hand slots play.
    const bool bRight = p_x < p_nGoalX;
    const int32_t nSlot = m_nCharaSequence / m_stProfile.nWalkTicks;
    const ZCharaImage& hImage = SlotAt(bRight ? m_hArrayImageRChara : m_hArrayImageLChara, nSlot, "walk");
    p_ptSecretMargin = bRight ? m_stProfile.ptSecretMarginWalkRight : m_stProfile.ptSecretMarginWalkLeft;
    Approach(p_x, p_nGoalX, m_stProfile.nStep);
    // The length of the left walk sets the cycle for both directions, so the two lists should be
    // equally long; extra right-hand slots would never be shown.
    if (++m_nCharaSequence >= int32_t(m_stProfile.hWalkLeft.size()) * m_stProfile.nWalkTicks)
        m_nCharaSequence = 0;
    return hImage;
}

const ZCharaImage& ZCharaTemplate::NextTalkSlot()
{
    const int32_t nCycle = int32_t(m_stProfile.hTalk.size()) * m_stProfile.nTalkTicks;
    // Advances before picking, so the first slot is one tick short on the first round: with 2
    // slots of 6 ticks it shows for 5 calls, then 6 on later rounds.
    if (++m_nTalkSequence >= nCycle)
        m_nTalkSequence = 0;
    return SlotAt(m_hArrayImageTLKChara, m_nTalkSequence / m_stProfile.nTalkTicks, "talk");
}

int32_t ZCharaTemplate::AdvanceStandSequence()
{
    // 8 slots of 8 ticks wrap at 64, so the returned index stays between 0 and 7.
    const int32_t nCycle = int32_t(m_stProfile.hStand.size()) * m_stProfile.nStandTicks;
    if (++m_nStandSequence >= nCycle)
        m_nStandSequence = 0;
    return m_nStandSequence / m_stProfile.nStandTicks;
}

const ZCharaImage& ZCharaTemplate::NextStandSlot()
{
    const int32_t nSlot = AdvanceStandSequence();
    return SlotAt(m_hArrayImageCharStand, nSlot, "stand");
}

void ZCharaTemplate::Approach(int32_t& p_nValue, int32_t p_nGoal, int32_t p_nStep)
{
    // The distance is taken in 64 bits so that no pair of coordinates can overflow it.
    const int64_t nDistance = int64_t(p_nGoal) - int64_t(p_nValue);
    // Taking the smaller of step and distance prevents overshooting: from 10 to 3 with step 4 the
    // value goes to 6, then 3. At the goal the distance is 0 and nothing moves.
    if (nDistance > 0)
        p_nValue += int32_t(std::min<int64_t>(p_nStep, nDistance));
    else
        p_nValue -= int32_t(std::min<int64_t>(p_nStep, -nDistance));
}

uint32_t ZCharaTemplate::RandomSeed() const
{
    // A seed of 0 set by the caller counts as set, since the optional is tested and not its value.
    return m_nRandomSeed ? *m_nRandomSeed : ZCharaRandom::ClockSeed(this);
}

const ZCharaImage& ZCharaTemplate::SlotAt(const std::vector<const ZCharaImage*>& p_hSlots, int32_t p_nIndex,
                                          const char* p_szWhat)
{
    if (p_hSlots.empty())
        throw std::logic_error(std::string("The character has no ") + p_szWhat
                               + " images: Initialize has not been called.");
    // The index wraps at the list's length, so a list shorter than the cycle repeats. The index
    // must not be negative.
    return *p_hSlots[size_t(p_nIndex) % p_hSlots.size()];
}

const ZCharaImage& ZCharaTemplate::Loaded(const ZCharaImage* p_pImage, const char* p_szWhat)
{
    // Null means never loaded; an absent image is not null and passes through with its name.
    if (!p_pImage)
        throw std::logic_error(std::string("The character has no ") + p_szWhat
                               + " image: Initialize has not been called.");
    return *p_pImage;
}
