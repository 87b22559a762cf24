/*
 * Edits a node's position by reading it, changing a copy and writing it back, and brings one node
 * onto another at once or by tween. Set and SetSmoothly both take their turn from
 * LocalEulerMatching, so they aim at the same angles. The methods that change a node directly
 * return it, so calls can be chained.
 */
#include "game/utils/TransformExtensions.h"

#include "game/utils/Vector3Extensions.h"

namespace Utils::Extensions {

Engine::Node& TransformExtensions::SetLocalPosition(Engine::Node& t, std::optional<float> x,
                                                    std::optional<float> y, std::optional<float> z) {
    t.SetLocalPosition(Vector3Extensions::With(t.LocalPosition(), x, y, z));
    return t;
}

Engine::Node& TransformExtensions::SetPosition(Engine::Node& t, std::optional<float> x,
                                               std::optional<float> y, std::optional<float> z) {
    t.SetPosition(Vector3Extensions::With(t.Position(), x, y, z));
    return t;
}

Engine::Node& TransformExtensions::AddToPosition(Engine::Node& t, float x, float y, float z) {
    t.SetPosition(t.Position() + Engine::Vector3{x, y, z});
    return t;
}

Engine::Node& TransformExtensions::AddToLocalPosition(Engine::Node& t, float x, float y, float z) {
    t.SetLocalPosition(t.LocalPosition() + Engine::Vector3{x, y, z});
    return t;
}

Engine::Vector3 TransformExtensions::LocalEulerMatching(const Engine::Node& t, const Engine::Node& other) {
    Engine::Vector3 euler = other.LocalEulerAngles();
    const float parentTurn = t.Parent() != nullptr ? t.Parent()->WorldRotationZ() : 0.0f;
    // The parent's turn is taken out because it is added again in the world: other at 90 with t's
    // parent at 30 gives a local 60. The x and y angles stay other's local ones.
    euler.z = other.WorldRotationZ() - parentTurn;
    return euler;
}

Engine::Node& TransformExtensions::Set(Engine::Node& t, const Engine::Node& other) {
    t.SetPosition(other.Position());
    t.SetLocalEulerAngles(LocalEulerMatching(t, other));
    t.SetLocalScale(other.LocalScale());
    return t;
}

std::shared_ptr<Engine::Sequence> TransformExtensions::SetSmoothly(Engine::TweenManager& tweens,
                                                                   Engine::Node& t, const Engine::Node& other,
                                                                   float time) {
    auto sequence = tweens.Sequence();
    // Join runs the turn and the scale beside the move. The angles are computed once, so a parent
    // that turns during the tween is not compensated.
    sequence->Append(tweens.Move(t, other.Position(), time));
    sequence->Join(tweens.RotateLocal(t, LocalEulerMatching(t, other), time));
    sequence->Join(tweens.Scale(t, other.LocalScale(), time));
    return sequence;
}

}  // namespace Utils::Extensions
