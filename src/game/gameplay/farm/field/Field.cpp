#include "game/gameplay/farm/field/Field.h"

#include <string>

#include "game/core/SaveConverter.h"
#include "game/core/modules/SaveModule.h"

namespace Gameplay::Farm {

bool Field::IsPurchased() const {
    return Core::Modules::SaveModule::LoadValue<bool>("field_" + std::to_string(number) + "_isPurchased",
                                                      Core::SaveConverter::IsFieldPurchased(number), false);
}

}  // namespace Gameplay::Farm
