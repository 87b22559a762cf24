#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the offer views (each a stacked screen with its window, module, exit button and colour
// backgrounds, their rewards from the content folder; broken reward layouts go to errors) and adds them to
// the interface module's screens.
class OfferViewsScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module,
                      const std::filesystem::path& contentFolder, std::vector<std::string>& errors);
};

}  // namespace Scenes
