#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A save value read as another type than the one it was saved as: an error, never a silent zero.
class StorageTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
