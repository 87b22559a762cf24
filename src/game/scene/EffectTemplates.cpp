/*
 * Describes visual effects as node templates and gives them to the object pools. Each factory
 * copies its settings into a lambda, so a template stays usable after the EffectsContent it came
 * from is gone, and nothing is created until the template is called with a scene and a parent. A
 * call builds the node with its children and wires the components to each other by pointer.
 * SetUpPools pairs the templates with container nodes under the given root, so it has to run
 * before the pools are asked for effects.
 */
#include "game/scene/EffectTemplates.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/particles/CurrencyParticleScript.h"
#include "game/core/particles/DollarsEffect.h"
#include "game/core/particles/DotBurst.h"
#include "game/core/particles/FloatAnimation.h"
#include "game/core/particles/Particle.h"
#include "game/core/particles/VegetableParticle.h"
#include "game/interface/effects/CurrencyEffect.h"
#include "game/interface/effects/CurrencyElement.h"

namespace Scenes {
namespace {

// Makes a child of root, in root's own scene, to keep a pool's objects grouped under one node.
Engine::Ref<Engine::Node> Container(Engine::Node& root, const char* name) {
    return Engine::Ref<Engine::Node>(&root.GetScene().CreateNode(name, &root));
}

// The rising amount both floating pop-ups share: its text on a child the animation lifts.
struct FloatingLabel {
    // Both members are references into the new node's components, so the struct is meant for
    // wiring during the build and must not outlive that node.
    Engine::TextRenderer& amount;
    Particles::FloatAnimation& animation;
};

// The text sits on a child because the animation moves its target: the label rises while the node
// itself stays where the effect was placed.
FloatingLabel AddFloatingLabel(Engine::Scene& scene, Engine::Node& node,
                               const EffectsContent::FloatingText& text) {
    Engine::Node& label = scene.CreateNode("Amount", &node);
    auto& amount = label.AddComponent<Engine::TextRenderer>();
    amount.fontSize = text.fontSize;
    amount.spriteSet = text.spriteSet;
    amount.SetSortingLayerName(text.sortingLayer);
    auto& animation = node.AddComponent<Particles::FloatAnimation>();
    animation.target = &label;
    animation.rise = text.rise;
    animation.duration = text.duration;
    return {amount, animation};
}

}  // namespace

// The settings are split between two components: the particle system gets only the duration, while
// DotBurst gets the look, number, size and spread of the dots.
Engine::Scene::NodeTemplate EffectTemplates::Burst(std::string name, const EffectsContent::Burst& burst) {
    return [name = std::move(name), burst](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode(name, parent);
        auto& system = node.AddComponent<Engine::ParticleSystem>();
        system.duration = burst.duration;
        node.AddComponent<Gameplay::Particle>();
        auto& view = node.AddComponent<Particles::DotBurst>();
        view.sprite = burst.sprite;
        view.color = burst.color;
        view.count = burst.count;
        view.size = burst.size;
        view.distance = burst.distance;
        view.sortingLayer = burst.sortingLayer;
        return node;
    };
}

Engine::Scene::NodeTemplate EffectTemplates::BoosterAura(std::string name,
                                                         const EffectsContent::BoosterAura& aura) {
    return [name = std::move(name), aura](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode(name, parent);
        // A parent is optional here. With one, the glow takes over its layer, so it is drawn by
        // the same cameras as the character; without one, the node keeps the layer it was created
        // with.
        if (parent != nullptr) {
            node.SetLayer(parent->Layer());
        }
        auto& glow = node.AddComponent<Engine::SpriteRenderer>(aura.sprite);
        // One setting gives both sides, so the glow is square whatever the sprite's own
        // proportions are.
        glow.size = {aura.size, aura.size};
        glow.SetSortingLayerName(aura.sortingLayer);
        // Behind the character it surrounds.
        glow.sortingOrder = -1;
        return node;
    };
}

Engine::Scene::NodeTemplate EffectTemplates::FloatingAmount(std::string name,
                                                            const EffectsContent::FloatingText& text) {
    return [name = std::move(name), text](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode(name, parent);
        const FloatingLabel label = AddFloatingLabel(scene, node, text);
        auto& script = node.AddComponent<Particles::CurrencyParticleScript>();
        // This script needs only the text; the animation has already been set up on the same node
        // by AddFloatingLabel.
        script.particleCoinsAmount = &label.amount;
        return node;
    };
}

// Icon and amount have to rise together, so both hang under a content node and that node is the
// animation's target. This is why the single-label helper is not used here.
Engine::Scene::NodeTemplate EffectTemplates::VegetablePopUp(const EffectsContent::VegetablePopUp& popUp) {
    return [popUp](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("VegetableParticle", parent);
        Engine::Node& content = scene.CreateNode("Content", &node);
        Engine::Node& iconNode = scene.CreateNode("Icon", &content);
        // Icon and label are set half an icon to either side of the middle. With an iconSize of 1,
        // the icon is centred at -0.5 and covers -1 to 0, and the label stands at 0.5.
        iconNode.SetLocalPosition({-popUp.iconSize * 0.5f, 0.0f, 0.0f});
        auto& icon = iconNode.AddComponent<Engine::SpriteRenderer>();
        icon.size = {popUp.iconSize, popUp.iconSize};
        icon.SetSortingLayerName(popUp.sortingLayer);
        Engine::Node& label = scene.CreateNode("Amount", &content);
        label.SetLocalPosition({popUp.iconSize * 0.5f, 0.0f, 0.0f});
        auto& amount = label.AddComponent<Engine::TextRenderer>();
        amount.fontSize = popUp.fontSize;
        amount.SetSortingLayerName(popUp.sortingLayer);
        auto& animation = node.AddComponent<Particles::FloatAnimation>();
        animation.target = &content;
        animation.rise = popUp.rise;
        animation.duration = popUp.duration;
        auto& particle = node.AddComponent<Particles::VegetableParticle>();
        particle.amount = &amount;
        particle.spriteRenderer = &icon;
        return node;
    };
}

// Builds a template inside a template: the outer one makes the effect's controlling node, the
// inner one a single flying piece. The flags tell the effect which currency it carries; diamonds
// have none of their own and are the case where all three are false.
Engine::Scene::NodeTemplate EffectTemplates::CurrencyFlight(std::string name,
                                                            const EffectsContent::CurrencyFlight& flight,
                                                            bool isBox, bool isCoins, bool isDollars) {
    Engine::Scene::NodeTemplate element = [flight](Engine::Scene& scene,
                                                   Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("CurrencyElement", parent);
        auto& sprite = node.AddComponent<Engine::SpriteRenderer>(flight.sprite);
        sprite.size = {flight.size, flight.size};
        sprite.SetSortingLayerName(flight.sortingLayer);
        sprite.sortingOrder = 50;
        node.AddComponent<Interface::Effects::CurrencyElement>();
        return node;
    };
    // The inner template is captured by value, because the local variable is gone by the time the
    // outer one is called.
    return [name = std::move(name), flight, element, isBox, isCoins, isDollars](
               Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode(name, parent);
        auto& effect = node.AddComponent<Interface::Effects::CurrencyEffect>();
        // Only hands over the recipe; making the pieces is left to the effect, so a new effect
        // node starts without any.
        effect.currencyTemplate = element;
        effect.isBox = isBox;
        effect.isCoinsEffect = isCoins;
        effect.isDollarsEffect = isDollars;
        effect.singleElementSound.clip = flight.tickClip;
        return node;
    };
}

Engine::Scene::NodeTemplate EffectTemplates::DollarsPopUp(const EffectsContent::FloatingText& text) {
    return [text](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("DollarsEffect", parent);
        const FloatingLabel label = AddFloatingLabel(scene, node, text);
        auto& effect = node.AddComponent<Particles::DollarsEffect>();
        effect.amount = &label.amount;
        // Unlike the coin and diamond amounts, this effect is given the animation as well as the
        // text, so it can control both.
        effect.effect = &label.animation;
        return node;
    };
}

// Effects defined by the content get a template together with a container. Cartons, trucks,
// vegetables and cases get only a container, so their templates have to come from elsewhere before
// those pools can create anything.
void EffectTemplates::SetUpPools(Core::Modules::PoolModule& pools, Engine::Node& root,
                                 const EffectsContent& content) {
    pools.cartons.container = Container(root, "Cartons");
    pools.trucks.container = Container(root, "Trucks");
    pools.coinsEffect = {CurrencyFlight("CoinsEffect", content.coinsEffect, false, true, false),
                         Container(root, "CoinsEffects")};
    // Coins from a box are still coins, so both isBox and isCoins are true, and the pair differs
    // from the plain coin flight in its settings and the box flag.
    pools.boxParticle = {CurrencyFlight("BoxCoinsEffect", content.boxEffect, true, true, false),
                         Container(root, "BoxCoinsEffects")};
    pools.diamondsEffect = {CurrencyFlight("DiamondsEffect", content.diamondsEffect, false, false, false),
                            Container(root, "DiamondsEffects")};
    pools.dollarsEffect = {CurrencyFlight("DollarsEffect", content.dollarsEffect, false, false, true),
                           Container(root, "DollarsEffects")};
    pools.seedPlantParticle = {Burst("SeedPlantParticle", content.seedPlantParticle),
                               Container(root, "SeedPlantParticles")};
    pools.seedFlowerParticle = {Burst("SeedFlowerParticle", content.seedFlowerParticle),
                                Container(root, "SeedFlowerParticles")};
    pools.waterParticle = {Burst("WaterParticle", content.waterParticle), Container(root, "WaterParticles")};
    // One container serves both the coin and the diamond amounts, so its children may belong to
    // either pool; clearing it for one of them would hit the other too.
    const auto floatingAmounts = Container(root, "CurrencyParticles");
    pools.coinsParticle = {FloatingAmount("CoinsParticle", content.coinsParticle), floatingAmounts};
    pools.diamondsParticle = {FloatingAmount("DiamondsParticle", content.diamondsParticle), floatingAmounts};
    pools.vegetableParticle = {VegetablePopUp(content.vegetableParticle),
                               Container(root, "VegetableParticles")};
    pools.vegetables.container = Container(root, "Vegetables");
    pools.cases.container = Container(root, "Cases");
    pools.tapEffect = {Burst("TapEffect", content.tapEffect), Container(root, "TapEffects")};
    // Uses the dollar pop-up with its rising text. The similarly named dollarsEffect pool above
    // holds the flight of currency pieces, so the two must not be swapped.
    pools.dollarEffect = {DollarsPopUp(content.dollarsParticle), Container(root, "DollarEffects")};
}

}  // namespace Scenes
