#pragma once
#include <cstddef>
#include <iterator>

// Typed commands: a window lists its commands once, as an X-macro of design names, and gets an enum class of
// ids and the name of each id from that one list. Code reaches a command by its id, so a misspelt name does not
// compile; the name is only the command's object name (hints, settings, what a person sees in a trace).
//
//   #define HITS_COMMANDS(X) X(mnHitGraph) X(tbFindMatches)
//   DRAVIK_DECLARE_COMMANDS(HitsCmd, HITS_COMMANDS)
//
// declares `enum class HitsCmd { mnHitGraph, tbFindMatches, Count }` and `const char* CommandNameOf(HitsCmd)`.
#define DRAVIK_COMMAND_ENUM_ITEM(name) name,
#define DRAVIK_COMMAND_NAME_ITEM(name) #name,
#define DRAVIK_DECLARE_COMMANDS(Enum, LIST)                                                                    \
    enum class Enum { LIST(DRAVIK_COMMAND_ENUM_ITEM) Count };                                                  \
    inline const char* CommandNameOf(Enum id)                                                                  \
    {                                                                                                          \
        static constexpr const char* names[] = {LIST(DRAVIK_COMMAND_NAME_ITEM)};                               \
        const auto i = static_cast<std::size_t>(id);                                                           \
        return i < std::size(names) ? names[i] : "";                                                           \
    }

// How many ids a command enum declares.
template <class Enum>
constexpr std::size_t CommandCountOf = static_cast<std::size_t>(Enum::Count);
