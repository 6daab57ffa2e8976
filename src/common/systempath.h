#pragma once
// A file of this system, where a function asks for one: a std::filesystem::path, never bytes.
// Bytes say nothing of what they hold (Windows-1252 words, or a name still in the form a file
// stored it, which is resolved where it is read: paths::findStored), yet a std::string converts
// to a path by itself. So an interface that takes a file declares beside its path overload
//
//     template <HeldInBytes T> void LoadMusic(T&&) = delete;
//
// and a call that hands it bytes does not compile (a literal of the source is still a path).

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace kalvon {

template <typename T>
concept HeldInBytes = std::same_as<std::remove_cvref_t<T>,
    std::string> || std::same_as<std::remove_cvref_t<T>, std::string_view>;

} // namespace kalvon
