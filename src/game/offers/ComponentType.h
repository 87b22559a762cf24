#pragma once

namespace Interface::ConfigurableComponents {

// Whether a component is a view's window or the module below it; its name starts the offer's id.
enum class ComponentType { Window = 0, Module = 1 };

// The lower-case name the analytics offer id begins with.
inline const char* ComponentTypeName(ComponentType type) {
    return type == ComponentType::Module ? "module" : "window";
}

}  // namespace Interface::ConfigurableComponents
