#pragma once
// The product's name as it appears in the window caption, notices and questions.

inline constexpr const char kProductName[] = "IDE_QUELMAR";
// The main window's caption.
inline constexpr const char kMainWindowCaption[] = " IDE_QUELMAR  Ver.0.23";
// The caption of the program's own yes/no questions.
inline constexpr const char kQuestionCaption[] = " IDE_QUELMAR ";
// The assembler that is used automatically when it lies beside the program.
inline constexpr const char kAssemblerFileName[] = "QUELMAR.exe";
