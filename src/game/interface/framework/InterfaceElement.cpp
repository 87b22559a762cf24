/*
 * Calls the virtual Show at start, so overrides run too.
 */
#include "game/interface/framework/InterfaceElement.h"

namespace Interface {

void InterfaceElement::OnStart() {
    if (startVisible) {
        Show();
    }
}

}  // namespace Interface
