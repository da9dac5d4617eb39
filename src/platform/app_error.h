#pragma once
// The one error type the program raises: its text is code page 932 and is shown as it is by
// the default error box (error icon, application title, the text).
#include <stdexcept>
#include <string>

class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& cp932Text) : std::runtime_error(cp932Text) {}
};
