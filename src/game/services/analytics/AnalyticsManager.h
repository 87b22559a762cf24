#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace SDK {

// The analytics back end's start: once it reports ready, the remote fetch and the start-up events begin.
class AnalyticsManager : public Engine::Component {
public:
    // Raised once, when the back end becomes ready; events are not sticky, so subscribe before that.
    static inline Engine::Event<> OnAnalyticsReady;
    // Asks for the user properties to be sent again at the next property check.
    static inline bool forceUpdateProperties = false;

    static bool IsBackEndInitialized() { return _backEndInitialized; }
    static void Reset();

protected:
    void OnStart() override;

private:
    void InitializeBackEnd();

    static inline bool _backEndInitialized = false;
};

}  // namespace SDK
