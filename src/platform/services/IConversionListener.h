#pragma once

#include <string>

namespace Platform {

// Who hears the attribution service's install data, on the main thread.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;

    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace Platform
