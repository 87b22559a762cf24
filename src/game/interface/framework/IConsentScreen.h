#pragma once

namespace Interface {

// Marks the consent screen, which the back key cannot close before consent is configured.
class IConsentScreen {
public:
    virtual ~IConsentScreen() = default;
};

}  // namespace Interface
