#pragma once

#include "ZMessageLibExport.h"

#include <QStringList>

// The addresses the user last selected ("Temporary/selectaddr.xml"), each a text in the form
// the host chooses; a null text is an absent entry.
// Positions are 0-based; a position outside the list throws ZArgumentError.
class ZM_EXPORT ZSelectedAddressCollection
{
public:
    ZSelectedAddressCollection() = default;

    QStringList Selects;

    const QString& Item(qsizetype p_nIndex) const;
    const QString& operator[](qsizetype p_nIndex) const { return Item(p_nIndex); }
    qsizetype Length() const { return Selects.size(); }

    // The list itself, not a copy: changes through the reference change the collection.
    QStringList& GetSelectList() { return Selects; }
    const QStringList& GetSelectList() const { return Selects; }
    void SetSelectsList(const QStringList& p_hSelects) { Selects = p_hSelects; }

    friend bool operator==(const ZSelectedAddressCollection&, const ZSelectedAddressCollection&) = default;
};
