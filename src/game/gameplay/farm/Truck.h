#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Gameplay::Farm {

class Carton;
class FarmTrucksManager;

// A pooled truck of the truck road: it drives up, takes six cartons on its load points, pays each one as
// it lands, and drives off.
class Truck : public Engine::Component {
public:
    static constexpr float kWaitingX = -6.2f;
    static constexpr float kLoadAreaX = 1.5f;
    static constexpr float kRemovalX = 10.0f;
    static constexpr float kWaitingMoveSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 2.0f;
    // Past this the cartons' sorting orders are numbered afresh.
    static constexpr int kMaxQueue = 250;

    // Where the 1st, 2nd ... 6th carton sits, in the truck's local space.
    std::vector<Engine::Ref<Engine::Node>> loadPoints;
    std::vector<Engine::Ref<Carton>> loadedCartons;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    // The sorting order the next loaded carton takes; kept when the pool hands the truck out again.
    int queue = 0;

    bool IsWaiting() const { return _isWaiting; }
    // Exactly a full load.
    bool IsLoaded() const;
    // The farm's loading booster: every move is that much faster.
    float Speed() const;

    void MoveToWaitingArea();
    // Also from the way to the waiting point: the truck then goes straight on.
    void MoveToLoadArea();

    // A porter's carton snaps onto its load point; a tapped one jumps there.
    void Load(Carton& carton, bool loadedByWorker);

protected:
    void OnCreate() override;

private:
    void MoveToRemovalPoint();
    void Move(float x, float seconds, Engine::Ease ease, std::function<void()> done);
    FarmTrucksManager* Manager() const;

    bool _isWaiting = false;
    Engine::TweenHandle _move;
};

}  // namespace Gameplay::Farm
