// A list of records inside one message box. A box grows with its text, so a
// list of hundreds of records would push the box and its buttons off the
// screen: a message names the first records and says how many more there are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// How many records a message names before it says how many more there are.
inline constexpr std::size_t kMessageListLines = 20;

// What a message names of a list: past `maximo` items, the first `maximo`
// joined by `separador`, and how many more there are; a list only one item
// longer than `maximo` is named whole (`mas` 0), since naming that item
// takes no more room than counting it.
struct NamedList {
    std::string nombrados;
    std::size_t mas = 0;
};
NamedList namedList(const std::vector<std::string>& elementos, std::size_t maximo = kMessageListLines,
                    std::string_view separador = "\r\n");

// The named items, then "... and K more" (dictionary text) for the rest.
std::string messageList(const std::vector<std::string>& elementos, std::size_t maximo = kMessageListLines,
                        std::string_view separador = "\r\n");

}  // namespace common
