/*
 * Maps lab codes to window factories.
 */
#include "LabRegistry.h"

#include <map>

namespace {
// A function-local static exists from the first call, whatever the start-up order.
std::map<std::string, TLabFactory>& Registry() {
    static std::map<std::string, TLabFactory> registry;
    return registry;
}
} // namespace

void RegisterLab(const std::string& code, TLabFactory factory) {
    // A repeated code replaces its factory.
    Registry()[code] = std::move(factory);
}

TfmLab* CreateLab(const std::string& code, QWidget* owner) {
    auto it = Registry().find(code);
    return it == Registry().end() ? nullptr : it->second(owner);
}
