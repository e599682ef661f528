#include "edit/ZTabPageCollection.h"

#include "edit/ZTabPage.h"

ZTabPageCollection::ZTabPageCollection(QObject* p_hParent) : ZCollectionWithEvent(p_hParent) {}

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

void ZTabPageCollection::OnAdopt(QObject* p_hValue)
{
    p_hValue->setParent(this);
}

void ZTabPageCollection::OnRelease(QObject* p_hValue)
{
    if (p_hValue->parent() == this)
        p_hValue->setParent(nullptr);
}

QObject* ZTabPageCollection::ToObject(ZTabPage* p_hTab)
{
    return p_hTab;
}
