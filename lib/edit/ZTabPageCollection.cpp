/*
 * Puts ZTabPage types on the general event collection, created as owner of its items; adding,
 * finding and removing are left to the base.
 */
#include "edit/ZTabPageCollection.h"

#include "edit/ZTabPage.h"

ZTabPageCollection::ZTabPageCollection(QObject* p_hParent) : ZCollectionWithEvent(p_hParent, Ownership::Owned) {}

ZTabPageCollection::~ZTabPageCollection() = default;

ZTabPage* ZTabPageCollection::Add(ZTabPage* tab)
{
    AddItem(ToObject(tab));
    return tab;
}

int ZTabPageCollection::IndexOf(const ZTabPage* tab) const
{
    return ZCollectionWithEvent::IndexOf(tab);
}

void ZTabPageCollection::Remove(ZTabPage* tab)
{
    RemoveItem(ToObject(tab));
}

ZTabPage* ZTabPageCollection::Item(int index) const
{
    return static_cast<ZTabPage*>(At(index));
}

// Converting needs the full ZTabPage class, which the header just declares.
QObject* ZTabPageCollection::ToObject(ZTabPage* p_hTab)
{
    return p_hTab;
}
