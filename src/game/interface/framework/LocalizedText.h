#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Interface {

// A fixed label of a screen: the translation of its key on the text beside it, again at every
// language change.
class LocalizedText : public Engine::Component {
public:
    std::string key;
    bool upperCase = false;

    void Refresh();

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    Engine::Subscription _languageChange;
};

}  // namespace Interface
