#pragma once

#include <QString>

#include <vector>

// The line ends of a plain text as a text box's document holds it. The document keeps every
// line break as one separator, whatever it was written as (CR LF, LF, CR, U+2029, ...); the body
// counts each break in its own units, CR LF as two. This remembers the breaks that were not
// CR LF by their document position, so the text and its positions can be given back exactly as
// they were set. A break the document gained by editing (a typed Enter) is a CR LF, the form
// stored and composed bodies use.
class ZLineEnds
{
public:
    // The line end of a break that is not recorded.
    static inline const QString DefaultEnd = QStringLiteral("\r\n");

    // Forgets every recorded break.
    void Clear() { m_hBreaks.clear(); }

    // Records the breaks of p_sText, inserted into the document at p_nPosition, that are not
    // CR LF. Every character the document takes as a line break counts: CR LF, LF, CR, U+2029 and
    // the frame marks U+FDD0 and U+FDD1.
    void Insert(qint32 p_nPosition, const QString& p_sText);

    // Follows a change of the document: the breaks in the removed range are forgotten, those
    // behind it move by the difference.
    void Changed(qint32 p_nPosition, qint32 p_nRemoved, qint32 p_nAdded);

    // The line end of the break at document position p_nPosition.
    QString EndAt(qint32 p_nPosition) const;

    // The number of recorded breaks before document position p_nPosition.
    qint32 CountBefore(qint32 p_nPosition) const;

    // Whether the character is one that the document takes as a line break.
    static bool IsBreak(QChar p_ch);

private:
    struct Break
    {
        qint32 m_nPosition; // document position of the separator
        QString m_sEnd;     // the line end as written
    };
    std::vector<Break>::const_iterator Find(qint32 p_nPosition) const;

    std::vector<Break> m_hBreaks; // ordered by position
};
