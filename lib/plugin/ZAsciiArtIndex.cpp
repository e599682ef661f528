#include "plugin/ZAsciiArtIndex.h"

#include "platform/ZError.h"

void ZAsciiArtIndex::SetBytes(const QByteArray&, qint32) { throw ZError(QStringLiteral("Not yet.")); }
void ZAsciiArtIndex::WriteBytes(QIODevice&) const { throw ZError(QStringLiteral("Not yet.")); }
