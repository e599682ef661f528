// The installed characters as a table, one tab-separated line each: order (or "-"), file,
// display name, window size, sender and recipient suffixes. The characters of "chara.zdx" come
// first in display order, then the modules of the plug-in directory that the index does not
// list; a module that can't be opened is listed with the trace lines that say why.
#pragma once

class QTextStream;

namespace ZCharaListing {

// Writes the table to p_hOut and the reasons of failures to p_hErr; 0 when everything could be
// read, 1 when the index or a module could not.
int List(QTextStream& p_hOut, QTextStream& p_hErr);

} // namespace ZCharaListing
