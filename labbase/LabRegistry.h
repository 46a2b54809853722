#pragma once
// The registry of lab windows: lab code -> factory. Each lab folder has one
// registration function (RegisterSetsLabs, ...) that the program calls at
// start; adding a lab is one factory and one RegisterLab line there.
#include <functional>
#include <string>

class QWidget;
class TfmLab;

using TLabFactory = std::function<TfmLab*(QWidget* owner)>;

void RegisterLab(const std::string& code, TLabFactory factory);
// A new lab window owned by `owner`, or nullptr for a code without a lab.
TfmLab* CreateLab(const std::string& code, QWidget* owner);
