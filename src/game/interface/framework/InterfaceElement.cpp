#include "game/interface/framework/InterfaceElement.h"

namespace Interface {

void InterfaceElement::Start() {
    if (startVisible) {
        Show();
    }
}

}  // namespace Interface
