// A resource the character needs is missing from its module, or is not what it should be.
#pragma once

#include <stdexcept>
#include <string>

class ZCharaResourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
