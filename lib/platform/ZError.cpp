/*
 * Returns an exception's text, recognising ZError and its subclasses by dynamic type.
 */
#include "platform/ZError.h"

QString ZErrorMessage(const std::exception& p_hError)
{
    if (const auto* pError = dynamic_cast<const ZError*>(&p_hError))
        return pError->Message();
    return QString::fromLocal8Bit(p_hError.what());
}
