#include "presentation/se_manager.h"

void SEManager::playKaidanSE() { playOneShot("kaidan"); }

void SEManager::playSelectablePanelSE() { playOneShot("selectablePanel"); }

void SEManager::playOneShot(const std::string& clip) { played_.push_back(clip); }
