/*
 * Keeps the latest reachability answer in a flag that game code reads through static calls without
 * waiting. OnCreate claims the shared instance, subscribes to the service and then starts the
 * periodic check; each answer overwrites the flag, which starts out false.
 */
#include "game/services/shell/InternetConnectionChecker.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/interface/screens/ErrorScreen.h"

namespace SDK {

// A duplicate dies without touching the pointer, which belongs to the first instance.
InternetConnectionChecker::~InternetConnectionChecker() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void InternetConnectionChecker::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    GetScene().KeepAcrossLoads(GetNode());
    // Without a service the instance stays registered, but _internetReady stays false, so
    // CheckInternetConnection reports offline.
    if (_reachability == nullptr) {
        return;
    }
    _onCheck = _reachability->OnCheck.Subscribe([this](Platform::ReachabilityStatus status) {
        _internetReady = status == Platform::ReachabilityStatus::Reachable;
    });
    _onStatusChange = _reachability->OnStatusChange.Subscribe([](Platform::ReachabilityStatus status) {
        if (status == Platform::ReachabilityStatus::Reachable) {
            Core::Game::RefreshRemoteConfig();
        }
    });
    // Started last, so that both handlers are in place before the first answer can come.
    _reachability->StartChecking(kCheckInterval);
}

bool InternetConnectionChecker::CheckInternetConnection(bool showMsg) {
    InternetConnectionChecker* checker = _instance;
    if (checker == nullptr) {
        return false;
    }
    if (checker->_internetReady) {
        return true;
    }
    ForceSingleCheck();
    if (showMsg) {
        if (Interface::Screens::ErrorScreen* toast =
                Interface::Screens::ErrorScreen::Find(checker->_reportedNoToast)) {
            toast->ShowNoInternetInfo();
        }
    }
    return false;
}

void InternetConnectionChecker::ForceSingleCheck() {
    if (_instance != nullptr && _instance->_reachability != nullptr) {
        _instance->_reachability->ForceCheck();
    }
}

}  // namespace SDK
