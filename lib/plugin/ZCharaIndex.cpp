#include "plugin/ZCharaIndex.h"

#include "platform/ZError.h"

void ZCharaIndex::SetBytes(const QByteArray&, qint32) { throw ZError(QStringLiteral("Not yet.")); }
void ZCharaIndex::WriteBytes(QIODevice&) const { throw ZError(QStringLiteral("Not yet.")); }
