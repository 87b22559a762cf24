#pragma once

#include <string>

namespace Interface::ConfigurableComponents {

// What an offer button drives on its component: the choice, the success or the decline, and whether the
// component is done.
class IProcessable {
public:
    virtual ~IProcessable() = default;
    virtual const std::string& ProcessingMethod() const = 0;
    virtual void SetProcessingMethod(std::string method) = 0;
    virtual void HandleSuccess() = 0;
    virtual void Cancel() = 0;
    virtual bool IsProcessed() const = 0;
    virtual void SetProcessed(bool processed) = 0;
};

}  // namespace Interface::ConfigurableComponents
