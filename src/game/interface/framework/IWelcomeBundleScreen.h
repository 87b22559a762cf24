#pragma once

namespace Interface {

// The welcome bundle pop-up, as the rank-up view opens it at the ranks the configuration lists; the
// screen implements this beside InterfaceScreen.
class IWelcomeBundleScreen {
public:
    virtual ~IWelcomeBundleScreen() = default;
    virtual void ShowWelcomeBundle() = 0;
};

}  // namespace Interface
