#include "core/global_parameter.h"
#include "core/treasure.h"

void Treasure::addPlayerTreasure(TreasureId id) {
  GlobalParameter::playerTreasureList.push_back(id);
  switch (id) {
    case TreasureId::Onigiri:
      GlobalParameter::addHPMax(10);
      break;
    case TreasureId::YellowGarlic:
      GlobalParameter::addHPMax(15);
      break;
    case TreasureId::Peach:
      GlobalParameter::addHPMax(25);
      break;
    default:
      break;
  }
}
