#pragma once

#include <optional>
#include <span>

inline constexpr int EXIT_BAD_USAGE = 2;

/// Applies the options at the front of the shell's arguments to the host layer, and leaves the script and its
/// arguments in `arguments`. Returns the exit status when the shell is to end at once.
std::optional<int> apply_shell_options(std::span<char*>& arguments);
