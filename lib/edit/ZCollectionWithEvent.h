#pragma once

#include "ZMessageLibExport.h"

#include <QList>
#include <QObject>

// An ordered list of object references that reports insertions and removals:
//   Inserted  after an item has been inserted or added, with its index;
//   Removing  before an item is removed, with its index;
//   Removed   after the item has been removed, with the index it had.
// A handler that throws is caught and ignored: the change stands and the collection stays
// consistent. Clear and SetItem raise none of the three; an owner that must follow them too
// (the tab control) listens to Clearing and Replaced.
//
// A collection made with Ownership::Borrowed holds references only; one made with
// Ownership::Owned makes each item it lists its child, and hands an item that leaves the list
// back to the caller. Indices outside the list and null items are refused with ZArgumentError.
class ZM_EXPORT ZCollectionWithEvent : public QObject
{
    Q_OBJECT

public:
    enum class Ownership { Borrowed, Owned };

    explicit ZCollectionWithEvent(QObject* p_hParent = nullptr, Ownership p_eOwnership = Ownership::Borrowed);
    ~ZCollectionWithEvent() override;

    int Count() const { return int(m_hList.size()); }
    QObject* At(int p_nIndex) const;
    int IndexOf(const QObject* p_hValue) const;

    // Appends and returns the new item's index.
    int AddItem(QObject* p_hValue);
    // Inserts at 0 ... Count().
    void InsertItem(int p_nIndex, QObject* p_hValue);
    void RemoveAt(int p_nIndex);
    // Removes the first occurrence; nothing when the item is not listed.
    void RemoveItem(QObject* p_hValue);
    // Empties the list without Removing/Removed.
    void Clear();
    // Replaces an item without Removing/Inserted.
    void SetItem(int p_nIndex, QObject* p_hValue);

    QList<QObject*>::const_iterator begin() const { return m_hList.cbegin(); }
    QList<QObject*>::const_iterator end() const { return m_hList.cend(); }

Q_SIGNALS:
    void Inserted(int index, QObject* value);
    void Removing(int index, QObject* value);
    void Removed(int index, QObject* value);
    // Before Clear empties the list (the items are still listed) and after SetItem.
    void Clearing();
    void Replaced(int index, QObject* oldValue, QObject* newValue);

protected:
    // Called after an item joined the list and after one left it, before the events; an owning
    // collection takes or gives up the item here.
    virtual void OnAdopt(QObject* p_hValue);
    virtual void OnRelease(QObject* p_hValue);

private:
    void CheckIndex(int p_nIndex, int p_nCount) const;
    static void CheckValue(const QObject* p_hValue);

    QList<QObject*> m_hList;
    Ownership m_eOwnership;
};
