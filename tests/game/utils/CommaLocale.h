/*
 * Lets tests prove that number text doesn't depend on the locale. The previous state is saved on
 * construction and restored on destruction. Callers must ask Active first, since the machine may
 * have none of the tried locales.
 */
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace Utils::Testing {

// Puts a comma-decimal locale in force for the C library and the C++ global locale while alive.
class CommaLocale {
public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        // Copied, because later setlocale calls may overwrite the returned text.
        _previous = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                _active = true;
                _previousGlobal = std::locale::global(std::locale(name));
                return;
            }
        }
        // A candidate may have been set and then rejected for its decimal point.
        std::setlocale(LC_ALL, _previous.c_str());
    }
    ~CommaLocale() {
        if (_active) {
            std::locale::global(_previousGlobal);
            // Comes last, because setting a named global C++ locale also changes the C one.
            std::setlocale(LC_ALL, _previous.c_str());
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return _active; }

private:
    std::string _previous;
    bool _active = false;
    std::locale _previousGlobal;
};

}  // namespace Utils::Testing
