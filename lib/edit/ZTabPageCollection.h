#pragma once

#include "ZMessageLibExport.h"
#include "edit/ZCollectionWithEvent.h"

class ZTabPage;

// The pages of a tab control, in tab order. The collection owns the pages it lists: a page
// added becomes its child, and a page removed (or cleared away) is handed back to the caller.
class ZM_EXPORT ZTabPageCollection : public ZCollectionWithEvent
{
    Q_OBJECT

public:
    explicit ZTabPageCollection(QObject* p_hParent = nullptr);
    ~ZTabPageCollection() override;

    // Appends the page and returns it.
    ZTabPage* Add(ZTabPage* tab);
    int IndexOf(const ZTabPage* tab) const;
    void Insert(int index, ZTabPage* tab) { InsertItem(index, ToObject(tab)); }
    void Remove(ZTabPage* tab);
    // The page at index; ZArgumentError outside 0 ... Count() - 1.
    ZTabPage* Item(int index) const;
    ZTabPage* operator[](int index) const { return Item(index); }


private:
    static QObject* ToObject(ZTabPage* p_hTab);
};
