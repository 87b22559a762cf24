/*
 * Hooks the list's three finger handlers to the app's touch events on creation, after the base
 * class has done its own setup. Without an App it subscribes nothing; each handler tests its Ref
 * before calling the list.
 */
#include "game/interface/scroll/VerticalElementScroll.h"

#include "engine/app/App.h"
#include "engine/scene/Ref.h"

namespace Interface {

void VerticalElementScroll::OnCreate() {
    ElementScroll::OnCreate();
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    Engine::Ref<VerticalElementScroll> self(this);
    _down = app->Touch().OnFingerDown.Subscribe([self](Engine::Finger& f) {
        if (self) {
            self->FingerDown(f);
        }
    });
    _held = app->Touch().OnFingerUpdate.Subscribe([self](Engine::Finger& f) {
        if (self) {
            self->FingerHeld(f);
        }
    });
    _up = app->Touch().OnFingerUp.Subscribe([self](Engine::Finger& f) {
        if (self) {
            self->FingerUp(f);
        }
    });
}

}  // namespace Interface
