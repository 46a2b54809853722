#pragma once
// Exceptions of the system. Messages are Russian, in UTF-8, ready to show;
// each caller decides whether to show, swallow or count them.
#include <stdexcept>
#include <string>

// A lab, task or data file that does not read, an option that is invalid.
class ELabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A virtual operation that the lab does not provide.
class EAbstractError : public ELabError {
public:
    EAbstractError() : ELabError("Вызвана абстрактная операция") {}
};
