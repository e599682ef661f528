/*
 * Gives the owning base collection a typed face for contents.
 */
#include "chrome/ZContentCollection.h"

#include "chrome/ZContent.h"

ZContentCollection::ZContentCollection(QObject* p_hParent) : ZCollectionWithEvent(p_hParent, Ownership::Owned) {}

ZContentCollection::~ZContentCollection() = default;

ZContent* ZContentCollection::Add(ZContent* p_hContent)
{
    AddItem(p_hContent);
    return p_hContent;
}

ZContent* ZContentCollection::Item(int p_nIndex) const
{
    // The cast is unchecked, so the list must hold nothing but ZContent objects.
    return static_cast<ZContent*>(At(p_nIndex));
}
