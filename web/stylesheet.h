#pragma once
// The web's one stylesheet, served as /style.css.

#include <string>

namespace web {

const std::string& Stylesheet();

}  // namespace web
