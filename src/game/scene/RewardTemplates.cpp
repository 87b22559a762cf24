/*
 * Turns a JSON layout into node factories, one per reward type. Load checks the layout and passes
 * it to FromLayout, which pairs a shared copy of it with a fill function for each type. When a
 * template is called, it creates a root node, Parts::Build makes the sprites and texts the layout
 * lists, and the fill function adds the reward component and connects it to those parts by name.
 * The part names in the layout therefore have to match the names the fill functions look up.
 */
#include "game/scene/RewardTemplates.h"

#include <exception>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/Widgets.h"
#include "game/offers/Type.h"
#include "game/offers/rewards/BoosterReward.h"
#include "game/offers/rewards/CoinsReward.h"
#include "game/offers/rewards/DiamondsIapReward.h"
#include "game/offers/rewards/DiamondsReward.h"
#include "game/offers/rewards/MultiplicableCoinsReward.h"
#include "game/offers/rewards/PassiveIncomeRewardRework.h"
#include "game/offers/rewards/Reward.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {
namespace {

namespace Rewards = Interface::ConfigurableComponents::Rewards;
using Interface::Widgets;
using LayoutJson::Json;
using ByColor = std::unordered_map<std::string, std::string>;

// Copies a JSON object of texts into a map; a value that is not a string throws.
ByColor Colors(const Json& table) {
    ByColor colors;
    for (const auto& [key, value] : table.items()) {
        colors[key] = value.get<std::string>();
    }
    return colors;
}

// The parts of one reward, made under its root and found again by name.
struct Parts {
    // Both members are references, so a Parts object must not outlive the node and the layout it
    // was made from; a template keeps it for one call.
    Engine::Node& root;
    const Json& layout;

    void Build() const {
        if (layout.contains("sprite")) {
            const Json& own = layout.at("sprite");
            // The own picture sits at the container's origin, or where it is placed so that a picture with
            // its bars beside it can be centred as a whole; the parts are laid out around it.
            Engine::Node& picture = own.contains("position")
                                        ? Widgets::AddNode(root, Rewards::Reward::kPictureName, {0.0f, 0.0f})
                                        : root;
            // Without a position the picture goes straight on the reward's root, which is left
            // where it is.
            if (&picture != &root) {
                picture.SetLocalPosition(LayoutJson::Point(own.at("position")));
            }
            Widgets::AddSprite(picture, own.at("sprite").get<std::string>(), LayoutJson::Size(own.at("size")),
                               own.at("order").get<int>());
        }
        // A part needs a position and an order, and a sprite part a size as well; at() throws when
        // one is missing.
        for (const auto& [name, part] : layout.at("parts").items()) {
            Engine::Node& node = Widgets::AddNode(root, name, {0.0f, 0.0f});
            node.SetLocalPosition(LayoutJson::Point(part.at("position")));
            // A font size is what makes a part a text, which starts empty and is light unless
            // "dark" is true. A part without one becomes a sprite.
            if (part.contains("fontSize")) {
                Widgets::AddText(node, "", part.at("fontSize").get<float>(),
                                 part.value("dark", false) ? Widgets::kDarkText : Widgets::kLightText,
                                 Engine::TextAlignment::Center, part.at("order").get<int>());
            } else {
                Widgets::AddSprite(node, part.value("sprite", std::string()),
                                   LayoutJson::Size(part.at("size")), part.at("order").get<int>());
            }
        }
    }
    // Gives null when the layout has no part of that name, so a left-out part reaches the reward
    // as a null pointer rather than as an error.
    Engine::TextRenderer* Text(const char* name) const {
        Engine::Node* node = root.Find(name);
        return node != nullptr ? node->GetComponent<Engine::TextRenderer>() : nullptr;
    }
    Engine::SpriteRenderer* Sprite(const char* name) const {
        Engine::Node* node = root.Find(name);
        return node != nullptr ? node->GetComponent<Engine::SpriteRenderer>() : nullptr;
    }
};

using Fill = void (*)(const Parts&, const Json& all);

// The returned function holds its own copy of the type name and a share of the layout, so it stays
// usable after the caller's layout is gone. The fill function is a plain pointer and carries no
// state.
Engine::Scene::NodeTemplate Template(const std::string& type, std::shared_ptr<const Json> all, Fill fill) {
    return [type, all, fill](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& root = scene.CreateNode("Reward_" + type, parent);
        // With no parent the root keeps the layer it was created with.
        if (parent != nullptr) {
            root.SetLayer(parent->Layer());
        }
        const Parts parts{root, all->at(type)};
        // Parts come first: the fill function looks them up by name and would find nothing before
        // this.
        parts.Build();
        fill(parts, *all);
        return root;
    };
}

// The colour table lies at the top level of the layout, beside the types, which is why fill
// functions also get the whole layout.
void FillCoins(const Parts& parts, const Json& all) {
    auto& reward = parts.root.AddComponent<Rewards::CoinsReward>();
    reward.bars = Colors(all.at("barsByColor"));
    reward.bar = parts.Sprite("Bar");
    reward.amountTmp = parts.Text("Amount");
}

// The regular and the multiplied bar have a colour table, a sprite and an amount each; the regular
// table is the one FillCoins uses.
void FillMultiplicable(const Parts& parts, const Json& all) {
    auto& reward = parts.root.AddComponent<Rewards::MultiplicableCoinsReward>();
    reward.regularBarSprites = Colors(all.at("barsByColor"));
    reward.multipliedBarSprites = Colors(all.at("multipliedBarsByColor"));
    reward.regularBar = parts.Sprite("RegularBar");
    reward.regularAmount = parts.Text("RegularAmount");
    reward.multipliedBar = parts.Sprite("MultipliedBar");
    reward.multipliedAmount = parts.Text("MultipliedAmount");
    reward.multiplier = parts.Text("Multiplier");
}

// Bars and icon sets are named in this type's own entry, so the whole layout is not needed here.
void FillOfflineEarnings(const Parts& parts, const Json&) {
    auto& reward = parts.root.AddComponent<Rewards::PassiveIncomeRewardRework>();
    reward.coinsBar = parts.layout.at("coinsBar").get<std::string>();
    reward.dollarsBar = parts.layout.at("dollarsBar").get<std::string>();
    reward.coinsSpriteAsset = parts.layout.at("coinsIconSet").get<std::string>();
    reward.dollarsSpriteAsset = parts.layout.at("dollarsIconSet").get<std::string>();
    reward.rewardBar = parts.Sprite("RewardBar");
    reward.regularAmount = parts.Text("RegularAmount");
    reward.elapsedTime = parts.Text("ElapsedTime");
    Engine::TextRenderer* name = parts.Text("LocationName");
    // "placesIconSet" is read just when there is a LocationName text, so a layout without that
    // part may leave the key out.
    if (name != nullptr) {
        name->spriteSet = parts.layout.at("placesIconSet").get<std::string>();
    }
    reward.locationName = name;
}

// Serves both diamond rewards, since all it asks of T is an amountTmp field that takes a text
// pointer.
template <class T>
void FillDiamonds(const Parts& parts, const Json&) {
    parts.root.AddComponent<T>().amountTmp = parts.Text("Amount");
}

void FillBooster(const Parts& parts, const Json&) {
    auto& reward = parts.root.AddComponent<Rewards::BoosterReward>();
    reward.icon = parts.Sprite("Icon");
    reward.multiplier = parts.Text("Multiplier");
    reward.duration = parts.Text("Duration");
}

}  // namespace

// A type's string is used twice, as the key in the result and as the name of the layout entry its
// template reads.
RewardTemplates::Templates RewardTemplates::FromLayout(const Json& layout) {
    namespace Type = Interface::ConfigurableComponents;
    // One copy is shared by the six templates and is freed with the last of them.
    auto all = std::make_shared<const Json>(layout);
    Templates templates;
    templates[Type::Type::Coins] = Template(Type::Type::Coins, all, FillCoins);
    templates[Type::Type::CoinsMultiplicable] =
        Template(Type::Type::CoinsMultiplicable, all, FillMultiplicable);
    templates[Type::Type::PassiveIncome] = Template(Type::Type::PassiveIncome, all, FillOfflineEarnings);
    templates[Type::Type::Diamonds] =
        Template(Type::Type::Diamonds, all, FillDiamonds<Rewards::DiamondsReward>);
    templates[Type::Type::DiamondsIap] =
        Template(Type::Type::DiamondsIap, all, FillDiamonds<Rewards::DiamondsIapReward>);
    templates[Type::Type::Booster] = Template(Type::Type::Booster, all, FillBooster);
    return templates;
}

RewardTemplates::Templates RewardTemplates::Load(const std::filesystem::path& contentFolder,
                                                 std::vector<std::string>& errors) {
    Templates templates;
    // at() throws on a missing type or a missing "parts" before templates is assigned, so the
    // result is still empty then. A type added to FromLayout has to be added to this list too, or
    // it goes unchecked.
    LayoutJson::Build(contentFolder / kFileName, errors, [&](const Json& layout) {
        // Every type is tried once here, so that a broken layout is reported now rather than when an
        // offer first shows.
        for (const char* type : {"coins", "coins_multiplicable", "coins_multiplicable_passive_income",
                                 "diamonds", "diamonds_iap", "booster"}) {
            const Json& part = layout.at(type);
            (void)part.at("parts");
        }
        templates = FromLayout(layout);
    });
    return templates;
}

}  // namespace Scenes
