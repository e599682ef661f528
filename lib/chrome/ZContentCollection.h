#pragma once

#include "edit/ZCollectionWithEvent.h"

#include "ZMessageLibExport.h"

class ZContent;

// The contents of a window content, in page order. The collection owns the contents it lists:
// a content added becomes its child, and one removed is handed back to the caller.
class ZM_EXPORT ZContentCollection : public ZCollectionWithEvent
{
    Q_OBJECT

public:
    explicit ZContentCollection(QObject* p_hParent = nullptr);
    ~ZContentCollection() override;

    // Appends the content and returns it.
    ZContent* Add(ZContent* p_hContent);
    // The content at p_nIndex; ZArgumentError outside 0 ... Count() - 1.
    ZContent* Item(int p_nIndex) const;
    ZContent* operator[](int p_nIndex) const { return Item(p_nIndex); }

};
