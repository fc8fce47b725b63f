// Text from outside (a rival's name or word) shown inside rich markup.
#pragma once

#include <string>
#include <string_view>

namespace tg {

// Every "<" becomes "‹", so no tag of the text is read as markup.
std::string EscapeMarkup(std::string_view text);

}  // namespace tg
