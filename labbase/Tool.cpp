/*
 * Keeps tools in the order added and passes the choice between them, calling Leave on the old one
 * before Enter on the new.
 */
#include "Tool.h"

TTool& TToolTable::Add(std::unique_ptr<TTool> tool) {
    Tools.push_back(std::move(tool));
    if (Tools.size() == 1) Tools.front()->Enter();
    return *Tools.back();
}

TTool* TToolTable::Find(int id) const {
    for (const auto& t : Tools)
        if (t->Info.Id == id) return t.get();
    return nullptr;
}

bool TToolTable::Choose(int id) {
    for (std::size_t i = 0; i < Tools.size(); ++i)
        if (Tools[i]->Info.Id == id) {
            Tools[Chosen]->Leave();
            // Set before Enter, so the entered tool is already the current one.
            Chosen = i;
            Tools[i]->Enter();
            return true;
        }
    return false;
}
