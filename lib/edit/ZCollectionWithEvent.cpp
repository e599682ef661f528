/*
 * Holds an ordered list of QObject pointers and raises signals around its changes. A mutator given
 * an index or a value checks it before touching the list, so a refused call changes nothing. The
 * list changes first, then the OnAdopt or OnRelease hook moves the ownership, and the signal comes
 * last through ZGuardedCall, so its handlers see the finished state. Removing and Clearing are the
 * exceptions: they are raised while the items are still listed.
 */
#include "edit/ZCollectionWithEvent.h"

#include "edit/ZGuardedCall.h"
#include "platform/ZError.h"

ZCollectionWithEvent::ZCollectionWithEvent(QObject* p_hParent, Ownership p_eOwnership)
    : QObject(p_hParent), m_eOwnership(p_eOwnership)
{
}

ZCollectionWithEvent::~ZCollectionWithEvent() = default;

QObject* ZCollectionWithEvent::At(int p_nIndex) const
{
    CheckIndex(p_nIndex, Count() - 1);
    return m_hList.at(p_nIndex);
}

int ZCollectionWithEvent::IndexOf(const QObject* p_hValue) const
{
    return int(m_hList.indexOf(p_hValue));
}

int ZCollectionWithEvent::AddItem(QObject* p_hValue)
{
    const int nIndex = Count();
    InsertItem(nIndex, p_hValue);
    return nIndex;
}

// Count() itself is a legal index here and means append: with 3 items, 0 to 3 pass.
void ZCollectionWithEvent::InsertItem(int p_nIndex, QObject* p_hValue)
{
    CheckIndex(p_nIndex, Count());
    CheckValue(p_hValue);
    m_hList.insert(p_nIndex, p_hValue);
    OnAdopt(p_hValue);
    ZGuardedCall([&] { Q_EMIT Inserted(p_nIndex, p_hValue); });
}

void ZCollectionWithEvent::RemoveAt(int p_nIndex)
{
    CheckIndex(p_nIndex, Count() - 1);
    QObject* hValue = m_hList.at(p_nIndex);
    ZGuardedCall([&] { Q_EMIT Removing(p_nIndex, hValue); });
    // A Removing handler may itself have changed the list; remove the item where it is now.
    const qsizetype nNow = m_hList.indexOf(hValue);
    // The handler has already taken the item out, so this call raises no Removed for it.
    if (nNow < 0)
        return;
    m_hList.removeAt(nNow);
    OnRelease(hValue);
    ZGuardedCall([&] { Q_EMIT Removed(int(nNow), hValue); });
}

void ZCollectionWithEvent::RemoveItem(QObject* p_hValue)
{
    const int nIndex = IndexOf(p_hValue);
    if (nIndex >= 0)
        RemoveAt(nIndex);
}

void ZCollectionWithEvent::Clear()
{
    ZGuardedCall([&] { Q_EMIT Clearing(); });
    // The member is emptied before the hooks run, so an OnRelease override sees an empty list.
    const QList<QObject*> hOld = std::exchange(m_hList, {});
    for (QObject* hValue : hOld)
        OnRelease(hValue);
}

void ZCollectionWithEvent::SetItem(int p_nIndex, QObject* p_hValue)
{
    CheckIndex(p_nIndex, Count() - 1);
    CheckValue(p_hValue);
    QObject* hOld = std::exchange(m_hList[p_nIndex], p_hValue);
    if (hOld == p_hValue)
        return;
    OnAdopt(p_hValue);
    // The old item may also stand at another index; it is released only when its last occurrence
    // is gone.
    if (!m_hList.contains(hOld))
        OnRelease(hOld);
    ZGuardedCall([&] { Q_EMIT Replaced(p_nIndex, hOld, p_hValue); });
}

void ZCollectionWithEvent::OnAdopt(QObject* p_hValue)
{
    if (m_eOwnership == Ownership::Owned)
        p_hValue->setParent(this);
}

void ZCollectionWithEvent::OnRelease(QObject* p_hValue)
{
    // An item that has meanwhile been given another parent stays with that parent.
    if (m_eOwnership == Ownership::Owned && p_hValue->parent() == this)
        p_hValue->setParent(nullptr);
}

// p_nLast is inclusive; for an empty list Count() - 1 is -1, which refuses every index.
void ZCollectionWithEvent::CheckIndex(int p_nIndex, int p_nLast) const
{
    if (p_nIndex < 0 || p_nIndex > p_nLast)
        throw ZArgumentError(QStringLiteral("Index %1 is outside the collection of %2 items.").arg(p_nIndex).arg(Count()));
}

void ZCollectionWithEvent::CheckValue(const QObject* p_hValue)
{
    if (!p_hValue)
        throw ZArgumentError(QStringLiteral("A collection item must not be null."));
}
