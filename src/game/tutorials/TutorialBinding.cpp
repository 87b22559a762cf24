#include "game/tutorials/TutorialBinding.h"

#include <utility>

#include "game/core/Game.h"
#include "game/interface/buttons/Button2D.h"

namespace Core::Modules {

std::shared_ptr<TutorialBinding> TutorialBinding::Make(Interface::Buttons::Button2D& button,
                                                       Interface::Buttons::Button2D* paired,
                                                       std::function<void()> reaction, Ended onEnd) {
    std::shared_ptr<TutorialBinding> binding(new TutorialBinding(std::move(reaction), std::move(onEnd)));
    // The hooks hold the binding weakly: the owner may let it go from inside one of them.
    std::weak_ptr<TutorialBinding> weak = binding;
    binding->_tap = button.OnTutorialTap.Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->Fire();
        }
    });
    if (paired != nullptr) {
        binding->_pairedTap = paired->OnTutorialTap.Subscribe([weak] {
            if (auto self = weak.lock()) {
                self->End();
            }
        });
    }
    binding->_reset = Game::OnStateReset.Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->End();
        }
    });
    return binding;
}

void TutorialBinding::Fire() {
    if (!_active) {
        return;
    }
    std::function<void()> reaction = _reaction;
    End();
    if (reaction) {
        reaction();
    }
}

void TutorialBinding::End() {
    if (!_active) {
        return;
    }
    _active = false;
    // The subscriptions hold the events weakly, so a button that has died is simply skipped.
    _tap.Reset();
    _pairedTap.Reset();
    _reset.Reset();
    if (auto onEnd = std::exchange(_onEnd, nullptr)) {
        onEnd(*this);
    }
}

}  // namespace Core::Modules
