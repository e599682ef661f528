#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

// Composite formatting, the way every description of the trace and every error line is built:
// "{n}" is replaced by the text form of argument n, "{n,width}" pads it to width characters
// (right-aligned; a negative width left-aligns), "{n:format}" applies a format to numbers and
// dates, and "{{" and "}}" stand for literal braces.
namespace ZCompositeFormat {

// Formats p_sFormat with p_hArgs. Throws ZError when the format text is malformed (a lone brace,
// a bad item) or names an argument beyond the array.
QString Format(const QString& p_sFormat, const QVariantList& p_hArgs);

// The text form of one argument with an optional format ("" for none):
// integers take D, X, x, N, F and zero patterns such as "000"; reals take F, N and G;
// dates take custom patterns (yyyy, MM, dd, HH, hh for the 12-hour clock, mm, ss, fff, tt);
// everything else is its plain text ("True"/"False" for flags, "" for an absent value).
QString FormatValue(const QVariant& p_hValue, const QString& p_sFormat);

// A date and time in a custom pattern, as FormatValue does for dates.
QString FormatDateTime(const QDateTime& p_dtValue, const QString& p_sPattern);

} // namespace ZCompositeFormat
